#pragma once
// A unit's sounds: groups of clips for its attacks, death and moves (one clip of a group is drawn at random), and
// single clips for spawning, building and upgrading, each with its delay. Registers itself as the _unitAudio of
// the unit on its object when created. Clips are data-relative sound paths; they play through an AudioSource on
// this object, added when there is none.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace Vantor {

class UnitAudio : public engine::Component {
  ENGINE_COMPONENT(UnitAudio)
  std::vector<std::string> _clipsRangedLaunch;
  float _timingClipProjectileLaunch = 0;  // seconds
  std::vector<std::string> _clipsMeleeLaunch;
  float _timingClipMeleeLaunch = 0;
  std::string _clipCannibalism;
  float _timingClipCannibalism = 0;
  std::vector<std::string> _clipsDeath;
  float _timingClipDeath = 0;
  std::string _clipToPlayOnSpawn;
  std::vector<std::string> _clipsToPlayOnMove;
  std::string _clipToPlayOnUpgrade;
  std::string _clipToPlayOnBuild;

  void Awake() override;

  /// One clip of `group`, drawn uniformly, after `timing` seconds of game time; nothing for an empty group.
  void PlayRandomClip(const std::vector<std::string>& group, float timing);
  /// Waits clipDelay seconds of game time, then plays the clip once when it is set.
  engine::Routine PlayClip(std::string clip, float clipDelay);

  void PlayClipMeleeLaunch() { PlayRandomClip(_clipsMeleeLaunch, _timingClipMeleeLaunch); }
  void PlayClipRangedLaunch() { PlayRandomClip(_clipsRangedLaunch, _timingClipProjectileLaunch); }
  void PlayClipCannibalismLaunch() { StartClip(_clipCannibalism, _timingClipCannibalism); }
  void PlayClipDeath() { PlayRandomClip(_clipsDeath, _timingClipDeath); }
  void PlayClipSpawn() { StartClip(_clipToPlayOnSpawn, 0); }
  void PlayClipMove() { PlayRandomClip(_clipsToPlayOnMove, 0); }
  void PlayClipBuild() { StartClip(_clipToPlayOnBuild, 0); }
  void PlayClipUpgrade() { StartClip(_clipToPlayOnUpgrade, 0); }

  /// How many clips this component has played, and the last one (for tests and tools).
  int playedCount() const { return playedCount_; }
  const std::string& lastPlayed() const { return lastPlayed_; }

  void Reflect(engine::Fields& f) override;

 private:
  /// Plays at once for no delay; otherwise through PlayClip (nothing while the object is inactive).
  void StartClip(const std::string& clip, float delay);
  void PlaySound(const std::string& clip);

  int playedCount_ = 0;
  std::string lastPlayed_;
};

}  // namespace Vantor
