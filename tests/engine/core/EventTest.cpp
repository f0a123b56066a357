#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// A listener that writes down what it heard.
class Listener : public Component {
  ENGINE_COMPONENT(Listener)
  std::string tag;
  std::vector<std::string>* heard = nullptr;
  void OnLife(int value) { heard->push_back(tag + ":" + std::to_string(value)); }
};

// Two events shaped like the hub's life and game-over events.
struct EventTest : ::testing::Test {
  World world;
  Event<int> onLifeE;
  Event<bool> onGameOverE;
  std::vector<std::string> heard;

  Listener* MakeListener(const std::string& tag) {
    auto* listener = world.CreateObject(tag)->AddComponent<Listener>();
    listener->tag = tag;
    listener->heard = &heard;
    return listener;
  }
};

TEST_F(EventTest, RaiseWithoutSubscribersDoesNothing) {
  onLifeE.Raise(-1);
  onGameOverE.Raise(true);
  EXPECT_EQ(onLifeE.Count(), 0);
}

TEST_F(EventTest, HandlersRunInSubscriptionOrderWithTheRaisedArguments) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  onLifeE.Subscribe(b, &Listener::OnLife);
  onLifeE.Subscribe(a, &Listener::OnLife);
  onLifeE.Raise(-3);
  EXPECT_EQ(heard, (std::vector<std::string>{"b:-3", "a:-3"}));
}

TEST_F(EventTest, DestroyedSubscriberIsNeverCalled) {
  Listener* gone = MakeListener("gone");
  Listener* stays = MakeListener("stays");
  onLifeE.Subscribe(gone, &Listener::OnLife);
  // A lambda capturing the raw pointer: only the tie to its subscriber keeps it from running after the free.
  onLifeE.Subscribe(*gone, [gone](int v) { gone->heard->push_back("raw:" + std::to_string(v)); });
  onLifeE.Subscribe(stays, &Listener::OnLife);
  Destroy(gone->gameObject());
  world.Step(1.0f / 60);  // freed at the end of the frame, without unsubscribing
  onLifeE.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"stays:2"}));
  EXPECT_EQ(onLifeE.Count(), 1);
}

TEST_F(EventTest, UnsubscribeByIdOrBySubscriber) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  SubscriptionId first = onLifeE.Subscribe(a, &Listener::OnLife);
  onLifeE.Subscribe(*a, [&](int) { heard.push_back("a-lambda"); });
  onLifeE.Subscribe(b, &Listener::OnLife);
  onLifeE.Unsubscribe(first);
  onLifeE.Raise(1);
  onLifeE.Unsubscribe(*a);
  onLifeE.Unsubscribe(*a);  // again: nothing left to remove
  onLifeE.Unsubscribe(SubscriptionId{999999});
  onLifeE.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a-lambda", "b:1", "b:2"}));
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  Listener* a = MakeListener("a");
  Listener* late = MakeListener("late");
  Listener* b = MakeListener("b");
  SubscriptionId bId = 0;
  onLifeE.Subscribe(*a, [&](int v) {
    heard.push_back("a:" + std::to_string(v));
    if (v == 1) {
      onLifeE.Subscribe(late, &Listener::OnLife);  // joins later raises only
      onLifeE.Unsubscribe(bId);                     // still called in this raise
    }
  });
  bId = onLifeE.Subscribe(b, &Listener::OnLife);
  onLifeE.Raise(1);
  onLifeE.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "a:2", "late:2"}));
}

TEST_F(EventTest, ANestedRaiseWalksTheListAsChangedBeforeItBegan) {
  // The outer raise keeps its own list; a raise nested after a change sees the change.
  Listener* a = MakeListener("a");
  Listener* late = MakeListener("late");
  Listener* b = MakeListener("b");
  SubscriptionId bId = 0;
  onLifeE.Subscribe(*a, [&](int v) {
    heard.push_back("a:" + std::to_string(v));
    if (v != 1) return;
    onLifeE.Subscribe(late, &Listener::OnLife);
    onLifeE.Unsubscribe(bId);
    onLifeE.Raise(2);
  });
  bId = onLifeE.Subscribe(b, &Listener::OnLife);
  onLifeE.Raise(1);
  onLifeE.Raise(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "a:2", "late:2", "b:1", "a:3", "late:3"}));
}

TEST_F(EventTest, RemovalsKeepTheOrderAndAStaleIdRemovesNothing) {
  // Removed entries' places are reused: order stays that of subscription, and an old id never names a new entry.
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  Listener* c = MakeListener("c");
  Listener* d = MakeListener("d");
  onLifeE.Subscribe(a, &Listener::OnLife);
  SubscriptionId bId = onLifeE.Subscribe(b, &Listener::OnLife);
  onLifeE.Subscribe(c, &Listener::OnLife);
  onLifeE.Unsubscribe(bId);
  onLifeE.Subscribe(d, &Listener::OnLife);
  onLifeE.Subscribe(b, &Listener::OnLife);
  onLifeE.Unsubscribe(bId);  // stale: the first subscription of b is gone
  onLifeE.Unsubscribe(*c);
  onLifeE.Raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "d:1", "b:1"}));
  EXPECT_EQ(onLifeE.Count(), 3);
}

TEST_F(EventTest, ANewObjectInAFreedSubscribersPlaceOwnsOnlyItsOwnHandlers) {
  // Registry slots are reused: a handler left by a freed subscriber must neither run for nor be removed with the
  // object that takes its place.
  Listener* gone = MakeListener("gone");
  Listener* stays = MakeListener("stays");
  onLifeE.Subscribe(gone, &Listener::OnLife);
  onLifeE.Subscribe(stays, &Listener::OnLife);
  Destroy(gone->gameObject());
  world.Step(1.0f / 60);
  Listener* next = MakeListener("next");
  onLifeE.Subscribe(next, &Listener::OnLife);
  onLifeE.Raise(1);
  onLifeE.Unsubscribe(*next);
  onLifeE.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"stays:1", "next:1", "stays:2"}));
  EXPECT_EQ(onLifeE.Count(), 1);
}

TEST_F(EventTest, ClearDuringARaiseLetsTheRaiseFinish) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  onLifeE.Subscribe(*a, [&](int v) {
    heard.push_back("a:" + std::to_string(v));
    onLifeE.Clear();
  });
  onLifeE.Subscribe(b, &Listener::OnLife);
  onLifeE.Raise(1);
  onLifeE.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1"}));
  EXPECT_EQ(onLifeE.Count(), 0);
}

TEST_F(EventTest, RaiseInsideAHandlerNests) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  onLifeE.Subscribe(*a, [&](int v) {
    heard.push_back("life" + std::to_string(v));
    if (v == 0) onGameOverE.Raise(false);
    heard.push_back("life-end");
  });
  onGameOverE.Subscribe(*b, [&](bool won) {
    heard.push_back(won ? "won" : "lost");
    onLifeE.Raise(5);  // a raise of the same event nests too
  });
  onLifeE.Raise(0);
  EXPECT_EQ(heard, (std::vector<std::string>{"life0", "lost", "life5", "life-end", "life-end"}));
}

TEST_F(EventTest, ACopyStartsWithNoHandlersAndLeavesTheOriginalAlone) {
  // Widgets hold events and are copied by Instantiate: a clone's listeners are whoever subscribes to the clone.
  Listener* a = MakeListener("a");
  onLifeE.Subscribe(a, &Listener::OnLife);
  Event<int> copy(onLifeE);
  EXPECT_EQ(copy.Count(), 0);
  copy.Raise(1);
  onLifeE.Raise(2);
  EXPECT_EQ(heard, std::vector<std::string>{"a:2"});
}

TEST_F(EventTest, SubscriberDestroyedDuringARaiseIsSkippedOnceFreed) {
  // A handler that tears the world's objects down at once (as a scene switch does) must not leave the rest of the
  // raise calling freed listeners.
  Listener* first = MakeListener("first");
  Listener* second = MakeListener("second");
  onLifeE.Subscribe(*first, [&](int) {
    heard.push_back("first");
    world.DestroySceneObjects();
  });
  onLifeE.Subscribe(second, &Listener::OnLife);
  onLifeE.Raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

}  // namespace
