#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "game/core/Vantor.hpp"

using namespace engine;
using Hub = Vantor::Vantor;

namespace {

class Listener : public Component {
  ENGINE_COMPONENT(Listener)
};

struct VantorEventsTest : ::testing::Test {
  World world;
  std::vector<std::string> heard;
  void SetUp() override { Hub::ClearAllEvents(); }
  void TearDown() override { Hub::ClearAllEvents(); }
};

TEST_F(VantorEventsTest, RaiseOperationsCallTheirEventsSubscribers) {
  Listener* a = world.CreateObject("a")->AddComponent<Listener>();
  Hub::onLifeE.Subscribe(*a, [&](int v) { heard.push_back("life " + std::to_string(v)); });
  Hub::onGameOverE.Subscribe(*a, [&](bool won) { heard.push_back(won ? "won" : "lost"); });
  Hub::OnLife(-1);
  Hub::OnGameOver(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"life -1", "won"}));
}

TEST_F(VantorEventsTest, UnsubscribeAllRemovesTheSubscriberFromEveryEvent) {
  Listener* a = world.CreateObject("a")->AddComponent<Listener>();
  Listener* b = world.CreateObject("b")->AddComponent<Listener>();
  Hub::onLifeE.Subscribe(*a, [&](int) { heard.push_back("a life"); });
  Hub::onGameOverE.Subscribe(*a, [&](bool) { heard.push_back("a over"); });
  Hub::onLifeE.Subscribe(*b, [&](int) { heard.push_back("b life"); });
  Hub::UnsubscribeAll(*a);
  Hub::OnLife(1);
  Hub::OnGameOver(true);
  EXPECT_EQ(heard, std::vector<std::string>{"b life"});
}

}  // namespace
