#pragma once
// Lets the scene's tutorial cards start showing, as the scene's start sequence ends.
#include "engine/core/Component.hpp"

namespace Vantor {

class Allow_Tutorials : public engine::Component {
  ENGINE_COMPONENT(Allow_Tutorials)
  /// Start the cards on its own start; off when the scene calls AllowTutorials itself.
  bool allowOnStart = true;

  void Start() override;
  void Reflect(engine::Fields& f) override;
  void AllowTutorials();
};

}  // namespace Vantor
