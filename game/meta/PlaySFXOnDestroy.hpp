#pragma once
// Plays an effect when its object is disabled (also when it is destroyed).
#include <string>

#include "engine/core/Component.hpp"

class PlaySFXOnDestroy : public engine::Component {
  ENGINE_COMPONENT(PlaySFXOnDestroy)
  std::string _clipToPlayOnDestroy;

  void OnDisable() override;
  void Reflect(engine::Fields& f) override;
};
