/*
 * Checks the camera's conversions between world, screen and viewport, its rays, and which camera
 * counts as the main one. The view is orthographic and tilted, so height y and depth z both move a
 * point up the screen by the same amount. Expected pixels are worked out by hand for a 1280 x 720
 * screen, and the conversions are then run backwards to see that they undo each other.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"

using namespace engine;

namespace {

// Compares each axis on its own with an absolute tolerance, so a failure shows which axis is off.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
 protected:
  // The screen size is static and other tests change it, so it is set again for each test.
  void SetUp() override { Screen::SetSize(1280, 720); }
  // Each call adds one more tagged camera to the world, so a test that needs a single one has to
  // destroy the last before making another.
  Camera* MakeCamera(Vec3 position, float size) {
    GameObject* o = world.CreateObject("Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(position);
    auto* c = o->AddComponent<Camera>();
    c->orthographicSize = size;
    return c;
  }
  World world{PlatformServices()};
};

// Screen pixels per unit = 720 / (2 * size); screen centre (640, 360) shows the camera's view centre, which is the
// ground point straight along the view direction from the camera (x, z + y).
struct ConversionCase {
  const char* name;
  Vec3 camera;
  float size;
  Vec3 world;
  Vec2 screen;
};

TEST_F(CameraTest, WorldToScreenForMovedAndZoomedCameras) {
  // In the last case size 2.5 gives 144 pixels per unit. The point is one unit left of the camera,
  // so x is 640 - 144, and its z + y is 5.5 against the camera's 5, so y is 360 + 72.
  const ConversionCase cases[] = {
      {"origin camera, centre", {0, 0, 0}, 5, {0, 0, 0}, {640, 360}},
      {"origin camera, one unit right", {0, 0, 0}, 5, {1, 0, 0}, {640 + 72, 360}},
      {"origin camera, one unit back is up", {0, 0, 0}, 5, {0, 0, 1}, {640, 360 + 72}},
      {"height draws further up", {0, 0, 0}, 5, {0, 2, 0}, {640, 360 + 144}},
      {"moved camera", {3, 0, -2}, 5, {3, 0, -2}, {640, 360}},
      {"moved camera, offset point", {3, 0, -2}, 5, {4, 0, -1}, {640 + 72, 360 + 72}},
      {"raised camera looks further back", {0, 10, -10}, 5, {0, 0, 0}, {640, 360}},
      {"zoomed in (size 2.5)", {0, 0, 0}, 2.5f, {1, 0, 0}, {640 + 144, 360}},
      {"zoomed out (size 10)", {0, 0, 0}, 10, {-2, 0, -2}, {640 - 72, 360 - 72}},
      {"moved and zoomed", {5, 0, 5}, 2.5f, {4, 0.5f, 5}, {640 - 144, 360 + 72}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(c.camera, c.size);
    // The z of the result holds the depth, without which the way back could not tell apart the
    // points along one line of sight.
    Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    // And back: the point at the same depth.
    ExpectNear(cam->ScreenToWorldPoint(s), c.world);
    Vec3 v = cam->WorldToViewportPoint(c.world);
    ExpectNear(cam->ViewportToScreenPoint(v), s);
    ExpectNear(cam->ScreenToViewportPoint(s), v);
    ExpectNear(cam->ViewportToWorldPoint(v), c.world);
    world.Destroy(cam->gameObject());
    // The step lets the destruction finish before the next case makes its own camera.
    world.Step(0.016f);
  }
}

TEST_F(CameraTest, ViewportCornersAndRect) {
  Camera* cam = MakeCamera({0, 0, 0}, 5);
  ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 0});
  // Half the height is 5 units; half the width 5 * 16/9.
  Vec3 topRight = cam->WorldToViewportPoint({5 * 16.0f / 9.0f, 0, 5});
  EXPECT_NEAR(topRight.x, 1, 1e-4f);
  EXPECT_NEAR(topRight.y, 1, 1e-4f);
  // A camera drawing on the right half of the screen.
  cam->rect = {0.5f, 0, 0.5f, 1};
  // The camera's part of the screen starts at x 640 and is 640 wide, so its centre is at 640 + 320
  // = 960.
  Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(s.x, 960, 1e-3f);
  EXPECT_NEAR(s.y, 360, 1e-3f);
}

TEST_F(CameraTest, ScreenPointToRayHitsTheGroundUnderThePoint) {
  Camera* cam = MakeCamera({2, 10, -10}, 5);
  for (Vec3 ground : {Vec3{2, 0, 0}, Vec3{5, 0, 3}, Vec3{-1, 0, -2}}) {
    Vec3 s = cam->WorldToScreenPoint(ground);
    Ray ray = cam->ScreenPointToRay({s.x, s.y});
    // In an orthographic view all rays run parallel, and only their origin depends on the screen
    // point.
    ExpectNear(ray.direction, Camera::viewDirection());
    ASSERT_LT(ray.direction.y, 0);
    // Solves origin.y + t * direction.y = 0 for the ground plane; the assertion above keeps the
    // divisor from being zero.
    float t = -ray.origin.y / ray.direction.y;
    EXPECT_GT(t, 0) << "the ground is in front of a camera above it";
    ExpectNear(ray.GetPoint(t), ground);
  }
}

TEST_F(CameraTest, MovingAlongTheViewDirectionChangesNothing) {
  Camera* cam = MakeCamera({0, 0, 0}, 5);
  Vec3 before = cam->WorldToScreenPoint({1, 2, 3});
  // The view direction has unit length, so this moves the camera 7 units forward and the depth
  // falls by exactly 7.
  cam->transform().SetPosition(Camera::viewDirection() * 7.0f);
  Vec3 after = cam->WorldToScreenPoint({1, 2, 3});
  EXPECT_NEAR(before.x, after.x, 1e-3f);
  EXPECT_NEAR(before.y, after.y, 1e-3f);
  EXPECT_NEAR(after.z, before.z - 7, 1e-3f) << "only the depth changes";
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* other = world.CreateObject("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), other);
  Camera* tagged = MakeCamera({0, 0, 0}, 5);
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), other);
  // The object is switched off before the component is switched on again, so only the inactive
  // object can rule this camera out at the last check.
  tagged->gameObject()->SetActive(false);
  tagged->SetEnabled(true);
  EXPECT_EQ(Camera::main(), other) << "a camera on an inactive object is not main";
}

TEST_F(CameraTest, ZeroSizeDoesNotDivideByZero) {
  // The scale of 720 / (2 * size) has no finite value at size 0. The test asks only for finite
  // results in both directions, not for particular ones.
  Camera* cam = MakeCamera({0, 0, 0}, 0);
  Vec3 s = cam->WorldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(s.x));
  Vec3 w = cam->ScreenToWorldPoint({700, 400, 0});
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.z));
}

}  // namespace
