// The level camera in a loaded Level01, headless: drags pan and the wheel zooms inside the fitted view at every
// landscape aspect without showing anything beyond the ground, drags that belong to something else leave the view
// alone, a fast drag closes the tower panel, and taps still reach the build points.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/CameraControl.hpp"
#include "game/ui/IndicatorControl.hpp"
#include "game/ui/LevelViewFit.hpp"
#include "game/ui/TextOverlay.hpp"
#include "game/ui/UIBuildButton.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UITextOverlay.hpp"
#include "game/ui/UITowerView.hpp"
#include "tests/support/HeadlessWorld.hpp"

namespace {

using namespace engine;
using namespace Vantor;

// Fixture for tests on the real level. Each test calls `Load` with its own screen size; the
// helpers then read the current camera, rig and interface through their static instances, so they
// are of use only after a load.
struct LevelCameraTest : ::testing::Test {
  World world{PlatformServices()};
  HeadlessInput input;

  // The random seed, store, data root, tables and tower drag are static and would carry over from
  // an earlier test. They are reset here, before any scene loads, so that every load starts from
  // the same state.
  void SetUp() override {
    Random::Seed(7);
    PlayerPrefs::UseMemoryBackend();
    Audio::UseNullBackend();
    DataFolder::SetRoot(VANTOR_DATA_DIR);
    Resources::Clear();
    ::Vantor::Vantor::ResetDB();
    ResourceManager::lastLevelValueList.clear();
    UnitTower::ExitDragNDrop();
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    Resources::Clear();
    ::Vantor::Vantor::ResetDB();
  }

  void Load(int width, int height) {
    // The size comes before the scene, so the level's view is fitted to this aspect from its first
    // frame.
    Screen::SetSize(width, height);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level01"));
    Frames(3);
    ASSERT_NE(CameraControl::instance.get(), nullptr) << "the level has its camera rig";
  }
  void Frames(int n) { testsupport::Frames(world, n); }
  Vec3 Rig() const { return CameraControl::instance->transform().position(); }
  Vec2 Centre() const { return {Screen::width() / 2.0f, Screen::height() / 2.0f}; }

  /// A finger drag over several frames; the view then glides to rest.
  void Drag(const Vec2& from, const Vec2& by, int steps = 6) {
    input.TouchDown(0, from);
    Frames(1);
    // The finger moves by an equal share each frame, so `steps` sets its speed: 200 pixels in 6
    // steps is about 33 a frame. The last step lands exactly on `from + by`.
    for (int i = 1; i <= steps; ++i) {
      input.TouchMove(0, from + by * (static_cast<float>(i) / steps));
      Frames(1);
    }
    input.TouchUp(0);
    Frames(40);
  }
  void Tap(const Vec2& at) {
    // Press and release need a frame each, so that the game sees the button go down and then up.
    input.PressMouse(at);
    Frames(1);
    input.ReleaseMouse();
    Frames(1);
  }
  Vec2 ScreenOf(const Vec3& worldPoint) const {
    const Vec3 s = Camera::main()->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
  }
  // The point is projected through the camera as it stands at the call, so it must be asked for
  // again after a pan or zoom.
  Vec2 PlatformScreen(int index) const {
    return ScreenOf(BuildManager::instance->buildPlatforms[index]->transform().position());
  }
  // Gives null both when no element has this name and when the element has no RectTransform.
  RectTransform* Element(std::string_view name) const {
    GameObject* element = Interface::FindChild(*UIMainControl::instance->interfaceObj.get(), name);
    return element ? element->GetComponent<RectTransform>() : nullptr;
  }

  /// Whether the whole screen shows ground: the ground's corners all lie on or beyond the screen's edges.
  ::testing::AssertionResult OnlyGroundShows() const {
    const GameObject* ground = CameraControl::instance->groundObj.get();
    if (!ground) return ::testing::AssertionFailure() << "the rig names no ground";
    const Vec3 centre = ground->transform().position();
    // The scale's y is the ground's extent along world z, which is why `half.y` is applied to z
    // below.
    const Vec3 half = ground->transform().lossyScale() * 0.5f;
    // Viewport coordinates run from 0 to 1 across the screen. The ground covers it when this low
    // corner is at or below 0 and the high corner at or above 1, on both axes.
    const Vec3 low = Camera::main()->WorldToViewportPoint({centre.x - half.x, 0, centre.z - half.y});
    const Vec3 high = Camera::main()->WorldToViewportPoint({centre.x + half.x, 0, centre.z + half.y});
    // Allows for rounding when the view's edge rests exactly on the ground's: 0.001 of the
    // viewport is about 1.3 pixels on a 1280 wide screen.
    constexpr float slack = 1e-3f;
    if (low.x <= slack && low.y <= slack && high.x >= 1 - slack && high.y >= 1 - slack)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ground spans the viewport from (" << low.x << ", " << low.y << ") to ("
                                         << high.x << ", " << high.y << ")";
  }
};

struct Aspect {
  int width, height;
};

TEST_F(LevelCameraTest, ZoomNarrowsTheFittedViewAndPansNeverShowBeyondTheGround) {
  // The aspects are 4:3, 16:9 and 21:9, from the narrowest to the widest.
  for (const Aspect a : {Aspect{1024, 768}, Aspect{1280, 720}, Aspect{2520, 1080}}) {
    SCOPED_TRACE(::testing::Message() << a.width << " x " << a.height);
    Load(a.width, a.height);
    // The fit for this aspect is the reference for the rest of the pass: the unzoomed size, the
    // upper limit, and the base that the zoom factor multiplies.
    const float fitted = LevelViewFit::instance->FittedSize(Camera::main()->aspect());
    EXPECT_NEAR(Camera::main()->orthographicSize, fitted, 1e-4f) << "unzoomed, the fit holds";
    EXPECT_TRUE(OnlyGroundShows());

    input.Scroll(-10);  // out: the fitted view already shows the whole playfield
    Frames(60);
    EXPECT_NEAR(Camera::main()->orthographicSize, fitted, 1e-4f) << "never wider than the fit";

    input.Scroll(2);
    Frames(90);
    const float zoomed = Camera::main()->orthographicSize;
    EXPECT_LT(zoomed, fitted - 0.5f) << "the wheel zooms in";
    EXPECT_NEAR(zoomed, fitted * CameraControl::ZoomFactor(), 1e-4f) << "one size: the fit times the zoom";

    // Far drags toward every side: the rig stops where the view's edge meets the ground's.
    const float reach = static_cast<float>(a.width);
    for (const Vec2 by : {Vec2{reach, 0}, Vec2{-reach, 0}, Vec2{0, reach}, Vec2{0, -reach}}) {
      // Each drag covers half of `by`, centred on the screen: at 1280 wide the finger goes from x
      // = 320 to 960. Four of them add up to two screen widths, meant to push the rig into its
      // limit.
      for (int i = 0; i < 4; ++i) Drag(Centre() - by * 0.25f, by * 0.5f);
      EXPECT_TRUE(OnlyGroundShows()) << "after dragging by (" << by.x << ", " << by.y << ")";
    }
    // The last sideways drag and the last vertical one leave the rig at a corner of its range. The
    // range shrinks as the view widens, so a position allowed while zoomed in would show past the
    // ground unless the rig moves with the zoom.
    input.Scroll(-10);
    Frames(90);
    EXPECT_TRUE(OnlyGroundShows()) << "zooming back out from a corner pulls the view back onto the ground";
  }
}

TEST_F(LevelCameraTest, ADragPansOppositeTheFingerAndATapAfterwardsStillSelectsABuildPoint) {
  Load(1280, 720);
  const Vec3 start = Rig();
  Drag(Centre(), {200, 0});
  EXPECT_LT(Rig().x, start.x - 0.5f) << "the ground follows the finger, so the view moves the other way";
  Drag(Centre(), {0, 150});
  EXPECT_LT(Rig().z, start.z - 0.5f);

  // After two pans and a zoom the platform is drawn elsewhere, so the tap succeeds only if
  // projection and picking use the same current camera.
  input.Scroll(1);
  Frames(60);
  Tap(PlatformScreen(0));
  EXPECT_TRUE(UIBuildButton::IsOn()) << "a tap is no drag: it opens the build menu where the platform now shows";
}

TEST_F(LevelCameraTest, DragsThatBelongToSomethingElseLeaveTheView) {
  struct Case {
    const char* what;
    std::function<void()> begin, end;
  };
  // The first two cases set a flag for the length of the drag and clear it again. The last sets
  // none and is the control: it proves that the same drag does pan when nothing claims it.
  const std::vector<Case> cases = {
      {"a rally point is being set", [] { IndicatorControl::instance->ShowRallyRange = true; },
       [] { IndicatorControl::instance->ShowRallyRange = false; }},
      {"an ability waits for its target", [] { AbilityManager::instance->isSelectingTarget = true; },
       [] { AbilityManager::instance->isSelectingTarget = false; }},
      {"nothing", [] {}, [] {}},
  };
  Load(1280, 720);
  ASSERT_NE(AbilityManager::instance.get(), nullptr);
  // A press on the ground would otherwise select nothing and so close the rally range itself.
  UIMainControl::DisableInput();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, because the view keeps whatever position the case before left it
    // in.
    const Vec3 before = Rig();
    c.begin();
    Drag(Centre(), {200, 0});
    c.end();
    const bool moved = Rig().x < before.x - 0.5f;
    EXPECT_EQ(moved, std::string_view(c.what) == "nothing");
  }

  // A drag that starts on the HUD's top bar and slides onto the level stays the interface's.
  RectTransform* bar = Element("TopBar");
  ASSERT_NE(bar, nullptr);
  const Vec3 before = Rig();
  const Vec2 from = bar->screenRect().center();
  // The drag runs straight down or up from the bar's centre to mid-screen height, so most of it is
  // over the level; where the press began decides who owns it. The tolerance is there because the
  // preceding case did pan.
  Drag(from, Vec2{0, Centre().y - from.y});
  EXPECT_NEAR(Rig().x, before.x, 0.02f) << "only the last glide's tail";
  EXPECT_NEAR(Rig().z, before.z, 0.02f);
}

TEST_F(LevelCameraTest, AFastDragClosesTheTowerPanelAndASlowOneKeepsIt) {
  Load(1280, 720);
  Tap(PlatformScreen(0));
  ASSERT_TRUE(UIBuildButton::IsOn());
  // `activeButtonList` holds indices into `buttonList`, so its front is the first tower this build
  // point offers, not a position on the screen.
  const int first = UIBuildButton::GetInstance()->activeButtonList.front();
  Tap(UIBuildButton::GetInstance()->buttonList[first].rectT->screenRect().center());
  testsupport::SecondsUntil(world, [] { return UIBuildButton::IsOn() == false; }, 1);
  UnitTower* tower = nullptr;
  // The samples behind the build menu are UnitTower objects too and must be passed over; the one
  // left is the tower just built.
  for (UnitTower* t : world.FindObjectsOfType<UnitTower>())
    if (!t->isSampleTower) tower = t;
  ASSERT_NE(tower, nullptr);
  // The panel is opened only once construction is over; the wait ends after at most 10 seconds.
  testsupport::SecondsUntil(world, [&] { return !tower->IsInConstruction(); }, 10);
  Tap(ScreenOf(tower->transform().position()));
  Frames(2);
  ASSERT_TRUE(UITowerView::IsOn());

  // Drags that start on the tower (a press elsewhere would deselect it anyway). 5 pixels a frame is a glide
  // strength of 0.5; 200 pixels a frame is 20, past the limit of 10.
  Drag(ScreenOf(tower->transform().position()), {30, 0}, 6);
  EXPECT_TRUE(UITowerView::IsOn()) << "a slow drag looks around and keeps the panel";
  // The tower is projected again, since the slow drag has moved the view under it.
  Drag(ScreenOf(tower->transform().position()), {-400, 0}, 2);
  EXPECT_FALSE(UITowerView::IsOn());
}

TEST_F(LevelCameraTest, TheInterfaceRootSwitchesFloatingTextsOff) {
  Load(1280, 720);
  UITextOverlay* texts = UITextOverlay::instance.get();
  ASSERT_NE(texts, nullptr);
  auto shown = [&] {
    int n = 0;
    // Counts the list entries whose object is switched on. Both requests below run without a frame
    // in between, so no text can expire and upset the count.
    for (const auto& text : texts->textOverlayList) n += text->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  const int before = shown();
  TextOverlay damage;
  damage.msg = "-5";
  // The same request is made twice and only the switch differs: off, the count stays; on, it grows
  // by exactly one.
  UIMainControl::instance->enableTextOverlay = false;
  texts->NewTextOverlay(damage);
  EXPECT_EQ(shown(), before);
  UIMainControl::instance->enableTextOverlay = true;
  texts->NewTextOverlay(damage);
  EXPECT_EQ(shown(), before + 1);
}

}  // namespace
