// What the renderer draws, checked at known pixels of saved PNGs (never whole images).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <vector>
#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/BlurEffect.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Draw2D.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextCache.hpp"
#include "engine/render/TrailRenderer.hpp"

using namespace engine;
using namespace rendertest;

namespace {

// Every pixel of the last off-screen frame, for comparing whole pictures.
std::vector<Color> AllPixels(const RenderService& renderer) {
  std::vector<Color> pixels;
  // Room for the fixture's 921,600 pixels at once, so the vector does not grow while it is being
  // filled.
  pixels.reserve(1280 * 720);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) pixels.push_back(renderer.ReadPixel(x, y));
  return pixels;
}

// Camera at the origin with size 5 on 1280 x 720: 72 pixels per unit, world (0, 0, 0) at screen (640, 360).
// Test images are 100 pixels per unit, so a 100 x 100 image covers 72 x 72 screen pixels.
class RenderedPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = &RenderService::Of(world);
    // Must come before the first step, since without a picture to draw into no frame is drawn.
    ASSERT_TRUE(renderer->EnableOffscreen(1280, 720));
    GameObject* camObject = world.CreateObject("Camera");
    camObject->SetTag("MainCamera");
    camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = 5;
    // Black lets the tests read a black pixel as a place where nothing was drawn.
    camera->backgroundColor = Color::Black();
  }
  // The image is a path inside the data folder and is not checked here, so a test may name a
  // missing or broken file on purpose. The world's object owns the renderer that is returned.
  SpriteRenderer* AddSprite(const std::string& name, const std::string& image, Vec3 position, int order) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(position);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = image;
    s->sortingOrder = order;
    return s;
  }
  // The frame drawn with the kept ground picture equals the frame drawn directly: `unseen`, a sprite sorted before
  // the ground, stops the ground being kept while it is enabled.
  void ExpectKeptPictureEqualsDirectDrawing(SpriteRenderer* unseen) {
    // Nothing but this switch changes between the two frames, so any difference comes from the way
    // the ground is drawn. The comparison is exact, with no tolerance for rounding.
    unseen->SetEnabled(false);
    world.Step(1.0f / 60);
    std::vector<Color> kept = AllPixels(*renderer);
    unseen->SetEnabled(true);
    world.Step(1.0f / 60);
    EXPECT_TRUE(AllPixels(*renderer) == kept);
  }
  // Draws one frame, saves it and reads it back.
  std::unique_ptr<Picture> Shoot() {
    // Each shot moves the world on by one frame, so trails and particles age with it, and
    // interface drawing has to be queued before the call.
    world.Step(1.0f / 60);
    // The counter gives each shot its own file, so a test can hold several pictures without one
    // overwriting another.
    auto file = data.root() / ("shot" + std::to_string(shots++) + ".png");
    EXPECT_TRUE(renderer->SavePNG(file));
    return std::make_unique<Picture>(file);
  }

  // Declared before the world, so the data folder exists when the world is built and is removed
  // only after the world has been destroyed.
  TempData data;
  World world{PlatformServices()};
  RenderService* renderer = nullptr;
  Camera* camera = nullptr;
  int shots = 0;
};

TEST_F(RenderedPictureTest, HigherSortingOrderIsDrawnOnTop) {
  std::string red = data.SolidImage("red", 100, 100, kRed);
  std::string green = data.SolidImage("green", 100, 100, kGreen);
  // Red covers screen x 604..676, green 640..712; they overlap on 640..676.
  SpriteRenderer* a = AddSprite("A", red, {0, 0, 0}, 0);
  SpriteRenderer* b = AddSprite("B", green, {0.5f, 0, 0}, 0);
  struct Case {
    int orderA, orderB;
    SDL_Color overlap;
  };
  // The sprite A is created first, so the cases it wins show that the order counts for more than
  // creation. The last pair are the limits of a signed 16-bit number; their difference of 65535
  // does not fit in 16 bits, so comparing by such a difference would go wrong.
  const Case cases[] = {{10, 5, kRed}, {5, 10, kGreen}, {-150, -100, kGreen}, {32767, -32768, kRed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.orderA) + " vs " + std::to_string(c.orderB));
    // The orders change on living sprites, so the renderer has to sort by the values of the
    // current frame and not by those at creation.
    a->sortingOrder = c.orderA;
    b->sortingOrder = c.orderB;
    auto pic = Shoot();
    ASSERT_TRUE(pic->ok());
    EXPECT_PRED2(Same, pic->At(658, 360), c.overlap) << Describe(pic->At(658, 360));
    EXPECT_PRED2(Same, pic->At(615, 360), kRed) << "only red there";
    EXPECT_PRED2(Same, pic->At(700, 360), kGreen) << "only green there";
    EXPECT_PRED2(Same, pic->At(560, 360), SDL_Color({0, 0, 0, 255})) << "background";
  }
}

TEST_F(RenderedPictureTest, EqualOrdersDrawInCreationOrder) {
  AddSprite("A", data.SolidImage("red", 100, 100, kRed), {0, 0, 0}, 3);
  AddSprite("B", data.SolidImage("green", 100, 100, kGreen), {0.5f, 0, 0}, 3);
  auto pic = Shoot();
  // The pixel lies in the overlap of x 640..676, where the sprite created later has to win the
  // tie.
  EXPECT_PRED2(Same, pic->At(658, 360), kGreen);
}

TEST_F(RenderedPictureTest, NegativeXScaleAndFlipXMirror) {
  // Left half red, right half blue; the sprite covers x 604..676 around the centre 640.
  SpriteRenderer* s = AddSprite("S", data.TwoColourImage("halves", 100, 100, kRed, kBlue), {0, 0, 0}, 0);
  struct Case {
    float scaleX;
    bool flipX;
    SDL_Color left, right;
  };
  // A negative scale and flipX each mirror the picture once, so the two together cancel out and
  // the last case looks like the first.
  const Case cases[] = {
      {1, false, kRed, kBlue}, {-1, false, kBlue, kRed}, {1, true, kBlue, kRed}, {-1, true, kRed, kBlue}};
  for (const auto& c : cases) {
    SCOPED_TRACE("scale x " + std::to_string(c.scaleX) + (c.flipX ? " flipX" : ""));
    s->transform().SetLocalScale({c.scaleX, 1, 1});
    s->flipX = c.flipX;
    // Of the two colours only blue has a blue part of 255, so a blue left half means the case is
    // mirrored.
    EXPECT_EQ(s->mirrored(), c.left.b == 255);
    auto pic = Shoot();
    EXPECT_PRED2(Same, pic->At(620, 360), c.left) << Describe(pic->At(620, 360));
    EXPECT_PRED2(Same, pic->At(660, 360), c.right) << Describe(pic->At(660, 360));
  }
}

TEST_F(RenderedPictureTest, MirroringComesFromTheParentScaleToo) {
  GameObject* parent = world.CreateObject("Unit");
  // The sprite keeps its own scale of 1 and its flipX unset, so the mirroring can come only from
  // here.
  parent->transform().SetLocalScale({-1, 1, 1});
  SpriteRenderer* s = AddSprite("Body", data.TwoColourImage("halves", 100, 100, kRed, kBlue), {0, 0, 0}, 0);
  s->gameObject()->SetParent(parent, false);
  auto pic = Shoot();
  EXPECT_PRED2(Same, pic->At(620, 360), kBlue);
  EXPECT_PRED2(Same, pic->At(660, 360), kRed);
}

TEST_F(RenderedPictureTest, SpritesSitWhereTheCameraPutsThem) {
  std::string red = data.SolidImage("red", 100, 100, kRed);
  AddSprite("High", red, {-4, 2, 0}, 0);  // screen (352, 504)
  camera->transform().SetPosition({1, 0, 0});
  camera->orthographicSize = 2.5f;  // 144 px per unit: the point is at (640 - 5 * 144, ...) = off screen
  // The sprite is now 144 pixels wide around x -80, so it ends at -8, just outside the screen.
  auto zoomed = Shoot();
  EXPECT_PRED2(Same, zoomed->At(640, 360), SDL_Color({0, 0, 0, 255}));
  // Depth and height draw alike, so a camera at z 2 is centred on a sprite at height 2, and x -4
  // matches as well.
  camera->transform().SetPosition({-4, 0, 2});
  auto centred = Shoot();
  EXPECT_PRED2(Same, centred->At(640, 360), kRed) << "moved camera centres the sprite";
  // Half of the 144 pixels is 72, so 60 from the centre is inside the sprite and 80 is outside.
  EXPECT_PRED2(Same, centred->At(640 + 60, 360), kRed) << "zoomed: 144 px wide";
  EXPECT_PRED2(Same, centred->At(640 + 80, 360), SDL_Color({0, 0, 0, 255}));
}

TEST_F(RenderedPictureTest, TintAndHiddenSprites) {
  // A white picture takes on the tint unchanged, so the pixel shows the tint itself.
  SpriteRenderer* s = AddSprite("S", data.SolidImage("white", 100, 100, {255, 255, 255, 255}), {0, 0, 0}, 0);
  s->color = {0, 1, 0, 1};
  EXPECT_PRED2(Same, Shoot()->At(640, 360), kGreen);
  s->color = {1, 1, 1, 0.5f};
  SDL_Color half = Shoot()->At(640, 360);
  EXPECT_NEAR(half.r, 128, 3) << "half transparent white over black";
  s->SetEnabled(false);
  EXPECT_PRED2(Same, Shoot()->At(640, 360), SDL_Color({0, 0, 0, 255}));
}

TEST_F(RenderedPictureTest, MissingImageIsAnErrorAndAMagentaPlaceholder) {
  // Capturing starts before the sprite exists, so the one error for this path cannot be missed
  // whenever the image is first looked up.
  LogCapture log;
  AddSprite("Ghost", "art/does_not_exist.svg", {0, 0, 0}, 0);
  auto pic = Shoot();
  EXPECT_TRUE(log.Contains("art/does_not_exist.svg", LogLevel::Error));
  EXPECT_TRUE(log.Contains("no such file", LogLevel::Error));
  // The 64 x 64 checker is drawn 64/100 units = 46 px wide: its top-left square is magenta.
  SDL_Color corner = pic->At(640 - 20, 360 + 20);
  EXPECT_PRED2(Same, corner, kMagenta) << Describe(corner);
  // Draws the missing image a second time, so the count below would be 2 if the failure were not
  // remembered.
  Shoot();
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one error per path, not one per frame";
}

TEST_F(RenderedPictureTest, UndecodableImageIsAnErrorNamingTheFile) {
  LogCapture log;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // frame. The file exists, so unlike a missing one it fails only at decoding.
  std::ofstream(data.root() / "art/broken.png") << "not a picture";
  AddSprite("Broken", "art/broken.png", {0, 0, 0}, 0);
  auto pic = Shoot();
  EXPECT_TRUE(log.Contains("art/broken.png", LogLevel::Error));
  EXPECT_PRED2(Same, pic->At(640 - 20, 360 + 20), kMagenta);
}

TEST_F(RenderedPictureTest, PathsOutsideTheDataFolderAreRefused) {
  LogCapture log;
  // The path climbs out of the data folder, so it has to end in the placeholder whether or not a
  // file is there, with the error naming the path as it was written.
  AddSprite("Escape", "../../etc/passwd", {0, 0, 0}, 0);
  auto pic = Shoot();
  EXPECT_TRUE(log.Contains("../../etc/passwd", LogLevel::Error));
  EXPECT_PRED2(Same, pic->At(640 - 20, 360 + 20), kMagenta);
}

TEST_F(RenderedPictureTest, SvgArtIsDrawn) {
  std::ofstream(data.root() / "art/box.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#0000ff"/></svg>)";
  AddSprite("Svg", "art/box.svg", {0, 0, 0}, 0);
  // The drawing is 100 x 100 by its own width and height, so it covers 72 screen pixels and its
  // centre is solid blue.
  EXPECT_PRED2(Same, Shoot()->At(640, 360), kBlue);
}

TEST_F(RenderedPictureTest, LineIsDrawnAlongItsPointsWithItsWidth) {
  auto* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
  // Four units at 72 pixels run from x 496 to 784. The width of 36 reaches 18 to each side, so 15
  // above the middle is on the line and 25 is off it.
  line->positions = {{-2, 0, 0}, {2, 0, 0}};
  line->SetWidth(0.5f, 0.5f);  // 36 px
  line->SetColors(Color::Red(), Color::Red());
  auto pic = Shoot();
  EXPECT_PRED2(Same, pic->At(640, 360), kRed);
  EXPECT_PRED2(Same, pic->At(640, 360 + 15), kRed);
  EXPECT_PRED2(Same, pic->At(640, 360 + 25), SDL_Color({0, 0, 0, 255})) << "outside the width";
  EXPECT_PRED2(Same, pic->At(640 + 170, 360), SDL_Color({0, 0, 0, 255})) << "past the end (x = 2 is 144 px)";
  // A tint of 0.5 grey leaves the colour; a tint alpha of 0 hides the line.
  line->material.SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 0});
  EXPECT_PRED2(Same, Shoot()->At(640, 360), SDL_Color({0, 0, 0, 255}));
}

TEST_F(RenderedPictureTest, LineTextureScrollsWithTheMaterialOffset) {
  // Left half red, right half blue, stretched along a line from x -2 to 2 (screen 496..784).
  auto* line = world.CreateObject("Laser")->AddComponent<LineRenderer>();
  line->positions = {{-2, 0, 0}, {2, 0, 0}};
  line->SetWidth(0.5f, 0.5f);
  // The texture is stretched once over the 288 pixels of the line, so a quarter of the way is 496
  // + 72 = 568 and three quarters is 712.
  line->material.texture = data.TwoColourImage("halves", 64, 16, kRed, kBlue);
  struct Case {
    float offset;
    SDL_Color first, second;  // colours at a quarter and at three quarters of the line
  };
  // The texture repeats, so half a picture in either direction swaps the colours and a shift of
  // three whole pictures changes nothing.
  const Case cases[] = {{0, kRed, kBlue}, {0.5f, kBlue, kRed}, {-0.5f, kBlue, kRed}, {3, kRed, kBlue}};
  for (const auto& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset));
    line->material.SetTextureOffset("_MainTex", {c.offset, 0});
    auto pic = Shoot();
    EXPECT_PRED2(Same, pic->At(568, 360), c.first) << Describe(pic->At(568, 360));
    EXPECT_PRED2(Same, pic->At(712, 360), c.second) << Describe(pic->At(712, 360));
  }
}

TEST_F(RenderedPictureTest, TrailFollowsAMovingObjectUntilItsPointsAge) {
  GameObject* arrow = world.CreateObject("Arrow");
  auto* trail = arrow->AddComponent<TrailRenderer>();
  // Far longer than the test runs, so no point ages away until the time is cut below.
  trail->time = 10;
  trail->startWidth = trail->endWidth = 0.5f;
  trail->startColor = trail->endColor = Color::Green();
  // Places the arrow at nine spots from -2 to 2, half a unit apart. It is set before the first
  // step, so the trail begins at -2 and not at the origin, and each step lets the trail take in
  // the new place.
  for (int i = 0; i <= 8; ++i) {
    arrow->transform().SetPosition({-2.0f + 0.5f * static_cast<float>(i), 0, 0});
    world.Step(1.0f / 60);
  }
  auto pic = Shoot();  // the arrow is at x = 2 (screen 784), it started at -2 (496)
  EXPECT_PRED2(Same, pic->At(640, 360), kGreen) << "behind the arrow";
  EXPECT_PRED2(Same, pic->At(520, 360), kGreen) << "near where it started";
  EXPECT_PRED2(Same, pic->At(460, 360), SDL_Color({0, 0, 0, 255})) << "before its start";
  EXPECT_PRED2(Same, pic->At(640, 360 + 30), SDL_Color({0, 0, 0, 255})) << "outside its width";
  // Shorter than one frame of about 0.017 s, so a single step is enough to make the older points
  // too old.
  trail->time = 0.01f;
  world.Step(1.0f / 60);
  EXPECT_EQ(trail->positionCount(), 1) << "old points dropped; the one where it rests stays";
  // A single point spans no length, so nothing is left to draw at the centre.
  EXPECT_PRED2(Same, Shoot()->At(640, 360), SDL_Color({0, 0, 0, 255}));
}

TEST_F(RenderedPictureTest, LargeTexturedMeshReachingOffScreenMapsEveryTriangleAlike) {
  // A 40 x 24 unit quad (2880 x 1728 px, far past the screen's edges) with a big two-colour texture: red on
  // x < 0, blue on x > 0, in both of its triangles. Whole triangles this big overflow SDL's software mapping.
  GameObject* o = world.CreateObject("Ground");
  o->transform().SetLocalScale({40, 24, 1});
  o->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive("Quad"));
  o->AddComponent<MeshRenderer>()->material.texture = data.TwoColourImage("big", 1600, 960, kRed, kBlue);
  auto pic = Shoot();
  // The rows lie near the bottom, in the middle and near the top, so both triangles are sampled.
  // The columns sit ten pixels to each side of the seam at 640 and close to the screen's edges,
  // where a wrongly cut triangle would show.
  for (int y : {40, 360, 680}) {
    SCOPED_TRACE("row " + std::to_string(y));
    EXPECT_PRED2(Same, pic->At(630, y), kRed) << Describe(pic->At(630, y));
    EXPECT_PRED2(Same, pic->At(650, y), kBlue) << Describe(pic->At(650, y));
    EXPECT_PRED2(Same, pic->At(5, y), kRed);
    EXPECT_PRED2(Same, pic->At(1275, y), kBlue);
  }
}

TEST_F(RenderedPictureTest, KeptGroundPictureIsWhatDrawingGives) {
  // A textured ground and a tinted prop drawn first keep their picture between frames; a sprite goes on top. Each
  // frame must equal, pixel for pixel, the same frame with an unseen sprite sorted first, which makes every
  // renderer draw directly: the first frame, a frame from the kept picture, and frames after the camera, the window
  // size's stand-in (the background) and a prop change.
  GameObject* ground = world.CreateObject("Ground");
  ground->transform().SetLocalScale({40, 24, 1});
  // A slight turn keeps the ground's edges and texels off the pixel grid, so small differences in
  // sampling have a chance to show.
  ground->transform().SetLocalEulerAngles({0, 0, 7});
  ground->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive("Quad"));
  auto* groundRenderer = ground->AddComponent<MeshRenderer>();
  groundRenderer->material.texture = data.TwoColourImage("ground", 640, 384, kRed, kBlue);
  groundRenderer->sortingOrder = -100;
  GameObject* prop = world.CreateObject("Prop");
  prop->transform().SetPosition({1.3f, -0.7f, 0});
  prop->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive("Quad"));
  auto* propRenderer = prop->AddComponent<MeshRenderer>();
  // Half transparent, so the prop blends with the ground below it; drawing it twice or over the
  // wrong colour would change the result.
  propRenderer->material.color = Color{0.2f, 0.9f, 0.4f, 0.5f};
  propRenderer->sortingOrder = -50;
  AddSprite("OnTop", data.SolidImage("top", 100, 100, kGreen), {-1, 0.5f, 0}, 10);
  // At (500, 500) it is far outside the view, and its order of -1000 is below the ground's -100.
  // Switching it on therefore changes how the frame is drawn but not what it shows.
  SpriteRenderer* unseen = AddSprite("Unseen", data.SolidImage("unseen", 10, 10, kGreen), {500, 500, 0}, -1000);

  // The changes run in order and add up: the camera stays moved when the background changes. The
  // empty entries repeat a frame with nothing altered, once at the start and once after the prop
  // has moved.
  const std::vector<std::function<void()>> changes{
      [] {},
      [] {},
      [&] { camera->transform().SetPosition({0.37f, -0.21f, 0}); },
      [&] { camera->backgroundColor = Color{0.1f, 0.2f, 0.3f, 1}; },
      [&] { prop->transform().SetPosition({-2.1f, 1.4f, 0}); },
      [] {},
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    changes[i]();
    ExpectKeptPictureEqualsDirectDrawing(unseen);
  }
}

TEST_F(RenderedPictureTest, KeptPictureOfAGroundOverTheLandBeyondIsWhatDrawingGives) {
  // A ground over a wider one, as a level lays its land over what lies beyond. Even an opaque ground over the whole
  // screen leaves some pixels of its two triangles' shared edge to what lies under it once the camera moves, so
  // the kept picture may leave nothing out: each case must equal, pixel for pixel, every renderer drawing directly
  // (an unseen sprite sorted first).
  struct Case {
    const char* name;
    Vec3 scale;
    SDL_Color right;  // the right half of the ground's picture
    float alpha;      // the ground's tint
  };
  // The view is about 17.8 x 10 units, so a ground of 24 x 14 covers it and one of 10 x 6 leaves
  // the land beyond showing around it.
  const Case cases[] = {
      {"opaque over the screen", {24, 14, 1}, kBlue, 1},
      {"picture half see-through", {24, 14, 1}, SDL_Color{0, 0, 255, 0}, 1},
      {"tinted see-through", {24, 14, 1}, kBlue, 0.5f},
      {"smaller than the screen", {10, 6, 1}, kBlue, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Goes in front of each file name, so a case cannot be served a cached picture that an earlier
    // case made under the same path.
    const std::string name = std::string(c.name) + "-";
    GameObject* beyond = world.CreateObject("Beyond");
    beyond->transform().SetLocalScale({40, 24, 1});
    beyond->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive("Quad"));
    auto* beyondRenderer = beyond->AddComponent<MeshRenderer>();
    beyondRenderer->material.texture = data.SolidImage(name + "beyond", 64, 64, kGreen);
    // One below the ground, so this is what shows through wherever the ground is transparent or
    // does not reach.
    beyondRenderer->sortingOrder = -101;
    GameObject* ground = world.CreateObject("Ground");
    ground->transform().SetLocalScale(c.scale);
    ground->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive("Quad"));
    auto* groundRenderer = ground->AddComponent<MeshRenderer>();
    groundRenderer->material.texture = data.TwoColourImage(name + "ground", 320, 192, kRed, c.right);
    groundRenderer->material.color = Color{1, 1, 1, c.alpha};
    groundRenderer->sortingOrder = -100;
    SpriteRenderer* unseen = AddSprite("Unseen", data.SolidImage(name + "unseen", 10, 10, kGreen), {500, 500, 0}, -1000);
    // The first place comes twice, so one round repeats an unchanged view, and the last moves by
    // fractions of a unit to bring the shared edge of the triangles off the pixel grid.
    for (Vec3 at : {Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{0.37f, -0.21f, 0}}) {
      camera->transform().SetPosition(at);
      ExpectKeptPictureEqualsDirectDrawing(unseen);
    }
    camera->transform().SetPosition({0, 0, 0});
    // All three objects have to be gone before the next case, or the old ground would lie in the
    // new picture; the step below lets the destruction take effect.
    for (GameObject* object : {beyond, ground, unseen->gameObject()}) Destroy(object);
    world.Step(1.0f / 60);
  }
}

TEST_F(RenderedPictureTest, CombinedMeshDrawsEveryPiece) {
  auto quad = std::make_shared<const Mesh>(Mesh::Primitive("Quad"));
  Mesh::CombineInstance left{quad, glm::translate(Mat4(1.0f), Vec3(-2, 0, 0))};
  Mesh::CombineInstance right{quad, glm::translate(Mat4(1.0f), Vec3(2, 0, 0))};
  GameObject* o = world.CreateObject("Combined");
  // The piece in the middle has no mesh and must be skipped, which leaves two quads of two
  // triangles each, four in all.
  o->AddComponent<MeshFilter>()->SetMesh(Mesh::Combine({left, {nullptr, Mat4(1.0f)}, right}));
  auto* mr = o->AddComponent<MeshRenderer>();
  mr->material.color = Color::Green();
  EXPECT_EQ(o->GetComponent<MeshFilter>()->sharedMesh->triangleCount(), 4);
  auto pic = Shoot();
  // The quads are centred two units, or 144 pixels, to each side and are 72 pixels wide, so the
  // middle of the screen stays empty.
  EXPECT_PRED2(Same, pic->At(640 - 144, 360), kGreen);
  EXPECT_PRED2(Same, pic->At(640 + 144, 360), kGreen);
  EXPECT_PRED2(Same, pic->At(640, 360), SDL_Color({0, 0, 0, 255}));
}

TEST_F(RenderedPictureTest, ParticlesAreDrawnWhereTheyAre) {
  auto* ps = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
  // Stops the system's own emission, so the three particles emitted by hand are the only ones and
  // the count can be exact.
  ps->Stop(true);
  // Without speed the particles stay on the emitter, and with equal start and end sizes and
  // colours their age does not matter to the pixel.
  ps->startSpeed = 0;
  ps->startSize = 1;  // 72 px squares
  ps->endSize = 1;
  ps->startColor = ps->endColor = Color::Red();
  ps->Emit(3);
  auto pic = Shoot();
  EXPECT_EQ(ps->particleCount(), 3);
  EXPECT_PRED2(Same, pic->At(640, 360), kRed);
}

TEST_F(RenderedPictureTest, BlurSoftensEdgesAndSizeZeroIsSharp) {
  AddSprite("Half", data.SolidImage("white", 400, 100, {255, 255, 255, 255}), {-2, 0, 0}, 0);  // x 352..640
  auto* blur = camera->gameObject()->AddComponent<BlurEffect>();
  blur->blurSize = 0;
  // The sprite's right edge is at x 640, so the samples at 635 and 645 lie five pixels to each
  // side of it.
  auto sharp = Shoot();
  EXPECT_GT(sharp->At(635, 360).r, 250);
  EXPECT_LT(sharp->At(645, 360).r, 5);
  blur->blurSize = 2;
  auto soft = Shoot();
  // The bounds are loose on purpose of the check: they ask only that light crosses the edge, not
  // for an exact strength of blur.
  EXPECT_LT(soft->At(635, 360).r, 240) << "white bleeds out";
  EXPECT_GT(soft->At(645, 360).r, 15) << "into the black";
  // The size stays at 2, so it is the switch alone that brings the sharp edge back.
  blur->SetEnabled(false);
  EXPECT_LT(Shoot()->At(645, 360).r, 5) << "switched off: sharp again";
}

TEST_F(RenderedPictureTest, InterfaceIsDrawnOverTheBlurredWorld) {
  // Even a sprite at the highest order these tests use must stay below the interface.
  AddSprite("S", data.SolidImage("red", 100, 100, kRed), {0, 0, 0}, 32767);
  camera->gameObject()->AddComponent<BlurEffect>()->blurSize = 2;
  Draw2D::DrawRect({630, 350, 20, 20}, Color::Blue());
  auto pic = Shoot();
  EXPECT_PRED2(Same, pic->At(640, 360), kBlue) << "the interface covers the world";
  // The rectangle covers 630..650 by 350..370, so this is its corner pixel, where a blur would
  // have mixed in the red around it.
  EXPECT_PRED2(Same, pic->At(649, 369), kBlue) << "and is not blurred";
  EXPECT_EQ(Draw2D::pendingCount(), 0) << "the list is used up by the frame";
  EXPECT_PRED2(Same, Shoot()->At(640, 360), kRed) << "nothing queued next frame";
}

TEST_F(RenderedPictureTest, InterfaceImagesFillHorizontallyAndRadially) {
  std::string white = data.SolidImage("white", 100, 100, {255, 255, 255, 255});
  Draw2D::ImageOptions half;
  half.fillMethod = Draw2D::FillMethod::Horizontal;
  half.fillAmount = 0.5f;
  // Half of the 200 pixels fills x 100..200, so 150 is painted and 250 is not.
  Draw2D::DrawImage({100, 100, 200, 100}, white, Color::Green(), half);
  Draw2D::ImageOptions quarter;
  quarter.fillMethod = Draw2D::FillMethod::Radial360;
  quarter.fillAmount = 0.25f;  // from 12 o'clock clockwise: the top-right quarter
  // The centre is (600, 200), so the filled quarter covers x 600..700 and y 200..300.
  Draw2D::DrawImage({500, 100, 200, 200}, white, Color::Red(), quarter);
  Draw2D::ImageOptions fit;
  fit.preserveAspect = true;  // a square image in a wide rect: centred, 100 px wide
  // The square picture keeps 100 of the 300 pixels and is centred at x 1000..1100, so 920 is
  // inside the rect but outside the picture.
  Draw2D::DrawImage({900, 100, 300, 100}, white, Color::Blue(), fit);
  auto pic = Shoot();
  EXPECT_PRED2(Same, pic->At(150, 150), kGreen);
  EXPECT_PRED2(Same, pic->At(250, 150), SDL_Color({0, 0, 0, 255})) << "the unfilled half";
  EXPECT_PRED2(Same, pic->At(650, 250), kRed) << "top right";
  EXPECT_PRED2(Same, pic->At(550, 250), SDL_Color({0, 0, 0, 255})) << "top left";
  EXPECT_PRED2(Same, pic->At(650, 150), SDL_Color({0, 0, 0, 255})) << "bottom right";
  EXPECT_PRED2(Same, pic->At(1050, 150), kBlue);
  EXPECT_PRED2(Same, pic->At(920, 150), SDL_Color({0, 0, 0, 255})) << "outside the fitted image";
}

// Interface images are drawn larger or smaller than their pictures every frame; the scaled copies kept for that
// must follow each rect's size and tint, frame after frame, even for one picture at two sizes at once.
TEST_F(RenderedPictureTest, ScaledInterfaceImagesFollowTheirRectsAndTints) {
  std::string halves = data.TwoColourImage("halves", 10, 10, kRed, kGreen);
  struct Case {
    Rect rect;
    Color tint;
    SDL_Color left, right;
  };
  // Each frame draws the one picture at two sizes. The second frame swaps the sizes between the
  // places and changes the tints: blue leaves black of both red and green, and half-transparent
  // white gives 128. The third has a fractional size and a rect that starts left of the screen.
  const Case frames[][2] = {
      {{{100, 100, 45, 45}, Color::White(), kRed, kGreen}, {{300, 100, 131, 37}, Color::White(), kRed, kGreen}},
      {{{100, 100, 131, 37}, Color::Blue(), {0, 0, 0, 255}, {0, 0, 0, 255}},
       {{300, 100, 45, 45}, {1, 1, 1, 0.5f}, {128, 0, 0, 255}, {0, 128, 0, 255}}},
      {{{100, 100, 20.7f, 20.7f}, Color::White(), kRed, kGreen}, {{-30, 100, 90, 40}, Color::White(), kRed, kGreen}},
  };
  for (const auto& frame : frames) {
    for (const Case& c : frame) Draw2D::DrawImage(c.rect, halves, c.tint);
    auto pic = Shoot();
    for (const Case& c : frame) {
      SCOPED_TRACE(fmt::format("{} x {} at {}", c.rect.width, c.rect.height, c.rect.x));
      // The last full column inside the rect: 100 + 45 - 1 = 144, or 119 for the width of 20.7,
      // where two further on is 121 and already beyond 120.7.
      const int right = static_cast<int>(c.rect.x + c.rect.width) - 1, y = static_cast<int>(c.rect.y) + 5;
      // A rect that starts off screen is sampled from the screen's edge instead. For x -30 that is
      // column 1, 31 pixels into a width of 90 and so still in the left half.
      EXPECT_PRED2(Same, pic->At(std::max(static_cast<int>(c.rect.x), 0) + 1, y), c.left) << "left edge";
      EXPECT_PRED2(Same, pic->At(right, y), c.right) << "right edge";
      EXPECT_PRED2(Same, pic->At(right + 2, y), SDL_Color({0, 0, 0, 255})) << "beyond the rect";
      EXPECT_PRED2(Same, pic->At(right, static_cast<int>(c.rect.y + c.rect.height) + 2), SDL_Color({0, 0, 0, 255}))
          << "above the rect";
    }
  }
}

TEST_F(RenderedPictureTest, AReleasedPictureLoadedAgainIsNotDrawnFromAnOldScaledCopy) {
  std::string picture = data.SolidImage("changing", 10, 10, kRed);
  Draw2D::DrawImage({100, 100, 45, 45}, picture);
  EXPECT_PRED2(Same, Shoot()->At(120, 120), kRed);
  // Writes new content under the same path, so only the release below can make the change show.
  data.SolidImage("changing", 10, 10, kBlue);
  // Keeps nothing of the decoded pictures, and the next call does the same for textures. Both have
  // to go, since the old red could come back from either.
  Images::ReleaseExcept({});
  renderer->ReleaseTexturesExcept({});
  Draw2D::DrawImage({100, 100, 45, 45}, picture);
  EXPECT_PRED2(Same, Shoot()->At(120, 120), kBlue);
}

TEST_F(RenderedPictureTest, TextWithMacronsIsDrawnInsideItsRect) {
  Rect box{100, 400, 600, 100};
  Draw2D::TextOptions centred;
  centred.hAlign = Draw2D::HAlign::Center;
  centred.vAlign = Draw2D::VAlign::Middle;
  Draw2D::DrawText(box, "Tāne Mahuta ā ē ī ō ū", 40, Color::White(), centred);
  auto pic = Shoot();
  int lit = 0, outside = 0;
  // Samples every second pixel in an area that reaches 20 pixels past the box on each side, so
  // text that spills over is caught. Only pixels brighter than half count as lit, which ignores
  // the faint edges of letters.
  for (int y = 380; y < 520; y += 2)
    for (int x = 80; x < 720; x += 2) {
      bool on = pic->At(x, y).r > 128;
      bool inBox = x >= box.x && x < box.xMax() && y >= box.y && y < box.yMax();
      if (on && inBox) ++lit;
      if (on && !inBox) ++outside;
    }
  EXPECT_GT(lit, 100) << "the text shows";
  EXPECT_EQ(outside, 0);
  Vec2 size = Draw2D::MeasureText("Tāne Mahuta ā ē ī ō ū", 40);
  EXPECT_GT(size.x, 200);
  // Narrower than the 600 pixels of the box, so the centred line above has room to stay inside it.
  EXPECT_LT(size.x, 600);
}

TEST_F(RenderedPictureTest, MissingFontIsOneClearErrorAndNoText) {
  auto empty = data.root() / "no_fonts";
  std::filesystem::create_directories(empty);
  // The folder exists but is empty, so the search itself finds nothing.
  TextCache::Instance().SetFontFolders({empty});
  LogCapture log;
  Draw2D::DrawText({100, 400, 600, 100}, "Tāne Mahuta", 40, Color::White());
  auto pic = Shoot();
  // Bold uses another font file, so it is looked up and reported separately from the regular face.
  Draw2D::DrawText({100, 400, 600, 100}, "Tāne Mahuta", 40, Color::White(), {.bold = true});
  Shoot();
  // The text cache is one shared instance, so the empty folder must not stay set for the tests
  // that follow.
  TextCache::Instance().SetFontFolders({});
  EXPECT_TRUE(log.Contains("DejaVuSans.ttf", LogLevel::Error));
  EXPECT_TRUE(log.Contains("fonts-dejavu-core", LogLevel::Error));
  EXPECT_TRUE(log.Contains(empty.string(), LogLevel::Error)) << "says where it looked";
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "once for the regular face, once for bold; not once a frame";
  EXPECT_PRED2(Same, pic->At(300, 450), SDL_Color({0, 0, 0, 255}));
  EXPECT_GT(Draw2D::MeasureText("Tāne Mahuta", 40).x, 100) << "still measured, by an estimate";
}

TEST(FontSearch, FindsTheFileInAFolderOrTwoLevelsBelow) {
  TempData data;
  auto deep = data.root() / "fonts/truetype/dejavu";
  std::filesystem::create_directories(deep);
  // The content is no real font, which shows that the search goes by file name and does not open
  // what it finds.
  std::ofstream(deep / "DejaVuSans.ttf") << "x";
  std::ofstream(data.root() / "fonts/DejaVuSans-Bold.ttf") << "x";
  auto fonts = data.root() / "fonts";
  // The first folder does not exist and must be passed over, so the search goes on to the second
  // and finds the file two levels down.
  EXPECT_EQ(TextCache::FindFontFile("DejaVuSans.ttf", {data.root() / "nowhere", fonts}), deep / "DejaVuSans.ttf");
  EXPECT_EQ(TextCache::FindFontFile("DejaVuSans-Bold.ttf", {fonts}), fonts / "DejaVuSans-Bold.ttf");
  // An empty path is the answer for not found, both when the folders lack the file and when there
  // are no folders at all.
  EXPECT_TRUE(TextCache::FindFontFile("DejaVuSerif.ttf", {fonts}).empty());
  EXPECT_TRUE(TextCache::FindFontFile("DejaVuSans.ttf", {}).empty());
}

TEST_F(RenderedPictureTest, ClipRectangleLimitsInterfaceDrawing) {
  Draw2D::PushClip({0, 0, 100, 100});
  Draw2D::DrawRect({0, 0, 300, 300}, Color::Red());
  // The clip is gone before the frame is drawn, yet the red must still be cut at 100, so each
  // drawing has to keep the clip that held when it was queued.
  Draw2D::PopClip();
  Draw2D::DrawRect({400, 0, 10, 10}, Color::Green());
  auto pic = Shoot();
  EXPECT_PRED2(Same, pic->At(50, 50), kRed);
  EXPECT_PRED2(Same, pic->At(150, 50), SDL_Color({0, 0, 0, 255}));
  EXPECT_PRED2(Same, pic->At(405, 5), kGreen) << "after PopClip nothing is clipped";
}

TEST(RenderHeadless, RenderersKeepStateWithoutAnySurface) {
  // EnableOffscreen is not called here, so the renderer has no picture to draw into while the
  // world runs.
  World world{PlatformServices()};
  auto& renderer = RenderService::Of(world);
  world.CreateObject("Camera")->AddComponent<Camera>();
  auto* ps = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
  ps->rate = 60;
  world.Run(30);
  EXPECT_EQ(renderer.framesDrawn(), 0) << "nothing to draw into";
  // Particles are still emitted although no frame is drawn; the bound is loose so that it does not
  // depend on the exact step at which each one appears.
  EXPECT_GT(ps->particleCount(), 20);
  // With no picture to save the answer is false, and the caller has to check it.
  EXPECT_FALSE(renderer.SavePNG(std::filesystem::temp_directory_path() / "vantor_never.png"));
}

}  // namespace
