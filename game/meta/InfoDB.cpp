/*
 * Loads a bilingual table by name and returns it only if its parallel lists match in length, so a
 * caller can use one index in all of them. LoadInfoList builds the path and LengthProblem compares
 * the lists; a failure is logged and gives nullptr.
 */
#include "game/meta/InfoDB.hpp"

#include <set>

#include <fmt/format.h>

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"

const InfoDB* InfoDB::LoadInfoList(std::string_view listID) {
  const std::string path = std::string(kFolder) + std::string(listID);
  const InfoDB* table = engine::Resources::Load<InfoDB>(path);
  if (!table) {
    engine::Log::Error("Info table \"{}\": {}.json did not load or holds no InfoDB", listID, path);
    return nullptr;
  }
  if (std::string problem = table->LengthProblem(); !problem.empty()) {
    // Kept between calls, so a table with uneven lists is logged once per listID, while every
    // request for it still returns nullptr.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(listID)).second) engine::Log::Error("Info table \"{}\": {}", listID, problem);
    return nullptr;
  }
  return table;
}

std::string InfoDB::LengthProblem() const {
  // Keys is the measure and so has no row. A new parallel list needs a row here to be checked.
  const struct {
    const char* name;
    size_t size;
  } lists[] = {{"EnglishNames", EnglishNames.size()},         {"EnglishDescriptions", EnglishDescriptions.size()},
               {"MaoriNames", MaoriNames.size()},             {"MaoriDescriptions", MaoriDescriptions.size()},
               {"ImagesAssociated", ImagesAssociated.size()}};
  std::string problem;
  for (const auto& list : lists) {
    if (list.size == Keys.size()) continue;
    // With 10 keys and 9 Maori names the text is "MaoriNames has 9 entries, Keys has 10"; further
    // mismatches follow after a semicolon.
    problem += fmt::format("{}{} has {} entries, Keys has {}", problem.empty() ? "" : "; ", list.name, list.size,
                           Keys.size());
  }
  return problem;
}

void InfoDB::Reflect(engine::Fields& f) {
  f("Title", Title)("Keys", Keys)("EnglishNames", EnglishNames)("EnglishDescriptions", EnglishDescriptions)(
      "MaoriNames", MaoriNames)("MaoriDescriptions", MaoriDescriptions);
  f.Asset("ImagesAssociated", ImagesAssociated);
}
