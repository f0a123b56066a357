#pragma once
// Shows one entry of a bilingual info table: its name, description and picture in the current language. The base of
// the encyclopedia page and of every menu panel about a named thing (level details, hero panel, item store).
// Buttons choose an entry with the action "<type>.SetDisplay" and the entry's ID as argument ("UI_ItemStore.SetDisplay",
// "Life"), so put the display on an object above its buttons.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/core/Ref.hpp"
#include "game/meta/Languages.hpp"
#include "game/meta/UI_Info.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine
class InfoDB;

class UI_InfoDisplay : public engine::Component {
  ENGINE_COMPONENT(UI_InfoDisplay)
  enum class InfoType { Attackers = 0, Defenders = 1, Heroes = 2, Towers = 3, Levels = 4, Hints = 5, Items = 6 };

  /// The display made last.
  static inline engine::Ref<UI_InfoDisplay> Instance;

  InfoType Selected = InfoType::Attackers;
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _description;
  /// Optional.
  engine::Ref<engine::Image> _image;

  /// The table's name of a kind ("Attackers"); empty for a value beyond the seven kinds.
  static std::string GetInfoDBName(InfoType infoType);

  /// Loads the table of Selected and builds the entries.
  void Init();
  void Init(std::string_view infoDBName);
  /// Appends one entry per key of the loaded table, in table order.
  void SetInfo();
  /// Shows the first entry whose ID is `displayKey`; an unknown ID changes nothing.
  virtual void SetDisplay(std::string_view displayKey);
  void SetDisplay(const UI_Info& infoToDisplay);
  /// Refreshes the texts and picture from the selected entry.
  virtual void UpdateDisplay();

  /// The entry shown; nullptr before one is.
  const UI_Info* selectedInfo() const { return hasSelection_ ? &_selectedInfo : nullptr; }
  const std::vector<UI_Info>& info() const { return _info; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

 protected:
  UI_Info _selectedInfo;
  const InfoDB* _infoDB = nullptr;
  std::vector<UI_Info> _info;
  bool hasSelection_ = false;

 private:
  void LanguageUpdated(Languages::Language);
  engine::SubscriptionId languageSubscription_{};
};

ENGINE_ENUM_NAMES(UI_InfoDisplay::InfoType, {{UI_InfoDisplay::InfoType::Attackers, "Attackers"},
                                             {UI_InfoDisplay::InfoType::Defenders, "Defenders"},
                                             {UI_InfoDisplay::InfoType::Heroes, "Heroes"},
                                             {UI_InfoDisplay::InfoType::Towers, "Towers"},
                                             {UI_InfoDisplay::InfoType::Levels, "Levels"},
                                             {UI_InfoDisplay::InfoType::Hints, "Hints"},
                                             {UI_InfoDisplay::InfoType::Items, "Items"}})
