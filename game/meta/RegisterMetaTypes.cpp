#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/meta/ChangeLanguage.hpp"
#include "game/meta/InfoDB.hpp"
#include "game/meta/Languages.hpp"
#include "game/meta/MultiLanguageText.hpp"
#include "game/meta/NewGameSetup.hpp"
#include "game/meta/UI_EncyclopediaEntry.hpp"
#include "game/meta/UI_InfoDisplay.hpp"
#include "game/meta/UI_Info_Basic.hpp"

namespace Vantor {

void RegisterMetaTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<NewGameSetup>();
  ComponentRegistry::Register<Languages>();
  ComponentRegistry::Register<MultiLanguageText>();
  ComponentRegistry::Register<ChangeLanguage>();
  ComponentRegistry::Register<InfoDB>();
  ComponentRegistry::Register<UI_InfoDisplay>();
  ComponentRegistry::Register<UI_Info_Basic>();
  ComponentRegistry::Register<UI_EncyclopediaEntry>();
}

}  // namespace Vantor
