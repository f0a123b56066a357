#include "game/core/ResourceDB.hpp"

#include "engine/core/Fields.hpp"
#include "game/core/TableLoad.hpp"

namespace Vantor {

const ResourceDB* ResourceDB::LoadDB() { return LoadTable<ResourceDB>(kPath); }

const std::vector<Rsc>& ResourceDB::Load() {
  static const std::vector<Rsc> none;
  const ResourceDB* db = LoadDB();
  return db ? db->rscList : none;
}

std::vector<Rsc> ResourceDB::LoadClone() {
  std::vector<Rsc> clones;
  for (const Rsc& entry : Load()) clones.push_back(entry.Clone());
  return clones;
}

void ResourceDB::Reflect(engine::Fields& f) { f("rscList", rscList); }

}  // namespace Vantor
