#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "game/core/Vantor.hpp"

using namespace engine;
using Hub = Vantor::Vantor;

namespace {

// A listener that writes down what it heard.
class Listener : public Component {
  ENGINE_COMPONENT(Listener)
  std::string tag;
  std::vector<std::string>* heard = nullptr;
  void OnLife(int value) { heard->push_back(tag + ":" + std::to_string(value)); }
};

struct EventTest : ::testing::Test {
  World world;
  std::vector<std::string> heard;

  void SetUp() override {
    Hub::onLifeE.Clear();
    Hub::onGameOverE.Clear();
  }
  void TearDown() override {
    Hub::onLifeE.Clear();
    Hub::onGameOverE.Clear();
  }
  Listener* MakeListener(const std::string& tag) {
    auto* listener = world.CreateObject(tag)->AddComponent<Listener>();
    listener->tag = tag;
    listener->heard = &heard;
    return listener;
  }
};

TEST_F(EventTest, RaiseWithoutSubscribersDoesNothing) {
  Hub::OnLife(-1);
  Hub::OnGameOver(true);
  EXPECT_EQ(Hub::onLifeE.Count(), 0);
}

TEST_F(EventTest, HandlersRunInSubscriptionOrderWithTheRaisedArguments) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  Hub::onLifeE.Subscribe(b, &Listener::OnLife);
  Hub::onLifeE.Subscribe(a, &Listener::OnLife);
  Hub::OnLife(-3);
  EXPECT_EQ(heard, (std::vector<std::string>{"b:-3", "a:-3"}));
}

TEST_F(EventTest, DestroyedSubscriberIsNeverCalled) {
  Listener* gone = MakeListener("gone");
  Listener* stays = MakeListener("stays");
  Hub::onLifeE.Subscribe(gone, &Listener::OnLife);
  // A lambda capturing the raw pointer: only the tie to its subscriber keeps it from running after the free.
  Hub::onLifeE.Subscribe(*gone, [gone](int v) { gone->heard->push_back("raw:" + std::to_string(v)); });
  Hub::onLifeE.Subscribe(stays, &Listener::OnLife);
  Destroy(gone->gameObject());
  world.Step(1.0f / 60);  // freed at the end of the frame, without unsubscribing
  Hub::OnLife(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"stays:2"}));
  EXPECT_EQ(Hub::onLifeE.Count(), 1);
}

TEST_F(EventTest, UnsubscribeByIdOrBySubscriber) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  Vantor::SubscriptionId first = Hub::onLifeE.Subscribe(a, &Listener::OnLife);
  Hub::onLifeE.Subscribe(*a, [&](int) { heard.push_back("a-lambda"); });
  Hub::onLifeE.Subscribe(b, &Listener::OnLife);
  Hub::onLifeE.Unsubscribe(first);
  Hub::OnLife(1);
  Hub::onLifeE.Unsubscribe(*a);
  Hub::onLifeE.Unsubscribe(*a);  // again: nothing left to remove
  Hub::onLifeE.Unsubscribe(Vantor::SubscriptionId{999999});
  Hub::OnLife(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a-lambda", "b:1", "b:2"}));
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  Listener* a = MakeListener("a");
  Listener* late = MakeListener("late");
  Listener* b = MakeListener("b");
  Vantor::SubscriptionId bId = 0;
  Hub::onLifeE.Subscribe(*a, [&](int v) {
    heard.push_back("a:" + std::to_string(v));
    if (v == 1) {
      Hub::onLifeE.Subscribe(late, &Listener::OnLife);  // joins later raises only
      Hub::onLifeE.Unsubscribe(bId);                     // still called in this raise
    }
  });
  bId = Hub::onLifeE.Subscribe(b, &Listener::OnLife);
  Hub::OnLife(1);
  Hub::OnLife(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "a:2", "late:2"}));
}

TEST_F(EventTest, RaiseInsideAHandlerNests) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  Hub::onLifeE.Subscribe(*a, [&](int v) {
    heard.push_back("life" + std::to_string(v));
    if (v == 0) Hub::OnGameOver(false);
    heard.push_back("life-end");
  });
  Hub::onGameOverE.Subscribe(*b, [&](bool won) {
    heard.push_back(won ? "won" : "lost");
    Hub::OnLife(5);  // a raise of the same event nests too
  });
  Hub::OnLife(0);
  EXPECT_EQ(heard, (std::vector<std::string>{"life0", "lost", "life5", "life-end", "life-end"}));
}

TEST_F(EventTest, SubscriberDestroyedDuringARaiseIsSkippedOnceFreed) {
  // A handler that tears the world's objects down at once (as a scene switch does) must not leave the rest of the
  // raise calling freed listeners.
  Listener* first = MakeListener("first");
  Listener* second = MakeListener("second");
  Hub::onLifeE.Subscribe(*first, [&](int) {
    heard.push_back("first");
    world.DestroySceneObjects();
  });
  Hub::onLifeE.Subscribe(second, &Listener::OnLife);
  Hub::OnLife(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

TEST_F(EventTest, UnsubscribeAllRemovesTheSubscriberFromEveryEvent) {
  Listener* a = MakeListener("a");
  Hub::onLifeE.Subscribe(a, &Listener::OnLife);
  Hub::onGameOverE.Subscribe(*a, [&](bool) { heard.push_back("over"); });
  Hub::UnsubscribeAll(*a);
  Hub::OnLife(1);
  Hub::OnGameOver(true);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
