/*
 * Drives animators with state data written as JSON and checks what they show. Each test loads the
 * data into an animator, attaches it to an object, steps the world in hundredths of a second, and
 * then reads the state name, the progress through the state, and the picture, colour or transform
 * that results. Progress is elapsed time divided by the state's length, and most expected values
 * follow from that division.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

namespace {

// The animator goes on the outer object while the sprite renderer sits on a child, so the frame
// and colour checks also need the animator to reach a renderer below its own object.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = world.CreateObject("Unit");
    sprite = world.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    sprite->gameObject()->SetParent(object, false);
  }
  // Adds an animator whose states are read from JSON, as a data file would give them.
  Animator* AddAnimator(const char* json) {
    // The fields are filled before the component is attached, because the tests expect the default
    // state to be playing as soon as this method returns, without a frame in between.
    auto animator = std::make_unique<Animator>();
    std::vector<FieldError> errors;
    Fields::LoadObject(nlohmann::json::parse(json), "", *animator, errors, nullptr);
    for (const auto& e : errors) ADD_FAILURE() << e.pointer << ": " << e.message;
    return static_cast<Animator*>(object->AttachComponent(std::move(animator)));
  }
  // Rounds to the nearest whole number of 0.01 s steps, so 0.36 s gives 36. A plain cast could
  // lose a step when the float product falls just under a whole number.
  void Run(float seconds) { world.Run(static_cast<int>(std::lround(seconds * 100)), 0.01f); }

  World world{PlatformServices()};
  GameObject* object = nullptr;
  SpriteRenderer* sprite = nullptr;
};

// Idle loops over three frames of 0.5 s each, AttackMelee runs once over two frames of 0.3 s each,
// and Die has a tween but no frames.
constexpr const char* kUnit = R"({"defaultState": "Idle", "states": [
  {"name": "Idle", "length": 1.5, "loop": true, "frames": ["art/idle1.svg", "art/idle2.svg", "art/idle3.svg"]},
  {"name": "AttackMelee", "length": 0.6, "frames": ["art/hit1.svg", "art/hit2.svg"]},
  {"name": "Die", "length": 2, "tweens": [{"property": "color", "from": [1, 1, 1, 1], "to": [1, 1, 1, 0]}]}]})";

TEST_F(AnimatorTest, StartsInTheDefaultStateWithItsLength) {
  Animator* a = AddAnimator(kUnit);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(a->currentStateLength(), 1.5f);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
  // No frame has run yet, so the first picture is set as the state starts and not at the next
  // step.
  EXPECT_EQ(sprite->sprite, "art/idle1.svg");
  EXPECT_TRUE(a->HasState("Die"));
  EXPECT_FALSE(a->HasState("die")) << "names are case-sensitive";
}

TEST_F(AnimatorTest, PlayChangesStateAndLength) {
  Animator* a = AddAnimator(kUnit);
  a->Play("AttackMelee");
  EXPECT_EQ(a->currentStateName(), "AttackMelee");
  EXPECT_TRUE(a->IsInState("AttackMelee"));
  EXPECT_FLOAT_EQ(a->currentStateLength(), 0.6f);
  EXPECT_EQ(sprite->sprite, "art/hit1.svg");
  a->Play("Die");
  EXPECT_FLOAT_EQ(a->currentStateLength(), 2.0f);
}

TEST_F(AnimatorTest, UnknownStateIsAWarningAndChangesNothing) {
  Animator* a = AddAnimator(kUnit);
  Run(0.5f);
  // Half a second into Idle the progress is about 0.33, so a mistaken restart would show as a drop
  // to 0.
  float before = a->normalizedTime();
  LogCapture log;
  a->Play("Dance");
  EXPECT_TRUE(log.Contains("Dance", LogLevel::Warning));
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(a->normalizedTime(), before) << "not restarted";
}

TEST_F(AnimatorTest, ProgressLoopsOrHolds) {
  Animator* a = AddAnimator(kUnit);
  // 0.75 s of 1.5 s is progress 0.5, and 0.5 of three frames falls in the second one.
  Run(0.75f);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.01f);
  EXPECT_EQ(sprite->sprite, "art/idle2.svg") << "middle third of the frames";
  // Now 2.25 s have passed, which is 1.5 lengths. The whole pass stays in the progress, while the
  // half left over picks the same frame as before.
  Run(1.5f);
  EXPECT_NEAR(a->normalizedTime(), 1.5f, 0.01f) << "looping states keep counting passes";
  EXPECT_EQ(sprite->sprite, "art/idle2.svg");
  a->Play("AttackMelee");
  // 0.36 s of 0.6 s is progress 0.6, past the halfway point between the two frames.
  Run(0.36f);
  EXPECT_NEAR(a->normalizedTime(), 0.6f, 0.02f);
  EXPECT_EQ(sprite->sprite, "art/hit2.svg") << "second half: second frame";
  Run(1);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1) << "a one-shot state holds at its end";
  EXPECT_EQ(a->currentStateName(), "AttackMelee");
  EXPECT_EQ(sprite->sprite, "art/hit2.svg") << "last frame kept";
}

TEST_F(AnimatorTest, PlayingTheCurrentStateRestartsIt) {
  Animator* a = AddAnimator(kUnit);
  a->Play("AttackMelee");
  Run(0.3f);
  a->Play("AttackMelee");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
  // The third argument is the progress to start from, so the state begins in its middle without
  // any time passing.
  a->Play("AttackMelee", -1, 0.5f);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, FollowsGameTimeAndSpeed) {
  Animator* a = AddAnimator(kUnit);
  Time::SetTimeScale(0);
  Run(1);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0) << "paused game, paused animation";
  // The time scale is static, not part of this world, so it must go back to 1 for the next run
  // here and for later tests.
  Time::SetTimeScale(1);
  a->speed = 2;
  // At speed 2, 0.3 s counts as 0.6 s, and 0.6 of 1.5 is 0.4.
  Run(0.3f);
  EXPECT_NEAR(a->normalizedTime(), 0.4f, 0.01f);
}

TEST_F(AnimatorTest, TweensMoveScaleTurnAndFade) {
  Animator* a = AddAnimator(R"({"states": [
    {"name": "Bob", "length": 1, "loop": true, "tweens": [
      {"property": "position", "from": [0, 0, 0, 0], "to": [0, 2, 0, 0]},
      {"property": "scale", "from": [1, 1, 1, 0], "to": [3, 3, 1, 0]},
      {"property": "rotation", "from": [0, 0, 0, 0], "to": [0, 0, 90, 0]},
      {"property": "color", "from": [1, 0, 0, 1], "to": [1, 0, 0, 0], "ease": "smooth"}]}]})");
  EXPECT_EQ(a->currentStateName(), "Bob") << "no default: the first state";
  // Halfway through the one-second state each value is midway: y from 0 to 2 gives 1, scale from 1
  // to 3 gives 2, rotation from 0 to 90 gives 45. The tolerances leave room for fifty summed
  // steps.
  Run(0.5f);
  EXPECT_NEAR(object->transform().localPosition().y, 1, 0.02f);
  EXPECT_NEAR(object->transform().localScale().x, 2, 0.04f);
  EXPECT_NEAR(object->transform().localEulerAngles().z, 45, 1);
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.02f) << "smooth easing is symmetric at the middle";
  EXPECT_FLOAT_EQ(sprite->color.r, 1);
}

TEST_F(AnimatorTest, BadDataIsReported) {
  auto animator = std::make_unique<Animator>();
  std::vector<FieldError> errors;
  // Two members are wrong, a length that is text and a name the state does not have. Both are
  // reported, so loading goes on after the first error, and the pointer begins with the "/c"
  // passed in.
  Fields::LoadObject(nlohmann::json::parse(R"({"states": [{"name": "A", "length": "long", "wings": 2}]})"), "/c",
                     *animator, errors, nullptr);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].pointer, "/c/states/0/length");
}

TEST_F(AnimatorTest, NoStatesIsHarmless) {
  Animator* a = AddAnimator("{}");
  EXPECT_EQ(a->currentStateName(), "");
  EXPECT_EQ(a->currentStateLength(), 0);
  EXPECT_EQ(a->normalizedTime(), 0);
  LogCapture log;
  a->Play("Idle");
  EXPECT_TRUE(log.Contains("Idle", LogLevel::Warning));
  // There is no state to advance, and the step must still get through.
  Run(0.1f);
}

TEST_F(AnimatorTest, ZeroLengthStateCountsAsOneFrame) {
  Animator* a = AddAnimator(R"({"states": [{"name": "Flash", "length": 0, "frames": ["a.svg", "b.svg"]}]})");
  // The length must come out above zero because progress is divided by it; 0.1 s is then well past
  // the end, so the state holds at 1 on its last frame.
  EXPECT_GT(a->currentStateLength(), 0);
  Run(0.1f);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1);
  EXPECT_EQ(sprite->sprite, "b.svg");
}

TEST_F(AnimatorTest, CopiesPlayTheirOwnState) {
  Animator* a = AddAnimator(kUnit);
  a->Play("Die");
  GameObject* copy = world.Instantiate(*object);
  auto* b = copy->GetComponent<Animator>();
  // The source is in Die when it is copied, so the copy takes over the data but not the state
  // being played.
  EXPECT_EQ(b->currentStateName(), "Idle") << "a copy wakes in the default state";
  b->Play("AttackMelee");
  EXPECT_EQ(a->currentStateName(), "Die");
}

}  // namespace
