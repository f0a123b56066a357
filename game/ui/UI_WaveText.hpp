#pragma once
// The banner at the start of each wave: "Wave n", "Final Wave" on the level's last wave, "Boss !" on its boss wave
// (the boss banner wins), in the player's language. Hiding it again is left to its animation.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/meta/Languages.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Vantor {

class UI_WaveText : public engine::Component {
  ENGINE_COMPONENT(UI_WaveText)
  /// Wave IDs of the level's boss wave and last wave; -1 for none.
  int _bossWave = -1;
  int _finalWave = -1;
  /// Children found by name at any depth when created: "WaveText", "Panel_Normal", "Text_WaveNumber",
  /// "Panel_Boss", "Text_WaveBoss".
  engine::Ref<engine::GameObject> _waveDisplay;
  engine::Ref<engine::GameObject> _normalDisplay;
  engine::Ref<engine::Text> _normalText;
  engine::Ref<engine::GameObject> _bossDisplay;
  engine::Ref<engine::Text> _bossText;
  /// Seconds of game time the banner shows before it hides itself; 0 leaves the hiding to its animation.
  float displayDuration = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(engine::Fields& f) override;

  /// Handler of the hub's new wave.
  void OnNewWave(int waveID);
  void ShowWave(int waveID, bool finalWave, bool bossWave);
  /// The banner's text for a wave in `language`.
  static std::string BannerText(int waveID, bool finalWave, bool bossWave, Languages::Language language);

 private:
  engine::Routine HideAfter(float seconds, int shownWave);
  engine::SubscriptionId subscription_{};
  int shownWave_ = 0;
};

}  // namespace Vantor
