#pragma once
// A background that stays with whichever camera is active: on a first-person camera switch it moves under the
// current main camera.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

class BGStar : public engine::Component {
  ENGINE_COMPONENT(BGStar)
  void OnEnable() override;
  void OnDisable() override;
  /// Handler of the hub's camera switch: becomes a child of the main camera at its origin.
  void OnFPSSwitchCamera();

 private:
  engine::SubscriptionId subscription_{};
};
