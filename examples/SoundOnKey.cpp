/*
 * Turns a key name into a Key and plays the object's AudioSource when that key goes down. Update()
 * asks Resolved() each time, which repeats the lookup only when `key` differs from the name last
 * resolved, so code may change `key` while running. Reflect() checks loaded names with the same
 * KeyNamed().
 */
#include "examples/SoundOnKey.hpp"

#include <array>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

namespace examples {

using namespace engine;

namespace {

// Spelled as the enumerators of Key, in their order.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames{
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7",
    "Alpha8", "Alpha9", "Escape", "Return", "Space", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "LeftShift", "RightShift", "LeftControl",
    "RightControl", "LeftAlt", "RightAlt", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Plus", "Comma", "Period", "Slash", "Backquote"};
// A name left out or added before "Backquote" moves it off its enumerator's index and stops the
// build here. Two swapped names do not, so the order must be kept by hand.
static_assert(kKeyNames[static_cast<size_t>(Key::Backquote)] == "Backquote", "key names out of step with Key");

}  // namespace

Key SoundOnKey::KeyNamed(std::string_view name) {
  // A lone digit names the number key above the letters.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
  // The match is exact, case included: "space" finds nothing and gives Key::None.
  for (size_t i = 1; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

Key SoundOnKey::Resolved() {
  if (resolvedName_ != key) {
    // Remembering the name even when the lookup fails makes an unknown key warn once, not on every
    // update.
    resolvedName_ = key;
    resolved_ = KeyNamed(key);
    if (resolved_ == Key::None)
      Log::Warning("SoundOnKey on '{}': there is no key named '{}'", gameObject()->name(), key);
  }
  return resolved_;
}

void SoundOnKey::Start() {
  // Called for its warning, so a bad name is logged at start.
  Resolved();
  if (!GetComponent<AudioSource>())
    Log::Warning("SoundOnKey on '{}': no AudioSource on the object to play", gameObject()->name());
}

void SoundOnKey::Update() {
  Key k = Resolved();
  if (k == Key::None || !Input::GetKeyDown(k)) return;
  if (auto* source = GetComponent<AudioSource>()) {
    source->Play();
    ++timesPlayed_;
  }
}

void SoundOnKey::Reflect(Fields& f) {
  Component::Reflect(f);
  f("key", key);
  // The name "None" is refused too, since KeyNamed() answers it like an unknown one.
  if (f.mode() == Fields::Mode::Load && KeyNamed(key) == Key::None)
    f.AddError(f.pointer() + "/key", "there is no key named '" + key + "'");
}

}  // namespace examples
