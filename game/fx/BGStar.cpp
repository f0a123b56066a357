/*
 * Listens for the camera switch only while enabled, keeping the subscription id so that OnDisable
 * can remove the same handler.
 */
#include "game/fx/BGStar.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/Vantor.hpp"

void BGStar::OnEnable() {
  subscription_ = Vantor::Vantor::onFPSSwitchCameraE.Subscribe(this, &BGStar::OnFPSSwitchCamera);
}

void BGStar::OnDisable() { Vantor::Vantor::onFPSSwitchCameraE.Unsubscribe(subscription_); }

void BGStar::OnFPSSwitchCamera() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  transform().SetParent(&camera->transform());
  // Set after the parenting, because a local position counts from the new parent.
  transform().SetLocalPosition(engine::Vec3(0));
}
