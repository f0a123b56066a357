// Picking through the camera: a screen point becomes a ray (the render module's camera) and the physics ray cast
// finds what is drawn there.
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "PhysicsScene.hpp"

namespace physics_test {
namespace {

constexpr int kTowerLayer = 8;
constexpr int kCreepLayer = 9;

class CameraRay : public PhysicsScene {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    GameObject* eye = world.CreateObject("Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 20, -20});
    camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 10;
    ground = Box({0, -0.5f, 0}, {100, 1, 100});
    tower = Box({3, 0, 4}, {2, 2, 2}, Vector::zero, kTowerLayer);
    creep = Sphere({-4, 0.5f, 2}, 0.5f, kCreepLayer);
  }
  /// The ray through the screen pixel where `world` is drawn.
  Ray RayThrough(const Vec3& point) const {
    const Vec3 screen = camera->WorldToScreenPoint(point);
    return camera->ScreenPointToRay({screen.x, screen.y});
  }

  Camera* camera = nullptr;
  BoxCollider* ground = nullptr;
  BoxCollider* tower = nullptr;
  SphereCollider* creep = nullptr;
};

TEST_F(CameraRay, ScreenPointFindsWhatIsDrawnThere) {
  Physics::RaycastHit hit;
  // The tower's top face is what the camera sees at the pixel of a point on it.
  ASSERT_TRUE(Physics::Raycast(RayThrough({3, 1, 4}), hit, Mathf::Infinity, 1u << kTowerLayer));
  EXPECT_EQ(hit.collider, tower);
  EXPECT_NEAR(glm::distance(hit.point, Vec3(3, 1, 4)), 0, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
  EXPECT_EQ(hit.gameObject(), tower->gameObject());

  ASSERT_TRUE(Physics::Raycast(RayThrough({-4, 0.5f, 2}), hit, Mathf::Infinity, 1u << kCreepLayer));
  EXPECT_EQ(hit.collider, creep);
  // Beside the creep the ray meets only the ground, which the mask leaves out.
  EXPECT_FALSE(Physics::Raycast(RayThrough({-6, 0, 2}), hit, Mathf::Infinity, 1u << kCreepLayer));
  ASSERT_TRUE(Physics::Raycast(RayThrough({-6, 0, 2}), hit));
  EXPECT_EQ(hit.collider, ground);
}

TEST_F(CameraRay, MaskLooksPastWhatStandsInFront) {
  // A wall between the camera and the tower hides it from an every-layer pick, not from a tower pick.
  BoxCollider* wall = Box({3, 2, 1}, {4, 4, 0.5f});
  Physics::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(RayThrough({3, 1, 4}), hit));
  EXPECT_EQ(hit.collider, wall);
  ASSERT_TRUE(Physics::Raycast(RayThrough({3, 1, 4}), hit, Mathf::Infinity, 1u << kTowerLayer));
  EXPECT_EQ(hit.collider, tower);
}

TEST_F(CameraRay, FarCameraPicksTheSameWithAnUnlimitedRay) {
  // Moving the camera back along its view leaves the picture alone, so picking must not change either: the ray is
  // longer than any fixed limit would allow for.
  camera->transform().SetPosition(Vec3(0, 20, -20) - Camera::viewDirection() * 5000.0f);
  Physics::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(RayThrough({3, 1, 4}), hit, Mathf::Infinity, 1u << kTowerLayer));
  EXPECT_EQ(hit.collider, tower);
  EXPECT_NEAR(glm::distance(hit.point, Vec3(3, 1, 4)), 0, 1e-2f);
  EXPECT_GT(hit.distance, 5000);
}

TEST_F(CameraRay, MovedColliderIsPickedAtItsNewPlace) {
  tower->transform().SetPosition({-2, 0, -3});
  Physics::RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(RayThrough({3, 1, 4}), hit, Mathf::Infinity, 1u << kTowerLayer));
  ASSERT_TRUE(Physics::Raycast(RayThrough({-2, 1, -3}), hit, Mathf::Infinity, 1u << kTowerLayer));
  EXPECT_EQ(hit.collider, tower);
}

}  // namespace
}  // namespace physics_test
