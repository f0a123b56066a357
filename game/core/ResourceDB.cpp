/*
 * Binds the table file's "rscList" field to the list that Entries() answers.
 */
#include "game/core/ResourceDB.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void ResourceDB::Reflect(engine::Fields& f) { f("rscList", rscList); }

}  // namespace Vantor
