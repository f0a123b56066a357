#pragma once
// A push button: a click (press and release over it) while it is usable calls the actions bound in data, in order,
// then the C++ listeners. Its pointer target is at least `minimumSize` interface units (48 x 48 by default, centred
// on its rectangle) so that small icons stay easy to tap.
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIAction.hpp"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
  ENGINE_COMPONENT(Button)
  std::vector<UIAction> onClick;
  Vec2 minimumSize{48, 48};
  /// C++ listeners of the click, each tied to its subscriber; they get the pointer id. A copy has none.
  Event<int> clicked;

  void Reflect(Fields& f) override;
  void OnPointerClick(const PointerEventData& event) override;
  /// Clicks as the pointer `pointerId` would (does nothing when not usable).
  void Press(int pointerId = -1);
};

}  // namespace engine
