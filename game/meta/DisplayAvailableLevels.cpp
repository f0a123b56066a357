/*
 * Decides which buttons the level map shows, from the stars and reveal flags in the saved
 * progress. Awake hides them all; Start waits a frame and then tests each one. An available button
 * is switched on at once if it was revealed before, otherwise by a delayed coroutine that also
 * stores the reveal. Progress is looked up by level name, which LevelInfo gives for the button's
 * index.
 */
#include "game/meta/DisplayAvailableLevels.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Animator.hpp"
#include "game/meta/LevelInfo.hpp"
#include "game/meta/LevelLoader.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

void DisplayAvailableLevels::HideAllButtons() {
  for (const auto& button : _buttons)
    if (engine::GameObject* object = button.get()) object->SetActive(false);
}

void DisplayAvailableLevels::ShowAvailableButtons() {
  for (int i = 0; i < static_cast<int>(_buttons.size()); ++i) ShowLevelButton(i);
}

void DisplayAvailableLevels::ShowLevelButton(int index) {
  if (index < 0 || index >= static_cast<int>(_buttons.size())) return;
  engine::GameObject* button = _buttons[static_cast<size_t>(index)].get();
  // An empty slot still counts, so the buttons after it keep the right level index.
  if (!button) return;
  const std::string key = LevelInfo::GetLevelNameByIndex(index);
  // Level 0 has no level before it and is open from the start; index 3 needs a star on the level
  // at index 2.
  if (index != 0 && PlayerPrefUtil::GetLevelStars(LevelInfo::GetLevelNameByIndex(index - 1)) <= 0) return;
  // Tested after the stars, so the message is logged only for levels the player has opened.
  if (!LevelLoader::SceneExists(key)) {
    engine::Log::Debug("DisplayAvailableLevels: {} is open but has no scene yet; its button stays hidden", key);
    return;
  }
  if (PlayerPrefUtil::GetLevelRevealed(key)) {
    button->SetActive(true);
    return;
  }
  StartCoroutine(PlayRevealAnimation(button, key));
}

engine::Routine DisplayAvailableLevels::PlayRevealAnimation(engine::Ref<engine::GameObject> buttonToReveal,
                                                            std::string levelName) {
  co_await engine::WaitForSeconds{kRevealDelay};
  engine::GameObject* button = buttonToReveal.get();
  // The button may have been destroyed during the delay. Nothing is stored in that case, so the
  // reveal can still play next time.
  if (!button) co_return;
  engine::Log::Debug("Reveal{}!", levelName);
  button->SetActive(true);
  // Stored now, so the reveal plays only once even if the map is left during it.
  PlayerPrefUtil::SetLevelRevealed(levelName, true);
  engine::Animator* animator = button->GetComponent<engine::Animator>();
  if (!animator) co_return;
  animator->Play(kRevealAnimation);
  // The engine's states hold their last pose rather than moving on: the reveal ends when its state has played out.
  while (true) {
    // Fetched again on every pass, because the button or its animator can disappear while the
    // coroutine waits for the next frame.
    animator = buttonToReveal ? buttonToReveal->GetComponent<engine::Animator>() : nullptr;
    if (!animator || !animator->IsInState(kRevealAnimation) || animator->normalizedTime() >= 1) break;
    co_await engine::NextFrame{};
  }
}

void DisplayAvailableLevels::Awake() {
  Instance = this;
  HideAllButtons();
}

void DisplayAvailableLevels::Start() { StartCoroutine(ShowAfterAFrame()); }

engine::Routine DisplayAvailableLevels::ShowAfterAFrame() {
  co_await engine::NextFrame{};
  ShowAvailableButtons();
}

void DisplayAvailableLevels::OnDestroy() {
  // A map made later may already have taken over Instance, which must then stay as it is.
  if (Instance.get() == this) Instance.reset();
}

void DisplayAvailableLevels::Reflect(engine::Fields& f) { f("_buttons", _buttons); }
