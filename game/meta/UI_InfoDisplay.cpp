/*
 * Loads a table into UI_Info entries, keeps a copy of the selected one and draws it. Awake fills
 * the list, SetDisplay selects by ID, and UpdateDisplay redraws after a selection or a language
 * change. Derived panels extend UpdateDisplay and OnEnable and call the base versions first.
 */
#include "game/meta/UI_InfoDisplay.hpp"

#include "engine/core/Fields.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/meta/InfoDB.hpp"

std::string UI_InfoDisplay::GetInfoDBName(InfoType infoType) {
  for (const auto& [value, name] : EngineEnumNames(infoType))
    if (value == infoType) return name;
  return {};
}

void UI_InfoDisplay::Init() { Init(GetInfoDBName(Selected)); }

void UI_InfoDisplay::Init(std::string_view infoDBName) {
  _infoDB = InfoDB::LoadInfoList(infoDBName);
  SetInfo();
}

void UI_InfoDisplay::SetInfo() {
  if (!_infoDB) return;
  const InfoDB& db = *_infoDB;
  for (size_t i = 0; i < db.Keys.size(); ++i) {
    // The table's columns run in parallel: index i must exist in each of them and describe the
    // same key.
    _info.emplace_back(db.EnglishNames[i], db.EnglishDescriptions[i], db.MaoriNames[i], db.MaoriDescriptions[i],
                       db.ImagesAssociated[i], db.Keys[i]);
  }
}

void UI_InfoDisplay::SetDisplay(std::string_view displayKey) {
  // Covers a call that comes before Awake. SetInfo appends, so loading only while the list is
  // empty keeps entries from doubling.
  if (_info.empty()) Init();
  for (const UI_Info& entry : _info) {
    if (entry.ID != displayKey) continue;
    SetDisplay(entry);
    return;
  }
}

void UI_InfoDisplay::SetDisplay(const UI_Info& infoToDisplay) {
  _selectedInfo = infoToDisplay;  // a copy: the argument may be an entry of _info
  // Set before the refresh, because UpdateDisplay returns at once without a selection.
  hasSelection_ = true;
  UpdateDisplay();
}

void UI_InfoDisplay::UpdateDisplay() {
  if (!hasSelection_) return;
  if (engine::Text* name = _name.get()) name->SetText(_selectedInfo.GetName());
  if (engine::Text* description = _description.get()) description->SetText(_selectedInfo.GetDescription());
  if (engine::Image* image = _image.get()) image->sprite = _selectedInfo.Image;
}

void UI_InfoDisplay::Awake() {
  Instance = this;
  Init();
}

void UI_InfoDisplay::OnEnable() {
  // The panel follows a change of language at once, as every other text on screen does.
  languageSubscription_ = Languages::UpdateLanguage.Subscribe(this, &UI_InfoDisplay::LanguageUpdated);
  // The prefix comes from TypeName, so the item store answers to "UI_ItemStore.SetDisplay" and not
  // to the base's name.
  engine::UIActions::Register(std::string(TypeName()) + ".SetDisplay", *this,
                              [this](const engine::UIActionCall& call) { SetDisplay(call.argument); });
}

void UI_InfoDisplay::OnDisable() {
  Languages::UpdateLanguage.Unsubscribe(languageSubscription_);
  // Unregisters by owner, which is why panels that add their own actions in OnEnable have no
  // OnDisable of their own.
  engine::UIActions::Unregister(*this);
}

void UI_InfoDisplay::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void UI_InfoDisplay::LanguageUpdated(Languages::Language) { UpdateDisplay(); }

void UI_InfoDisplay::Reflect(engine::Fields& f) {
  f("Selected", Selected)("_name", _name)("_description", _description)("_image", _image);
}
