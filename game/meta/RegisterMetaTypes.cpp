/*
 * Registers the component types of the menus, map, audio and language features with the engine's
 * ComponentRegistry, one call per type. RegisterMetaTypes is the single entry point and keeps no
 * state of its own. The calls pass nothing but the type, so each class must be included above and
 * named below.
 */
#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/meta/AudioManager.hpp"
#include "game/meta/ChangeLanguage.hpp"
#include "game/meta/DisplayAvailableLevels.hpp"
#include "game/meta/GameOverReturn.hpp"
#include "game/meta/InfoDB.hpp"
#include "game/meta/Languages.hpp"
#include "game/meta/LevelLoader.hpp"
#include "game/meta/LoadScene.hpp"
#include "game/meta/MenuPanels.hpp"
#include "game/meta/MultiLanguageText.hpp"
#include "game/meta/NewGameSetup.hpp"
#include "game/meta/PlayMusicOnAwake.hpp"
#include "game/meta/PlaySFXOnAwake.hpp"
#include "game/meta/PlaySFXOnButton.hpp"
#include "game/meta/PlaySFXOnDestroy.hpp"
#include "game/meta/PlaySFXOnTimer.hpp"
#include "game/meta/UI_EncyclopediaEntry.hpp"
#include "game/meta/UI_HeroIcon.hpp"
#include "game/meta/UI_HeroSelector.hpp"
#include "game/meta/UI_HeroStore.hpp"
#include "game/meta/UI_HuiaDisplay.hpp"
#include "game/meta/UI_InfoDisplay.hpp"
#include "game/meta/UI_Info_Basic.hpp"
#include "game/meta/UI_ItemStore.hpp"
#include "game/meta/UI_LevelDetails.hpp"
#include "game/meta/UI_PounamuDisplay.hpp"
#include "game/meta/UI_PounamuEffect.hpp"
#include "game/meta/VolumeToggle.hpp"
#include "game/meta/LevelChallenges.hpp"

namespace Vantor {

// The function lives in namespace Vantor while components such as UI_HeroIcon are declared at
// global scope; the unqualified names below are found there by ordinary outward lookup. A type of
// the same name declared inside Vantor would be picked instead.
void RegisterMetaTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<NewGameSetup>();
  ComponentRegistry::Register<Languages>();
  ComponentRegistry::Register<MultiLanguageText>();
  ComponentRegistry::Register<ChangeLanguage>();
  ComponentRegistry::Register<InfoDB>();
  // The base display has its own line beside UI_Info_Basic, UI_ItemStore and UI_HeroStore, which
  // derive from it. The template argument names one exact class, so registering the base does not
  // cover a derived display. UI_Info has no line because it is a plain data class, not a
  // component.
  ComponentRegistry::Register<UI_InfoDisplay>();
  ComponentRegistry::Register<UI_Info_Basic>();
  ComponentRegistry::Register<UI_EncyclopediaEntry>();
  ComponentRegistry::Register<UI_ItemStore>();
  ComponentRegistry::Register<UI_PounamuDisplay>();
  ComponentRegistry::Register<UI_PounamuEffect>();
  ComponentRegistry::Register<AudioManager>();
  ComponentRegistry::Register<PlayMusicOnAwake>();
  ComponentRegistry::Register<PlaySFXOnAwake>();
  ComponentRegistry::Register<PlaySFXOnButton>();
  ComponentRegistry::Register<PlaySFXOnDestroy>();
  ComponentRegistry::Register<PlaySFXOnTimer>();
  ComponentRegistry::Register<VolumeToggle>();
  ComponentRegistry::Register<DisplayAvailableLevels>();
  ComponentRegistry::Register<GameOverReturn>();
  ComponentRegistry::Register<LevelLoader>();
  ComponentRegistry::Register<LoadScene>();
  ComponentRegistry::Register<MenuPanels>();
  ComponentRegistry::Register<UI_HeroIcon>();
  ComponentRegistry::Register<UI_HeroSelector>();
  ComponentRegistry::Register<UI_HeroStore>();
  ComponentRegistry::Register<UI_HuiaDisplay>();
  ComponentRegistry::Register<UI_LevelDetails>();
  ComponentRegistry::Register<LevelChallenges>();
}

}  // namespace Vantor
