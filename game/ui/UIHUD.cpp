/*
 * Keeps the level's status strip in step with the game by listening to events and reading the
 * current values back from the managers, rather than adding up the changes the events carry. Start
 * builds the resource items and button wrappers, then calls the same handlers once to fill in the
 * first texts. Button presses travel the other way, as player commands or calls to the UI root.
 */
#include "game/ui/UIHUD.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Rsc.hpp"
#include "game/core/Vantor.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UIMessage.hpp"

namespace Vantor {

void UIHUD::Awake() { instance = this; }

void UIHUD::Start() {
  rscItemList.clear();
  if (engine::GameObject* first = rscItemObj.get()) {
    const std::vector<Rsc>& resources = ResourceManager::GetResourceList();
    for (size_t i = 0; i < resources.size(); ++i) {
      // The first resource uses the layout's item itself; the second gets a copy named "Rsc2", the
      // third "Rsc3".
      UIObject item = i == 0 ? UIObject(first) : UIObject::Clone(*first, "Rsc" + std::to_string(i + 1));
      item.SetIcon(resources[i].icon.empty() ? kDefaultResourceIcon : resources[i].icon);
      rscItemList.push_back(item);
    }
    // With no resources the layout's item would otherwise stay visible with its placeholder
    // content.
    if (resources.empty()) first->SetActive(false);
  }
  // Needs the items built above, since it only writes to those in the list.
  RefreshResources();
  butSpawn = UIButton(butSpawnObj.get());
  butFF = UIButton(butFFObj.get());
  if (engine::GameObject* perk = butPerkMenuObj.get()) perk->SetActive(PerkManager::IsOn());
  // The 0 is not shown: OnLife ignores its argument and reads the current life.
  OnLife(0);
  // Shows "0/10" for a level of 10 waves and, being below 1, leaves the start button in place.
  OnNewWave(0);
}

void UIHUD::OnEnable() {
  Vantor::onLifeE.Subscribe(this, &UIHUD::OnLife);
  Vantor::onNewWaveE.Subscribe(this, &UIHUD::OnNewWave);
  Vantor::onResourceE.Subscribe(this, &UIHUD::OnResourceChanged);
  Vantor::onFastForwardE.Subscribe(this, &UIHUD::OnFastForward);
  engine::UIActions::Register("UIHUD.OnSpawnButton", *this, [this](const engine::UIActionCall&) { OnSpawnButton(); });
  engine::UIActions::Register("UIHUD.OnFFButton", *this, [this](const engine::UIActionCall&) { OnFFButton(); });
  engine::UIActions::Register("UIHUD.OnPerkButton", *this, [this](const engine::UIActionCall&) { OnPerkButton(); });
  engine::UIActions::Register("UIHUD.OnMenuButton", *this, [this](const engine::UIActionCall&) { OnMenuButton(); });
}

// Removes the hub subscriptions by owner, which is why OnEnable keeps no ids.
void UIHUD::OnDisable() { Vantor::UnsubscribeAll(*this); }

void UIHUD::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void UIHUD::Reflect(engine::Fields& f) {
  f("txtLife", txtLife)("txtWave", txtWave)("rscItemObj", rscItemObj)("butSpawnObj", butSpawnObj);
  f("butFFObj", butFFObj)("butPerkMenuObj", butPerkMenuObj)("butMenuObj", butMenuObj);
}

void UIHUD::OnSpawnButton() {
  // An empty string means the command was accepted. Otherwise the text is the reason, shown to the
  // player, and the button stays where it is for another try.
  const std::string refusal = PlayerCommands::Execute(PlayerCommand::SpawnNextWave());
  if (!refusal.empty()) {
    UIMessage::DisplayMessage(refusal);
    return;
  }
  // Later waves are called from the wave timers.
  butSpawn.SetLocalPosition(engine::Interface::OutOfView);
  butSpawn.SetLabel("Next Wave");
}

// Asks for the opposite of the current state. The icon is not touched here; it follows in
// OnFastForward when the event arrives.
void UIHUD::OnFFButton() { PlayerCommands::Execute(PlayerCommand::SetFastForward(!GameControl::IsFastForwardOn())); }

void UIHUD::OnPerkButton() { UIMainControl::OnPerkMenu(); }

void UIHUD::OnMenuButton() { UIMainControl::TogglePause(); }

void UIHUD::OnLife(int) {
  if (engine::Text* text = txtLife.get()) text->SetText(std::to_string(GameControl::GetPlayerLife()));
}

// Called by Start with 0 and by the wave event. The total is read again each time.
void UIHUD::OnNewWave(int waveID) {
  if (engine::Text* text = txtWave.get()) text->SetText(WaveText(waveID, SpawnManager::GetTotalWaveCount()));
  // A level that starts by itself has no use for the start button once the first wave is out.
  if (waveID >= 1) butSpawn.SetLocalPosition(engine::Interface::OutOfView);
}

// The list of changes is ignored and all labels are rewritten from the resource table.
void UIHUD::OnResourceChanged(const std::vector<int>&) { RefreshResources(); }

void UIHUD::OnFastForward(bool flag) {
  // The icon of the button is a "go faster" arrow: it is hidden while the game already goes faster.
  if (engine::Image* icon = butFF.imgIcon.get()) icon->gameObject()->SetActive(!flag);
}

std::string UIHUD::WaveText(int waveID, int totalWaveCount) {
  std::string text = std::to_string(waveID);
  if (totalWaveCount >= 1) text += "/" + std::to_string(totalWaveCount);
  return text;
}

void UIHUD::RefreshResources() {
  const std::vector<Rsc>& resources = ResourceManager::GetResourceList();
  // Items and resources are paired by index, so the table's order must not change after Start.
  // Stopping at the shorter list also makes a call before Start harmless, as there are no items
  // yet.
  for (size_t i = 0; i < rscItemList.size() && i < resources.size(); ++i)
    rscItemList[i].SetLabel(std::to_string(resources[i].value));
}

}  // namespace Vantor
