#pragma once
// A state machine of named animation states authored in data. One state plays at a time (layer 0); it runs for
// `length` seconds of game time (times `speed`), looping or holding its last pose. A state shows a sequence of sprite
// frames (spread evenly over its length) on the SpriteRenderer of its object or below, and/or tweens of the object's
// local position, scale, rotation (Euler degrees) and the sprite's colour.
//
//   {"type": "Animator", "defaultState": "Idle", "states": [
//     {"name": "Idle", "length": 1, "loop": true, "frames": ["art/a1.svg", "art/a2.svg"]},
//     {"name": "Hit", "length": 0.3, "tweens": [{"property": "scale", "from": [1,1,1,0], "to": [1.2,1.2,1,0]}]}]}
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class SpriteRenderer;

struct AnimationTween {
  /// "position", "scale", "rotation" (x, y, z of from/to) or "color" (r, g, b, a).
  std::string property;
  Vec4 from{0, 0, 0, 0};
  Vec4 to{0, 0, 0, 0};
  /// "linear" or "smooth" (ease in and out).
  std::string ease = "linear";
  void Reflect(Fields& f);
};

struct AnimationState {
  std::string name;
  /// Seconds; a length of 0 or less counts as one frame (1/60 s).
  float length = 1;
  bool loop = false;
  std::vector<std::string> frames;
  std::vector<AnimationTween> tweens;
  void Reflect(Fields& f);
};

class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  std::vector<AnimationState> states;
  /// Played when the animator wakes; empty = the first state.
  std::string defaultState;
  /// Multiplies the passing of time (0 freezes).
  float speed = 1;

  /// Plays the named state from normalizedTime (0 = its start); restarts it if it is already playing. An unknown
  /// name logs a warning and changes nothing. The layer is accepted for familiarity: -1 and 0 mean the one layer.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  bool HasState(std::string_view state) const;
  /// Name of the playing state; empty when there are no states.
  std::string currentStateName() const;
  /// Length in seconds of the playing state; 0 when there is none.
  float currentStateLength() const;
  /// Progress: seconds played / length. Keeps growing on looping states (2.5 = half way through the third pass);
  /// stops at 1 on others.
  float normalizedTime() const;
  /// Index in `states` of the playing state; -1 when there is none.
  int currentStateIndex() const { return current_; }
  /// Whether the playing state is named `state`.
  bool IsInState(std::string_view state) const { return current_ >= 0 && states[current_].name == state; }
  /// Applies the playing state at its current time (done every frame; call it after changing fields by hand).
  void Sample();

  void Awake() override;
  void Update() override;

  void Reflect(Fields& f) override;

 private:
  int Find(std::string_view name) const;
  SpriteRenderer* Sprite() const;

  int current_ = -1;
  float time_ = 0;  // seconds into the current state
};

}  // namespace engine
