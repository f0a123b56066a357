#pragma once
// The sell button of the tower panel: what the sale gives back.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

namespace Vantor {

class UI_ButtonSell : public engine::Component {
  ENGINE_COMPONENT(UI_ButtonSell)
  engine::Ref<engine::Text> Resource;

  void Reflect(engine::Fields& f) override;
  void AssignButtonDetails(int resourceReturned);
};

}  // namespace Vantor
