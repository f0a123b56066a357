/*
 * Starts the tutorial cards through the shared display, on Start or on a direct call; without a
 * display, nothing happens.
 */
#include "game/ui/Allow_Tutorials.hpp"

#include "engine/core/Fields.hpp"
#include "game/ui/UI_TutorialDisplay.hpp"

namespace Vantor {

void Allow_Tutorials::Start() {
  if (allowOnStart) AllowTutorials();
}

void Allow_Tutorials::Reflect(engine::Fields& f) { f("allowOnStart", allowOnStart); }

void Allow_Tutorials::AllowTutorials() {
  if (UI_TutorialDisplay* display = UI_TutorialDisplay::Instance.get()) display->StartTutorials();
}

}  // namespace Vantor
