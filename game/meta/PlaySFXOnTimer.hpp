#pragma once
// Plays an effect _timeToWait seconds (game time) after its first frame.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

class PlaySFXOnTimer : public engine::Component {
  ENGINE_COMPONENT(PlaySFXOnTimer)
  std::string _clipToPlay;
  float _timeToWait = 0;

  void Start() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::Routine PlayLater();
};
