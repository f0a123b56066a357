/*
 * Routines are driven one frame at a time in a real World, and what they did is read back from a
 * log of "text@frame" entries. Starting a routine runs it to its first wait at once, in frame 0 if
 * no step has been taken; Step and Run then carry it on. Runner's Update writes to the same log,
 * so the order of entries shows where in the frame a routine resumed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "support/HeadlessWorld.hpp"

using namespace engine;

namespace {

using testsupport::kFrame;

// Runs routines and writes down what they did, frame by frame.
class Runner : public Component {
  ENGINE_COMPONENT(Runner)
  std::vector<std::string>* log = nullptr;
  // Needs log to be set, so the fixture does that before anything is started or stepped.
  void Note(const std::string& text) { log->push_back(text + "@" + std::to_string(Time::frameCount())); }

  // The name is taken by value because the routine outlives the call that made it; a reference to
  // the caller's temporary would dangle after the first wait. Started in frame 0 with count 2, it
  // logs 0 at frame 0, 1 at frame 1 and done at frame 2.
  Routine Frames(std::string name, int count) {
    for (int i = 0; i < count; ++i) {
      Note(name + std::to_string(i));
      co_await NextFrame{};
    }
    Note(name + "done");
  }
  Routine GameSeconds(std::string name, float seconds) {
    Note(name + "start");
    co_await WaitForSeconds{seconds};
    Note(name + "end");
  }
  Routine RealSeconds(std::string name, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    Note(name + "end");
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    Note("eof");
  }
  Routine Fixed() {
    co_await WaitForFixedUpdate{};
    Note("fixed");
  }
  Routine Parent() {
    Note("parent-start");
    // The child runs to its own first wait inside StartCoroutine, so its start is logged before
    // the parent begins to wait.
    co_await WaitForRoutine{StartCoroutine(GameSeconds("child", 0.05f))};
    Note("parent-end");
  }
  Routine DeactivateSelf() {
    co_await NextFrame{};
    gameObject()->SetActive(false);
    Note("after-deactivate");  // still runs: the routine ends at its next wait
    co_await NextFrame{};
    Note("never");
  }
  Routine Immediate() {
    Note("immediate");
    co_return;
  }
  bool logUpdates = true;
  // Frames count up from 0, so -1 matches none.
  int startFramesInUpdateAt = -1;  // the frame whose Update starts a Frames routine
  void Update() override {
    if (logUpdates) log->push_back("update@" + std::to_string(Time::frameCount()));
    if (Time::frameCount() == startFramesInUpdateAt) StartCoroutine(Frames("u", 1));
  }
};

// The runner keeps a pointer to the log member, so a Fixture must stay where it was built. With
// the fixed step equal to the frame, a step at normal time scale holds one fixed update.
struct Fixture {
  World world;
  std::vector<std::string> log;
  Runner* runner;
  Fixture() {
    world.clock().fixedDeltaTime = kFrame;
    runner = world.CreateObject("Runner")->AddComponent<Runner>();
    runner->log = &log;
  }
  // Matches the whole entry, frame number included. To show that something happened in no frame at
  // all, tests count entries by prefix instead.
  bool Has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
};

TEST(RoutineTest, RunsToFirstWaitInsideStartThenOncePerFrameAfterUpdate) {
  Fixture f;
  f.runner->StartCoroutine(f.runner->Frames("a", 2));
  f.world.Step(kFrame);
  f.world.Step(kFrame);
  EXPECT_EQ(f.log, (std::vector<std::string>{"a0@0", "update@1", "a1@1", "update@2", "adone@2"}));
}

TEST(RoutineTest, RoutinesResumeInTheOrderTheyBeganToWait) {
  Fixture f;
  // b starts before a, so an order by name would fail the test.
  f.runner->StartCoroutine(f.runner->Frames("b", 2));
  f.runner->StartCoroutine(f.runner->Frames("a", 2));
  std::vector<std::string> seen;
  // Drops the entries made at the start, leaving only the resumed pass.
  f.log.clear();
  f.world.Step(kFrame);
  EXPECT_EQ(f.log, (std::vector<std::string>{"update@1", "b1@1", "a1@1"}));
}

TEST(RoutineTest, GameTimeWaitsStandStillAtScaleZeroAndRunFasterWhenScaled) {
  Fixture f;
  f.runner->StartCoroutine(f.runner->GameSeconds("g", 1.0f));
  f.world.clock().timeScale = 0;
  f.world.Run(120, kFrame);
  EXPECT_FALSE(f.Has("gend@120"));
  EXPECT_EQ(std::count_if(f.log.begin(), f.log.end(), [](auto& s) { return s.rfind("gend", 0) == 0; }), 0);
  f.world.clock().timeScale = 2;
  f.world.Run(29, kFrame);  // 29 frames * 2 * 1/60 = 0.967 s
  EXPECT_EQ(std::count_if(f.log.begin(), f.log.end(), [](auto& s) { return s.rfind("gend", 0) == 0; }), 0);
  // The thirtieth frame brings game time to 30 * 2 / 60 = 1 s. Paused frames were still counted,
  // so the wake falls in frame 120 + 30 = 150.
  f.world.Run(1, kFrame);
  EXPECT_TRUE(f.Has("gend@150"));
}

TEST(RoutineTest, RealTimeWaitsRunWhilePaused) {
  Fixture f;
  f.world.clock().timeScale = 0;
  f.runner->StartCoroutine(f.runner->RealSeconds("r", 0.5f));
  f.world.Run(29, kFrame);
  EXPECT_FALSE(f.Has("rend@29"));
  f.world.Run(2, kFrame);
  // Half a second is 30 frames; one more is allowed for rounding in the summed time.
  EXPECT_TRUE(f.Has("rend@30") || f.Has("rend@31"));
}

TEST(RoutineTest, EndOfFrameAndFixedStepWaits) {
  Fixture f;
  // Started first yet expected last: the kind of wait sets the place in the frame, not the order
  // of starting.
  f.runner->StartCoroutine(f.runner->EndOfFrame());
  f.runner->StartCoroutine(f.runner->Fixed());
  f.world.Step(kFrame);
  // The fixed step comes before Update; the end of the frame after it.
  EXPECT_EQ(f.log, (std::vector<std::string>{"fixed@1", "update@1", "eof@1"}));
}

TEST(RoutineTest, WaitingForAnotherRoutineResumesThePassAfterItEnds) {
  Fixture f;
  f.runner->StartCoroutine(f.runner->Parent());
  EXPECT_TRUE(f.Has("parent-start@0"));
  EXPECT_TRUE(f.Has("childstart@0"));
  f.world.Run(3, kFrame);  // 0.05 s: the child ends in frame 3
  EXPECT_TRUE(f.Has("childend@3"));
  EXPECT_FALSE(f.Has("parent-end@3"));
  f.world.Step(kFrame);
  EXPECT_TRUE(f.Has("parent-end@4"));
}

TEST(RoutineTest, DeactivationStopsRoutinesForGood) {
  Fixture f;
  f.runner->StartCoroutine(f.runner->DeactivateSelf());
  f.runner->StartCoroutine(f.runner->GameSeconds("g", 0.1f));
  f.world.Step(kFrame);
  EXPECT_TRUE(f.Has("after-deactivate@1"));
  // Both routines are gone, including the one that was only waiting on time.
  EXPECT_EQ(f.world.scheduler().ActiveCount(), 0);
  f.runner->gameObject()->SetActive(true);
  // Thirty frames are 0.5 s, well past the 0.1 s wait, so a routine revived by reactivation would
  // have shown itself.
  f.world.Run(30, kFrame);
  EXPECT_FALSE(f.Has("never@2"));
  EXPECT_EQ(std::count_if(f.log.begin(), f.log.end(), [](auto& s) { return s.rfind("gend", 0) == 0; }), 0);
}

TEST(RoutineTest, DestroyingTheObjectStopsItsRoutinesAndStaleHandlesAreIgnored) {
  Fixture f;
  RoutineHandle handle = f.runner->StartCoroutine(f.runner->GameSeconds("g", 10.0f));
  EXPECT_TRUE(f.world.scheduler().IsRunning(handle));
  f.world.Destroy(f.runner->gameObject());
  // The checks below come after a step, so they do not require the routine to end inside Destroy
  // itself.
  f.world.Step(kFrame);
  EXPECT_FALSE(f.world.scheduler().IsRunning(handle));
  EXPECT_EQ(f.world.scheduler().ActiveCount(), 0);
  f.world.scheduler().Stop(handle);  // harmless
}

TEST(RoutineTest, StopCoroutineAndRoutinesThatFinishAtOnce) {
  Fixture f;
  RoutineHandle done = f.runner->StartCoroutine(f.runner->Immediate());
  // The routine ended inside StartCoroutine, so there is nothing left to refer to and the handle
  // is empty.
  EXPECT_FALSE(done);
  EXPECT_TRUE(f.Has("immediate@0"));
  RoutineHandle h = f.runner->StartCoroutine(f.runner->Frames("a", 5));
  f.runner->StopCoroutine(h);
  f.world.Run(3, kFrame);
  EXPECT_FALSE(f.Has("a1@1"));
}

TEST(RoutineTest, StartOnInactiveObjectIsRefused) {
  Fixture f;
  f.runner->gameObject()->SetActive(false);
  // Must exist before the start below, or the warning would go by uncaptured.
  LogCapture capture;
  RoutineHandle h = f.runner->StartCoroutine(f.runner->Frames("a", 1));
  EXPECT_FALSE(h);
  EXPECT_TRUE(capture.Contains("inactive", LogLevel::Warning));
  // The body did not run even to its first wait, or a0@0 would be here.
  EXPECT_TRUE(f.log.empty());
}

TEST(RoutineTest, AFrameWaitBegunInUpdateIsForTheNextFrame) {
  Fixture f;
  f.runner->startFramesInUpdateAt = 1;
  f.world.Step(kFrame);
  f.world.Step(kFrame);
  EXPECT_EQ(f.log, (std::vector<std::string>{"update@1", "u0@1", "update@2", "udone@2"}))
      << "the pass of the frame that began the wait must not resume it";
}

TEST(RoutineTest, ZeroSecondWaitResumesNextFrameNotInTheSamePass) {
  Fixture f;
  f.runner->StartCoroutine(f.runner->GameSeconds("z", 0.0f));
  // A zero wait still suspends: had the routine run straight on, the entry would be zend@0.
  f.world.Step(kFrame);
  EXPECT_TRUE(f.Has("zend@1"));
}

}  // namespace
