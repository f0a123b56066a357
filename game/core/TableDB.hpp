#pragma once
// The holder of one process-wide data table: the component Self on the table template at Self::kPath (for example
// "DB_Vantor/TowerDB"), whose entries Self::Entries() answers. Each table is a small class naming its list, path and
// field description:
//     class TowerDB : public TableDB<TowerDB, engine::Ref<Unit>> { ... std::vector<engine::Ref<Unit>> towerList; ... };
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace Vantor {

/// The root of the cached template at `path`; nullptr when the file is missing or bad (the loader logs it).
const engine::GameObject* LoadTableRoot(std::string_view path);
/// Logs that the table file at `path` has no `holderType` component on its root.
void ReportMissingHolder(std::string_view path, std::string_view holderType);

template <class Self, class Entry>
class TableDB : public engine::Component {
 public:
  /// The holder on the loaded table template (cached for the process); nullptr, logged, when missing or bad.
  static const Self* LoadDB() {
    const engine::GameObject* root = LoadTableRoot(Self::kPath);
    if (!root) return nullptr;
    const Self* holder = root->GetComponent<Self>();
    if (!holder) ReportMissingHolder(Self::kPath, Self::StaticTypeName());
    return holder;
  }
  /// The table's own list; an empty list when the table failed to load.
  static const std::vector<Entry>& Load() {
    static const std::vector<Entry> none;
    const Self* db = LoadDB();
    return db ? db->Entries() : none;
  }
  /// A new list of clones of the table's entries, in order (tables of records).
  static std::vector<Entry> LoadClone()
    requires requires(const Entry& entry) { entry.Clone(); }
  {
    std::vector<Entry> clones;
    for (const Entry& entry : Load()) clones.push_back(entry.Clone());
    return clones;
  }
};

}  // namespace Vantor
