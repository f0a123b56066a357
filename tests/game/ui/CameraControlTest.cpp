// The level camera on a headless 800 x 600 screen: a rig at the origin with the main camera below it, driven by
// headless touches and the wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "game/ui/CameraControl.hpp"
#include "game/ui/IndicatorControl.hpp"
#include "support/HeadlessWorld.hpp"

using namespace Vantor;
using testsupport::kFrame;

namespace {

// Fixture for tests that build the rig by hand instead of loading a level. Screen size and time
// scale are static engine state that outlives a test: the size is set again before each one, and
// the scale goes back to 1 afterwards so that a paused test cannot freeze the next.
class CameraControlTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Screen::SetSize(800, 600); }
  void TearDown() override { engine::Time::SetTimeScale(1); }

  CameraControl* MakeRig(float size = 12) {
    world.CreateObject("Indicators")->AddComponent<IndicatorControl>()->Init();
    engine::GameObject* rig = world.CreateObject("CameraRig");
    // The rig stays inactive until its camera is tagged, parented and sized, so the first active
    // frame finds the setup complete.
    rig->SetActive(false);
    control = rig->AddComponent<CameraControl>();
    control->enableKeyPanning = false;
    engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetParent(rig);
    cam = camera->AddComponent<engine::Camera>();
    cam->orthographicSize = size;
    rig->SetActive(true);
    Frames(1);
    return control;
  }
  void Frames(int n) { testsupport::Frames(world, n); }
  float RigX() const { return control->transform().position().x; }

  engine::World world{engine::PlatformServices()};
  engine::HeadlessInput input;
  // Both pointers refer to components on objects made in `world` and stay null until a test builds
  // its rig.
  CameraControl* control = nullptr;
  engine::Camera* cam = nullptr;
};

TEST_F(CameraControlTest, ADragWhilePausedPansBy0015PerFrameAndTheZoomStays) {
  MakeRig();
  engine::Time::SetTimeScale(0);
  input.TouchDown(0, {400, 300});
  Frames(1);
  input.TouchMove(0, {410, 300});
  Frames(1);
  EXPECT_FLOAT_EQ(RigX(), 0) << "the first moving frame only records the finger";
  // This is the second moving frame. The finger goes from 410 to 420, so the pan comes from these
  // 10 pixels and not from the 20 since the press.
  input.TouchMove(0, {420, 300});
  input.Scroll(3);
  Frames(1);
  EXPECT_FLOAT_EQ(control->deltaT, CameraControl::kFrozenPanStep);
  // 10 pixels: glide strength 1, opposite the finger, times panSpeed 5 and the step 0.015.
  EXPECT_NEAR(RigX(), -1 * 5 * 0.015f, 1e-5f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 12) << "zoom counts game time, which stands still";
}

TEST_F(CameraControlTest, TheViewGlidesOnAndSlowsAfterTheFingerLifts) {
  MakeRig();
  input.TouchDown(0, {400, 300});
  Frames(1);
  // The move from 400 to 430 is only recorded; the one from 430 to 460 sets the glide strength.
  for (float x : {430.0f, 460.0f}) {
    input.TouchMove(0, {x, 300});
    Frames(1);
  }
  input.TouchUp(0);
  Frames(1);
  float last = RigX();
  // A huge start value lets the first pass of the loop succeed, so only later steps are really
  // compared with the one before. Steps are measured as `last - RigX()` because the rig moves
  // toward negative x.
  float lastStep = 1e9f;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    const float step = last - RigX();
    EXPECT_GT(step, 0) << "frame " << i;
    EXPECT_LT(step, lastStep) << "frame " << i;
    lastStep = step;
    last = RigX();
  }
  // 30 pixels gave strength 3, decayed once in each of the seven frames since.
  EXPECT_NEAR(control->moveMagnitude, 3 * std::pow(1 - 10 * kFrame, 7), 1e-3f);
}

TEST_F(CameraControlTest, APinchAtAnAngleKeepsThePreviousZoomSpeed) {
  MakeRig();
  // The fingers start 200 pixels apart and move to 220, which gives the speed of 20 before decay.
  input.TouchDown(0, {300, 300});
  input.TouchDown(1, {500, 300});
  Frames(1);
  input.TouchMove(0, {290, 300});
  input.TouchMove(1, {510, 300});
  Frames(1);
  // Apart by 20 pixels along their line, then decayed once by 1 - 15 x frame.
  const float decay = 1 - 15 * kFrame;
  EXPECT_NEAR(control->touchZoomSpeed, 20 * decay, 1e-4f);
  // The fingers now move across the line that joined them. Their distance grows from 220 to about
  // 639 pixels, yet no new speed is taken from it: the old one merely decays a second time.
  input.TouchMove(0, {290, 600});
  input.TouchMove(1, {510, 0});
  Frames(1);
  EXPECT_NEAR(control->touchZoomSpeed, 20 * decay * decay, 1e-4f);
}

// The factor is 4:3 divided by the screen's aspect. At 1200 x 600 the aspect is 2, so the factor
// is 0.6667 and a size of 12 becomes 8; a square screen gets 1.3333.
TEST_F(CameraControlTest, ATwiceAsWideScreenShowsTwoThirdsOfTheHeight) {
  struct Case {
    int width, height;
    float factor;
  };
  for (const Case& c : {Case{800, 600, 1}, Case{1200, 600, 1.3333334f / 2}, Case{600, 600, 1.3333334f}}) {
    SCOPED_TRACE(c.width);
    EXPECT_FLOAT_EQ(CameraControl::AspectFactor(static_cast<float>(c.width), static_cast<float>(c.height)), c.factor);
  }
  // The size must change before the rig is made, since its first frame already fits the camera to
  // the screen.
  engine::Screen::SetSize(1200, 600);
  MakeRig(12);
  EXPECT_NEAR(cam->orthographicSize, 12 * 0.6666667f, 1e-4f);
}

TEST_F(CameraControlTest, TheWheelZoomsWithinTheLimitsAndTheRigStaysInBounds) {
  MakeRig(12);
  input.Scroll(100);
  // The zoom eases toward its target, so many frames pass before it is compared with the limit,
  // and then only within 0.01.
  Frames(240);
  EXPECT_NEAR(control->zoomDistance(), control->minZoomDistance, 0.01f) << "scrolling up zooms in";
  input.Scroll(-100);
  Frames(240);
  EXPECT_NEAR(control->zoomDistance(), control->maxZoomDistance, 0.01f);
  EXPECT_NEAR(cam->orthographicSize, control->maxZoomDistance, 0.01f) << "a 4:3 screen keeps the size";

  // The position lies outside the bounds on both axes; one frame later x is back at its maximum
  // and z at its minimum.
  CameraControl::SetPosition({50, 0, -50});
  Frames(1);
  EXPECT_FLOAT_EQ(RigX(), control->maxPosX);
  EXPECT_FLOAT_EQ(control->transform().position().z, control->minPosZ);
}

TEST_F(CameraControlTest, ARigBesideTheMainCameraTakesItAsItsChild) {
  world.CreateObject("Indicators")->AddComponent<IndicatorControl>()->Init();
  engine::GameObject* camera = world.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 10, -10});
  camera->AddComponent<engine::Camera>();
  engine::GameObject* rig = world.CreateObject("CameraRig");
  // The rig is already active here and no frame runs before the checks, so adding the component
  // must itself reparent the camera and leave its world position unchanged.
  control = rig->AddComponent<CameraControl>();
  EXPECT_EQ(camera->parent(), rig);
  EXPECT_EQ(camera->transform().position(), engine::Vec3(0, 10, -10));
}

TEST_F(CameraControlTest, NothingMovesWithoutAnIndicatorControl) {
  MakeRig();
  // The instance is cleared only after the rig has been set up and has run a frame. Of the three
  // moves below, the last two would otherwise pan by 30 pixels each.
  IndicatorControl::instance = nullptr;
  input.TouchDown(0, {400, 300});
  Frames(1);
  for (float x : {430.0f, 460.0f, 490.0f}) {
    input.TouchMove(0, {x, 300});
    Frames(1);
  }
  EXPECT_FLOAT_EQ(RigX(), 0);
}

}  // namespace
