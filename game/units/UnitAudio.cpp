/*
 * Plays a unit's sounds, at once or after a delay. A clip is drawn at random from a group or given
 * directly, StartClip decides whether it has to wait, and both ways end in PlaySound, which notes
 * the clip and hands it to the audio source on the same object. Awake makes the component known to
 * the unit.
 */
#include "game/units/UnitAudio.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "game/units/Unit.hpp"


namespace Vantor {

void UnitAudio::Awake() {
  if (Unit* unit = GetComponent<Unit>()) unit->SetUnitAudio(this);
  // Room for the longest clip name, so that remembering the last clip played never allocates in a fight.
  size_t longest = std::max({_clipCannibalism.size(), _clipToPlayOnSpawn.size(), _clipToPlayOnUpgrade.size(),
                             _clipToPlayOnBuild.size()});
  for (const auto* group : {&_clipsRangedLaunch, &_clipsMeleeLaunch, &_clipsDeath, &_clipsToPlayOnMove})
    for (const std::string& clip : *group) longest = std::max(longest, clip.size());
  lastPlayed_.reserve(longest);
}

void UnitAudio::PlayRandomClip(const std::vector<std::string>& group, float timing) {
  if (group.empty()) return;
  // The upper bound must be exclusive: three clips give an index from 0 to 2.
  int index = engine::Random::Range(0, static_cast<int>(group.size()));
  StartClip(group[static_cast<size_t>(index)], timing);
}

void UnitAudio::StartClip(const std::string& clip, float delay) {
  if (delay <= 0) {
    if (!clip.empty()) PlaySound(clip);
    return;
  }
  // Only a delayed clip needs an active object, because it waits in a routine; an undelayed one
  // has already been played above.
  if (gameObject()->activeInHierarchy()) StartCoroutine(PlayClip(clip, delay));
}

// Takes the clip by value, since the routine outlives the call and a reference could dangle by the
// end of the wait.
engine::Routine UnitAudio::PlayClip(std::string clip, float clipDelay) {
  co_await engine::WaitForSeconds{clipDelay};
  if (!clip.empty()) PlaySound(clip);
}

void UnitAudio::PlaySound(const std::string& clip) {
  playedCount_ += 1;
  lastPlayed_ = clip;
  auto* source = GetComponent<engine::AudioSource>();
  // The first sound adds the source if there is none; later ones find it.
  if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
  source->PlayOneShot(clip);
}

void UnitAudio::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f.Asset("_clipsRangedLaunch", _clipsRangedLaunch)("_timingClipProjectileLaunch", _timingClipProjectileLaunch)
      .Asset("_clipsMeleeLaunch", _clipsMeleeLaunch)("_timingClipMeleeLaunch", _timingClipMeleeLaunch)
      .Asset("_clipCannibalism", _clipCannibalism)("_timingClipCannibalism", _timingClipCannibalism)
      .Asset("_clipsDeath", _clipsDeath)("_timingClipDeath", _timingClipDeath)
      .Asset("_clipToPlayOnSpawn", _clipToPlayOnSpawn)
      .Asset("_clipsToPlayOnMove", _clipsToPlayOnMove)
      .Asset("_clipToPlayOnUpgrade", _clipToPlayOnUpgrade)
      .Asset("_clipToPlayOnBuild", _clipToPlayOnBuild);
}

}  // namespace Vantor
