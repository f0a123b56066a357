/*
 * Advances one playing state, held as an index into `states` plus the seconds spent in it, and
 * writes its pose to the transform and a sprite renderer. Awake chooses the starting state, Play
 * switches to another and Update adds the frame's time; each then calls Sample, which works the
 * pose out afresh from index and time. While the index is -1, Update and Sample do nothing.
 */
#include "engine/render/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

namespace {
constexpr float kMinLength = 1.0f / 60.0f;
// Divisions by a state's length go through here, so a length of 0 yields a usable phase and not a
// division by zero.
float LengthOf(const AnimationState& s) { return s.length > 0 ? s.length : kMinLength; }
}  // namespace

// The first match wins, so a later state with a duplicate name cannot be reached by name.
int Animator::Find(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::HasState(std::string_view state) const { return Find(state) >= 0; }

void Animator::Awake() {
  if (states.empty()) return;
  // The sprite's name gets room for the longest frame name now, so that changing states never allocates.
  if (SpriteRenderer* sprite = Sprite()) {
    size_t longest = 0;
    for (const AnimationState& state : states)
      for (const std::string& frame : state.frames) longest = std::max(longest, frame.size());
    sprite->sprite.reserve(longest);
  }
  // Index 0 exists here because an empty list has already returned.
  int start = defaultState.empty() ? 0 : Find(defaultState);
  if (start < 0) {
    Log::Warning("Animator on '{}': default state '{}' does not exist; playing '{}'", gameObject()->name(),
                 defaultState, states[0].name);
    start = 0;
  }
  current_ = start;
  time_ = 0;
  Sample();
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  // Every negative layer passes, not just -1.
  if (layer > 0) {
    Log::Warning("Animator on '{}': there is only layer 0 (asked for layer {})", gameObject()->name(), layer);
    return;
  }
  int index = Find(state);
  if (index < 0) {
    Log::Warning("Animator on '{}': no state named '{}'", gameObject()->name(), state);
    return;
  }
  current_ = index;
  // NaN, infinities and negative values all start the state from its beginning.
  float t = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0;
  // Whole passes are kept: 2.5 on a looping 2 s state stores 5 s, so normalizedTime() reads 2.5
  // again. Without looping the same call is cut to 2 s, the last pose.
  time_ = t * LengthOf(states[static_cast<size_t>(index)]);
  if (!states[static_cast<size_t>(index)].loop && time_ > LengthOf(states[static_cast<size_t>(index)]))
    time_ = LengthOf(states[static_cast<size_t>(index)]);
  // Shows the new pose at once, without waiting for the next Update.
  Sample();
}

std::string Animator::currentStateName() const { return current_ >= 0 ? states[static_cast<size_t>(current_)].name : ""; }

float Animator::currentStateLength() const {
  return current_ >= 0 ? LengthOf(states[static_cast<size_t>(current_)]) : 0.0f;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  return time_ / LengthOf(states[static_cast<size_t>(current_)]);
}

void Animator::Update() {
  if (current_ < 0) return;
  const AnimationState& s = states[static_cast<size_t>(current_)];
  // Time is not wrapped on looping states, since normalizedTime() counts passes from it; Sample
  // does the wrapping.
  time_ += Time::deltaTime() * speed;
  if (!s.loop && time_ > LengthOf(s)) time_ = LengthOf(s);
  Sample();
}

// Looked up on each call and not stored, so no pointer can go stale when the renderer is replaced.
// Callers must expect null.
SpriteRenderer* Animator::Sprite() const { return gameObject()->GetComponentInChildren<SpriteRenderer>(true); }

void Animator::Sample() {
  if (current_ < 0) return;
  const AnimationState& s = states[static_cast<size_t>(current_)];
  float length = LengthOf(s);
  // Phase within one pass: 0..1, wrapping on looping states.
  float phase = s.loop ? std::fmod(time_, length) / length : std::min(time_ / length, 1.0f);
  if (!s.frames.empty()) {
    if (SpriteRenderer* sprite = Sprite()) {
      size_t count = s.frames.size();
      // With 4 frames, phase 0.6 gives 2.4 and so frame 2. Phase 1, reached by a finished state,
      // would give 4; the cap keeps it on frame 3.
      size_t frame = std::min(count - 1, static_cast<size_t>(phase * static_cast<float>(count)));
      sprite->sprite = s.frames[frame];
    }
  }
  // Tweens apply in list order, so of two on the same property the later one wins. An unknown
  // property is skipped silently.
  for (const AnimationTween& tween : s.tweens) {
    // Smooth starts and ends slowly: phase 0.25 becomes 0.0625 * 2.5 = 0.156. Any other ease name
    // counts as linear.
    float t = tween.ease == "smooth" ? phase * phase * (3 - 2 * phase) : phase;
    Vec4 v = tween.from + (tween.to - tween.from) * t;
    if (tween.property == "position") {
      transform().SetLocalPosition({v.x, v.y, v.z});
    } else if (tween.property == "scale") {
      transform().SetLocalScale({v.x, v.y, v.z});
    } else if (tween.property == "rotation") {
      transform().SetLocalEulerAngles({v.x, v.y, v.z});
    } else if (tween.property == "color") {
      if (SpriteRenderer* sprite = Sprite()) sprite->color = {v.x, v.y, v.z, v.w};
    }
  }
}

void AnimationTween::Reflect(Fields& f) { f("property", property)("from", from)("to", to)("ease", ease); }

void AnimationState::Reflect(Fields& f) {
  f("name", name)("length", length)("loop", loop)("frames", frames)("tweens", tweens);
}

void Animator::Reflect(Fields& f) {
  Component::Reflect(f);
  f("states", states)("defaultState", defaultState)("speed", speed);
}

}  // namespace engine
