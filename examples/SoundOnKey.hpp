#pragma once
// Plays the AudioSource on its object each time a key goes down (the sample scene's horn on Space). Reads the
// current world's input, so a test drives it with HeadlessInput and a window with the real keyboard.
//
//   {"type": "SoundOnKey", "key": "Space"}
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"
#include "engine/input/Key.hpp"

namespace examples {

class SoundOnKey : public engine::Component {
  ENGINE_COMPONENT(SoundOnKey)
 public:
  /// The key by its name in Key ("Space", "A", "Alpha1" or "1", "F5", "UpArrow", ...). An unknown name is a load
  /// error; set in code, it is a logged warning and no key plays the sound.
  std::string key = "Space";

  /// The key with that name, or Key::None.
  static engine::Key KeyNamed(std::string_view name);
  /// How many times the key has played the sound.
  int timesPlayed() const { return timesPlayed_; }

  void Start() override;
  void Update() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::Key Resolved();

  std::string resolvedName_;  // the name `resolved_` was looked up for
  engine::Key resolved_ = engine::Key::None;
  int timesPlayed_ = 0;
};

}  // namespace examples
