#pragma once
// Plays an effect one frame after its object is enabled (each time it is).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

class PlaySFXOnAwake : public engine::Component {
  ENGINE_COMPONENT(PlaySFXOnAwake)
  std::string _clipToPlayOnAwake;
  bool _loopClip = false;

  void OnEnable() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::Routine PlayNextFrame();
};
