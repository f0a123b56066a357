// The shipped sample scene loads without a complaint and shows what it is meant to show.
#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/RenderTestData.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/SceneManager.hpp"
#include "examples/SoundOnKey.hpp"
#include "support/ProcessTag.hpp"

using namespace engine;
using examples::SoundOnKey;
using namespace rendertest;

namespace {

// The world lives in an inner block and the log is read after it, so an error raised while the
// world is torn down fails the test as well as one raised while loading or running.
TEST(SampleScene, LoadsAndPlaysEveryPiece) {
  Audio::UseNullBackend();
  DataFolder::SetRoot(VANTOR_DATA_DIR);
  // Images and clips are kept in caches shared by the whole process, so they are emptied before
  // the scene loads and again at the end; neither this test nor the next one then starts with the
  // other's files.
  Images::Clear();
  AudioClip::ClearCache();
  LogCapture log;
  {
    World world{PlatformServices()};
    auto& renderer = RenderService::Of(world);
    ASSERT_TRUE(renderer.EnableOffscreen(1280, 720));
    ASSERT_TRUE(SceneManager::LoadSceneNow("Sample"));
    world.Run(60);
    ASSERT_NE(Camera::main(), nullptr);
    // A lower bound, so sprites can be added to the scene without touching the test, while the
    // line renderer below must be exactly one.
    EXPECT_GE(world.FindObjectsOfType<SpriteRenderer>().size(), 5u);
    EXPECT_EQ(world.FindObjectsOfType<LineRenderer>().size(), 1u);
    auto* fire = world.FindObjectOfType<ParticleSystem>();
    ASSERT_NE(fire, nullptr);
    EXPECT_GT(fire->particleCount(), 10);
    GameObject* body = world.Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetComponent<Animator>()->currentStateName(), "Fly");
    GameObject* tui = world.Find("Tui");
    EXPECT_GT(tui->transform().position().x, -7) << "the bird has flown on";
    // The horn sounds when Space goes down, and only then.
    auto* horn = world.FindObjectOfType<AudioSource>();
    ASSERT_NE(horn, nullptr);
    EXPECT_FALSE(horn->isPlaying());
    // A key change is seen by the next Step, so the press and the release each get a step of their
    // own.
    HeadlessInput keyboard;
    keyboard.KeyDown(Key::Space);
    world.Step(1.0f / 60);
    EXPECT_TRUE(horn->isPlaying());
    // The count shows that one press started the horn once, which isPlaying alone would not tell.
    EXPECT_EQ(horn->gameObject()->GetComponent<SoundOnKey>()->timesPlayed(), 1);
    keyboard.KeyUp(Key::Space);
    world.Step(1.0f / 60);
    // The right-hand warrior is authored with a negative x scale.
    auto* left = world.Find("Warrior Facing Left")->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(left->mirrored());
    auto file = std::filesystem::temp_directory_path() / ("vantor_sample_" + testsupport::ProcessTag() + ".png");
    ASSERT_TRUE(renderer.SavePNG(file));
    Picture pic(file);
    // The warrior stands on the screen where the camera puts it, and it is not the ground colour.
    Vec3 at = Camera::main()->WorldToScreenPoint(world.Find("Warrior")->transform().position() + Vec3{0, 0.6f, 0});
    // The point lies 0.6 above the warrior's own position, and its screen coordinates are cut to
    // whole numbers to address one pixel.
    SDL_Color seen = pic.At(static_cast<int>(at.x), static_cast<int>(at.y));
    // This proves only that something other than ground is drawn there: a colour within the
    // tolerance of 20 fails, and whatever else is seen passes.
    EXPECT_FALSE(Near(seen, {107, 143, 71, 255}, 20)) << Describe(seen);
    std::filesystem::remove(file);
  }
  // Only errors fail the test; a warning in the log is let through.
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  AudioClip::ClearCache();
  Images::Clear();
}

}  // namespace
