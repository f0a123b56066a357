/*
 * Tests the object pool, which hands out copies of a template through Spawn and takes them back
 * through Unspawn, at once or after a delay in game seconds. A pool is found by its template and
 * keeps waiting copies in inactiveList and those in play in activeList. The Probe on the template
 * counts callbacks, which shows when a copy really wakes. The manager is a component on a scene
 * object, so its pools end with the scene and Init has to be called again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "game/core/ObjectPoolManager.hpp"

using namespace engine;
using Vantor::ObjectPoolManager;

namespace {

constexpr float kFrame = 1.0f / 60;

// Counts its wake-ups, so that the test sees when a copy runs its callbacks.
class Probe : public Component {
  ENGINE_COMPONENT(Probe)
  int awakes = 0, enables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
};

struct ObjectPoolManagerTest : ::testing::Test {
  World world{PlatformServices()};
  // Owned by the fixture and not by the scene, so the template is still valid after
  // DestroySceneObjects. Being declared after world, it is destroyed before it.
  std::unique_ptr<GameObject> creep = GameObject::CreateTemplate("Creep");

  void SetUp() override {
    // Added before any copy is made, since copies take their components from the template.
    creep->AddComponent<Probe>();
    ObjectPoolManager::Init();
  }
  // Indexes without a check, so the -1 that GetPoolID gives for an unknown template must be ruled
  // out first.
  Vantor::Pool& pool(int id) { return ObjectPoolManager::instance->poolList[id]; }
  void RunSeconds(float seconds) { world.Run(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
};

TEST_F(ObjectPoolManagerTest, InitMakesOneManagerObject) {
  // SetUp has already called Init; a second call must keep the existing manager.
  ObjectPoolManager::Init();
  ASSERT_TRUE(ObjectPoolManager::instance);
  EXPECT_EQ(ObjectPoolManager::instance->gameObject()->name(), "ObjectPoolManager");
  EXPECT_EQ(world.FindObjectsOfType<ObjectPoolManager>().size(), 1u);
  EXPECT_EQ(ObjectPoolManager::GetOPMTransform(), &ObjectPoolManager::instance->transform());
}

TEST_F(ObjectPoolManagerTest, ANewTemplateGetsAPoolThatPreCreatesItsSize) {
  LogCapture log;
  // The -1 means no timed return, and 2 is the number of copies the new pool makes up front.
  GameObject* first = ObjectPoolManager::Spawn(creep.get(), -1, 2);
  EXPECT_TRUE(log.Contains("ObjectPoolManager: trying to spawn uninitiated object (Creep), creating new pool",
                           LogLevel::Warning));
  int id = ObjectPoolManager::GetPoolID(creep.get());
  ASSERT_EQ(id, 0);
  EXPECT_EQ(pool(id).inactiveList.size(), 1u);  // two made, one taken
  GameObject* second = ObjectPoolManager::Spawn(creep.get(), -1, 2);
  EXPECT_TRUE(pool(id).inactiveList.empty());
  GameObject* third = ObjectPoolManager::Spawn(creep.get(), -1, 2);  // none waiting: a new copy
  EXPECT_EQ(pool(id).activeList.size(), 3u);
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  for (GameObject* copy : {first, second, third}) {
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->parent(), nullptr);
    // Awake has run once in each copy, whether it was made ahead or on demand.
    EXPECT_EQ(copy->GetComponent<Probe>()->awakes, 1);
  }
}

TEST_F(ObjectPoolManagerTest, WaitingCopiesHaveRunNoCallbacks) {
  int id = ObjectPoolManager::New(creep.get(), 2);
  ASSERT_EQ(pool(id).inactiveList.size(), 2u);
  for (auto& ref : pool(id).inactiveList) {
    EXPECT_FALSE(ref->activeSelf());
    // Waiting copies sit inactive below the manager's object and move to the top of the scene when
    // taken.
    EXPECT_EQ(ref->parent(), ObjectPoolManager::instance->gameObject());
    EXPECT_EQ(ref->GetComponent<Probe>()->awakes, 0);
  }
}

TEST_F(ObjectPoolManagerTest, AHandedBackCopyComesBackMovedTurnedAndActive) {
  GameObject* copy = ObjectPoolManager::Spawn(creep.get(), Vec3(1, 0, 1), Quaternion::identity, -1, 1);
  ObjectPoolManager::Unspawn(copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->parent(), ObjectPoolManager::instance->gameObject());
  Quat turn = Quaternion::Euler(0, 90, 0);
  GameObject* again = ObjectPoolManager::Spawn(creep.get(), Vec3(5, 0, -2), turn);
  ASSERT_EQ(again, copy);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->parent(), nullptr);
  EXPECT_NEAR(Vector::Distance(again->transform().position(), Vec3(5, 0, -2)), 0, 1e-5);
  EXPECT_NEAR(Quaternion::Angle(again->transform().rotation(), turn), 0, 1e-3);
  // OnEnable has run once for each of the two takes, so whatever a copy must reset between uses
  // belongs there.
  EXPECT_EQ(again->GetComponent<Probe>()->enables, 2);
}

TEST_F(ObjectPoolManagerTest, TimedReturnAfterGameSeconds) {
  GameObject* copy = ObjectPoolManager::Spawn(creep.get(), Vector::zero, Quaternion::identity, 1.5f);
  RunSeconds(1.4f);
  EXPECT_TRUE(copy->activeSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(copy->activeSelf());
  int id = ObjectPoolManager::GetPoolID(creep.get());
  EXPECT_TRUE(pool(id).IsWaiting(copy));
  EXPECT_FALSE(pool(id).IsActive(copy));
}

TEST_F(ObjectPoolManagerTest, TimedReturnOfAnEarlierTakeLeavesTheNextTakeInPlay) {
  GameObject* copy = ObjectPoolManager::Spawn(creep.get(), Vector::zero, Quaternion::identity, 1.0f, 1);
  RunSeconds(0.5f);
  ObjectPoolManager::Unspawn(copy);
  GameObject* again = ObjectPoolManager::Spawn(creep.get(), Vector::zero, Quaternion::identity, -1);
  ASSERT_EQ(again, copy);
  // The first take was due back at 1.0 second and this run ends at 1.5. A timed return must
  // therefore belong to one take and not to the object, or the copy would vanish from its second
  // user.
  RunSeconds(1.0f);  // the first take's return falls due now
  EXPECT_TRUE(again->activeSelf());
}

TEST_F(ObjectPoolManagerTest, DelayedUnspawn) {
  GameObject* copy = ObjectPoolManager::Spawn(creep.get());
  ObjectPoolManager::Unspawn(copy, 0.5f);
  RunSeconds(0.4f);
  EXPECT_TRUE(copy->activeSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(copy->activeSelf());
}

TEST_F(ObjectPoolManagerTest, HandingBackAnObjectNoPoolMadeDestroysIt) {
  // A Ref empties when its object is destroyed, so it can still be asked after the step, when a
  // raw pointer would dangle.
  Ref<GameObject> stranger(world.CreateObject("Stranger"));
  ObjectPoolManager::Unspawn(stranger.get());
  world.Step(kFrame);
  EXPECT_FALSE(stranger);
}

TEST_F(ObjectPoolManagerTest, HandingBackTwiceNeverLeavesADestroyedCopyWaiting) {
  GameObject* copy = ObjectPoolManager::Spawn(creep.get());
  ObjectPoolManager::Unspawn(copy);
  ObjectPoolManager::Unspawn(copy);
  // Destruction takes effect with the frame, so a copy wrongly destroyed by the second call would
  // show only after this step.
  world.Step(kFrame);
  int id = ObjectPoolManager::GetPoolID(creep.get());
  ASSERT_EQ(pool(id).inactiveList.size(), 2u);
  for (auto& ref : pool(id).inactiveList) EXPECT_TRUE(ref);
  EXPECT_EQ(ObjectPoolManager::Spawn(creep.get())->name(), copy->name());
}

TEST_F(ObjectPoolManagerTest, CopyDestroyedBySomeoneElseIsNotTakenAgain) {
  int id = ObjectPoolManager::New(creep.get(), 1);
  GameObject* waiting = pool(id).inactiveList.front().get();
  Destroy(waiting);
  // Until the frame ends the destroyed copy's Ref is not yet empty, so Spawn must look for the
  // destroyed mark as well as for null.
  GameObject* taken = ObjectPoolManager::Spawn(creep.get());  // same frame: the destroyed copy still exists
  EXPECT_NE(taken, waiting);
  world.Step(kFrame);
  EXPECT_TRUE(taken->activeSelf());
}

TEST_F(ObjectPoolManagerTest, PreCreationStaysWithinCap) {
  int id = ObjectPoolManager::New(creep.get(), 2000);
  // A size beyond the cap is refused outright, not trimmed: the pool exists and keeps its id, but
  // holds nothing.
  EXPECT_EQ(pool(id).TotalCount(), 0);
  EXPECT_EQ(ObjectPoolManager::New(creep.get(), 3), id);
  EXPECT_EQ(pool(id).TotalCount(), 3);
  // The size is a total to reach, not a number to add: asking for 2 when 3 exist leaves 3, not 5.
  ObjectPoolManager::New(creep.get(), 2);  // already holds more
  EXPECT_EQ(pool(id).TotalCount(), 3);
}

TEST_F(ObjectPoolManagerTest, SpawnWithoutTemplate) {
  LogCapture log;
  // The cast chooses the GameObject overload, since a bare nullptr would fit the Transform one
  // too. The failure is logged at Debug level and answered with null, not thrown.
  EXPECT_EQ(ObjectPoolManager::Spawn(static_cast<const GameObject*>(nullptr)), nullptr);
  EXPECT_TRUE(log.Contains("NullReferenceException: obj unspecified", LogLevel::Debug));
  EXPECT_EQ(ObjectPoolManager::GetPoolID(static_cast<const GameObject*>(nullptr)), -1);
}

TEST_F(ObjectPoolManagerTest, TransformOverloadsActOnTheirObjects) {
  Transform* copy = ObjectPoolManager::Spawn(&creep->transform(), Vec3(2, 0, 0), Quaternion::identity);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ObjectPoolManager::GetPoolID(&creep->transform()), 0);
  ObjectPoolManager::Unspawn(copy);
  EXPECT_FALSE(copy->gameObject()->activeSelf());
}

TEST_F(ObjectPoolManagerTest, ANewSceneNeedsANewManager) {
  world.DestroySceneObjects();
  EXPECT_FALSE(ObjectPoolManager::instance);
  EXPECT_EQ(ObjectPoolManager::GetOPMTransform(), nullptr);
  ObjectPoolManager::Init();
  EXPECT_TRUE(ObjectPoolManager::instance);
  // Ids do not carry over: the template is unknown to the new manager until New or Spawn gives it
  // a pool.
  EXPECT_EQ(ObjectPoolManager::GetPoolID(creep.get()), -1);
}

}  // namespace
