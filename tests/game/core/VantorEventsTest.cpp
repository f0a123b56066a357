/*
 * Checks that raising a hub event reaches its subscribers and that they can be removed singly or
 * all at once. The events are static and the handlers write into the fixture, so the hub is
 * cleared around each test. The last test expands the hub's own event list, so an event added
 * there is covered without a change here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "game/core/Vantor.hpp"

using namespace engine;
using Hub = Vantor::Vantor;
// The argument types named by the hub's list of events.
using Vantor::Ability;
using Vantor::Perk;
using Vantor::Unit;
using Vantor::UnitCreep;
using Vantor::UnitTower;

namespace {

// Has no behaviour; it only gives a subscription an owner to be removed by.
class Listener : public Component {
  ENGINE_COMPONENT(Listener)
};

struct VantorEventsTest : ::testing::Test {
  World world;
  std::vector<std::string> heard;
  void SetUp() override { Hub::ClearAllEvents(); }
  // Must run before the fixture dies, as the handlers hold references to `heard`.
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

// Subscribes `subscriber` to every hub event, walking the same list the hub is declared from.
void SubscribeToEveryEvent(const Object& subscriber) {
// The trailing arguments are the event's parameter types and become the lambda's parameters: an
// event listed with int gets [](int) {}.
#define VANTOR_SUBSCRIBE(raise, event, ...) Hub::event.Subscribe(subscriber, [](__VA_ARGS__) {});
  VANTOR_HUB_EVENTS(VANTOR_SUBSCRIBE)
#undef VANTOR_SUBSCRIBE
}

// How many handlers each hub event has, in the list's order.
std::vector<int> HandlerCounts() {
  std::vector<int> counts;
#define VANTOR_COUNT(raise, event, ...) counts.push_back(Hub::event.Count());
  VANTOR_HUB_EVENTS(VANTOR_COUNT)
#undef VANTOR_COUNT
  return counts;
}

TEST_F(VantorEventsTest, UnsubscribeAllAndClearAllEventsReachEveryEventOfTheList) {
  Listener* a = world.CreateObject("a")->AddComponent<Listener>();
  Listener* b = world.CreateObject("b")->AddComponent<Listener>();
  SubscribeToEveryEvent(*a);
  SubscribeToEveryEvent(*b);
  // The size comes from the list itself, so no number needs updating when events are added.
  const size_t events = HandlerCounts().size();
  // One handler from each of the two listeners. An event named on two lines would be subscribed to
  // twice by each.
  EXPECT_EQ(HandlerCounts(), std::vector<int>(events, 2)) << "each line of the list is an event of its own";
  Hub::UnsubscribeAll(*a);
  EXPECT_EQ(HandlerCounts(), std::vector<int>(events, 1));
  Hub::ClearAllEvents();
  EXPECT_EQ(HandlerCounts(), std::vector<int>(events, 0));
}

}  // namespace
