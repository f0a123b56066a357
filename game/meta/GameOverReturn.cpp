/*
 * Answers the game-over event with a result panel, built from a template after a short wait. The
 * first instance survives scene changes and is the one that subscribes; a later copy destroys
 * itself in Awake. The handler steps back when the level has its own screen or interface, and
 * otherwise starts the coroutine that makes the panel.
 */
#include "game/meta/GameOverReturn.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/ui/Interface.hpp"
#include "game/core/Vantor.hpp"
#include "game/ui/UIGameOver.hpp"
#include "game/ui/UIMainControl.hpp"

void GameOverReturn::Awake() {
  if (Instance && Instance.get() != this) {
    // Keeps OnEnable from subscribing the copy, which could otherwise put up a second panel for
    // the same game over.
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject()->SetDontDestroyOnLoad(true);
}

void GameOverReturn::OnEnable() {
  if (!duplicate_) Vantor::Vantor::onGameOverE.Subscribe(this, &GameOverReturn::OnGameOver);
}

void GameOverReturn::OnDisable() { Vantor::Vantor::UnsubscribeAll(*this); }

void GameOverReturn::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void GameOverReturn::OnGameOver(bool playerWon) {
  if (Vantor::UIGameOver::instance) return;
  // A level with its own interface shows its own screen.
  if (Vantor::UIMainControl::instance) return;
  StartCoroutine(ShowPanel(playerWon));
}

engine::Routine GameOverReturn::ShowPanel(bool playerWon) {
  // Counted in real time, so the panel still appears if the game's time scale is zero.
  co_await engine::WaitForSecondsRealtime{delay};
  const engine::GameObject* source = engine::Resources::Load(kTemplate);
  if (!source) co_return;
  // Made in the level's scene, so that it goes with the level.
  engine::GameObject* panel = engine::Instantiate(*source);
  // Exactly one of the two parts is left active: a win shows "Won" and hides "Lost". A part the
  // template lacks is skipped.
  if (engine::GameObject* won = engine::Interface::FindChild(*panel, "Won")) won->SetActive(playerWon);
  if (engine::GameObject* lost = engine::Interface::FindChild(*panel, "Lost")) lost->SetActive(!playerWon);
}

void GameOverReturn::Reflect(engine::Fields& f) { f("delay", delay); }
