#pragma once
// The controller of the sample menu scene (data/scenes/SampleMenu.json), a working example of the widgets. While it
// is enabled it answers the actions the scene's widgets are bound to ("SampleMenu.Play", "SampleMenu.Options",
// "SampleMenu.Quit", "SampleMenu.Volume", "SampleMenu.Hints", "SampleMenu.Level") and writes what the player did
// into the label found below its object by name. Options fades the level grid out (and back in); the volume moves
// the radial fill of the dial; Quit asks an open window to close.
#include <string>

#include "engine/core/Component.hpp"

namespace examples {

class SampleMenu : public engine::Component {
  ENGINE_COMPONENT(SampleMenu)
  std::string statusLabel = "Status";  // a Text element below this object
  std::string dial = "Dial";           // an Image element below this object, filled by the volume
  std::string levels = "Levels";       // an element with a fade group, shown and hidden by Options

  void Reflect(engine::Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The status label's text ("" when the label is missing).
  std::string status() const;

 private:
  void Say(std::string text);
  void ToggleLevels();
};

}  // namespace examples
