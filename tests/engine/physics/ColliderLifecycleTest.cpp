// Colliders joining and leaving the index: enabling, activation, moves since the last query, destruction,
// template copies, shape changes, and the physics world made after the colliders.
#include <nlohmann/json.hpp>

#include "PhysicsScene.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"

namespace physics_test {
namespace {

// Adds nothing to PhysicsScene but a suite name. Results of Near are compared as whole lists, so a
// wrong order fails just as a missing or extra collider does.
class ColliderLifecycle : public PhysicsScene {};

// Both spheres have the same place and size, so geometry cannot tell them apart and only creation
// order decides. Enabled again, the first must return to the front, not join at the end.
TEST_F(ColliderLifecycle, DisabledCollidersAreNotFoundAndComeBackInCreationOrder) {
  auto* first = Sphere(Vector::zero, 1);
  auto* second = Sphere(Vector::zero, 1);
  first->SetEnabled(false);
  EXPECT_EQ(Near(Vector::zero, 1), std::vector<Collider*>{second});
  Physics::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, second);
  first->SetEnabled(true);
  EXPECT_EQ(Near(Vector::zero, 1), (std::vector<Collider*>{first, second}));
  EXPECT_EQ(Physics::physicsWorld().colliders(), (std::vector<Collider*>{first, second}));
}

TEST_F(ColliderLifecycle, ManyLeavingAndReturningKeepCreationOrder) {
  // Leaving colliders leave holes that are closed later: the list, a brute-force scan borrowing it and the
  // queries must all keep creation order through runs of leaves from the front, the back and the middle.
  std::vector<SphereCollider*> all;
  for (int i = 0; i < 40; ++i) all.push_back(Sphere(Vector::zero, 1));
  // Made once and never refreshed: it borrows the physics world's list, so every later change to
  // that list must show through it.
  BruteForcePhysics brute(Physics::physicsWorld().colliders());
  // Works out the expected list from the enabled flags alone. The vector all was filled in
  // creation order, so no sorting is needed.
  auto enabledInOrder = [&] {
    std::vector<Collider*> expected;
    for (auto* c : all)
      if (c->enabled()) expected.push_back(c);
    return expected;
  };
  // No index appears twice, so 5 + 3 + 4 + 7 = 19 of the 40 spheres leave and 21 remain. The third
  // round is out of order, so that holes open on either side of earlier ones.
  const std::vector<std::vector<int>> rounds{{0, 1, 2, 3, 4}, {39, 38, 37}, {20, 10, 30, 15}, {5, 6, 7, 8, 9, 11, 12}};
  for (const auto& leaving : rounds) {
    for (int i : leaving) all[static_cast<size_t>(i)]->SetEnabled(false);
    std::vector<Collider*> bruteFound;
    // Runs before the index is queried in this round, so the scan meets the list as the disabling
    // left it.
    brute.OverlapSphere(Vector::zero, 1, Physics::AllLayers, bruteFound);
    EXPECT_EQ(bruteFound, enabledInOrder());
    EXPECT_EQ(Near(Vector::zero, 1), enabledInOrder());
    EXPECT_EQ(Physics::physicsWorld().colliders(), enabledInOrder());
  }
  // Enabled in an order unlike that of creation, so simply appending the returning colliders would
  // fail the checks below.
  for (int i : {30, 0, 39, 7}) all[static_cast<size_t>(i)]->SetEnabled(true);
  EXPECT_EQ(Physics::physicsWorld().colliders(), enabledInOrder());
  EXPECT_EQ(Near(Vector::zero, 1), enabledInOrder());
}

TEST_F(ColliderLifecycle, InactiveObjectsAndTheirChildrenAreNotFound) {
  GameObject* parent = Place(Vector::zero);
  auto* own = parent->AddComponent<SphereCollider>(1.0f);
  GameObject* child = world.CreateObject("child");
  child->SetParent(parent);
  auto* childs = child->AddComponent<BoxCollider>(Vec3(1));
  EXPECT_EQ(Near(Vector::zero, 1), (std::vector<Collider*>{own, childs}));
  // Only the parent is switched off. The child's own active flag and both enabled flags stay set,
  // yet neither collider may be found.
  parent->SetActive(false);
  EXPECT_TRUE(Near(Vector::zero, 1).empty());
  EXPECT_FALSE(Physics::CheckSphere(Vector::zero, 5));
  // Enabling a collider on an inactive object does not bring it in.
  childs->SetEnabled(false);
  childs->SetEnabled(true);
  EXPECT_TRUE(Near(Vector::zero, 1).empty());
  parent->SetActive(true);
  EXPECT_EQ(Near(Vector::zero, 1), (std::vector<Collider*>{own, childs}));
  // Deactivation works downwards only: the parent's own collider stays.
  child->SetActive(false);
  EXPECT_EQ(Near(Vector::zero, 1), std::vector<Collider*>{own});
}

TEST_F(ColliderLifecycle, MovedSinceTheLastQueryIsFoundAtTheNewPlace) {
  auto* sphere = Sphere(Vector::zero, 0.5f);
  EXPECT_EQ(Near(Vector::zero, 0.1f), std::vector<Collider*>{sphere});
  sphere->transform().SetPosition({40, 0, -70});  // many cells away
  EXPECT_TRUE(Near(Vector::zero, 0.1f).empty());
  EXPECT_EQ(Near({40, 0, -70}, 0.1f), std::vector<Collider*>{sphere});
  // Several moves between two queries: only the last place counts.
  sphere->transform().SetPosition({1, 0, 1});
  sphere->transform().SetPosition({2, 0, 2});
  sphere->transform().Translate({0.5f, 0, 0});
  EXPECT_TRUE(Near({1, 0, 1}, 0.1f).empty());
  EXPECT_EQ(Near({2.5f, 0, 2}, 0.1f), std::vector<Collider*>{sphere});
  // Turns and scale count as moves too.
  sphere->transform().SetLocalScale({4, 4, 4});
  EXPECT_EQ(Near({4.4f, 0, 2}, 0.1f), std::vector<Collider*>{sphere});
}

TEST_F(ColliderLifecycle, SmallStepsAreFollowedExactly) {
  // The index may keep a step or two of slack around a collider; what the queries answer must still be exact at
  // every step, while it walks across cell borders and past the slack.
  auto* sphere = Sphere({-20, 0, 3}, 0.5f);
  auto* box = Box({-30, 0, -20}, {1, 1, 1}, {0, 30, 0});  // on a path of its own
  Physics::RaycastHit hit;
  for (int step = 0; step < 400; ++step) {
    const float along = -20 + step * 0.1f;
    sphere->transform().SetPosition({along, 0, 3});
    box->transform().SetPosition({-30, 0, along});
    // The sphere ends at along + 0.5 and this query begins at along + 0.499, an overlap of only
    // 0.001. The next one begins at along + 0.51 and must miss, so slack in the index must not
    // leak into the answers.
    EXPECT_EQ(Near({along + 0.51f, 0, 3}, 0.011f), std::vector<Collider*>{sphere}) << "step " << step;
    EXPECT_TRUE(Near({along + 0.52f, 0, 3}, 0.01f).empty()) << "step " << step;
    EXPECT_EQ(Near({-30, 0, along}, 0.1f), std::vector<Collider*>{box}) << "step " << step;
    ASSERT_TRUE(Physics::Raycast(Ray({along, 10, 3}, Vector::down), hit)) << "step " << step;
    EXPECT_EQ(hit.collider, sphere);
    // From height 10 straight down to the top of a sphere of radius 0.5 is 9.5. The ray below, 0.6
    // to the side, passes outside that radius.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Ray({along + 0.6f, 10, 3}, Vector::down), hit)) << "step " << step;
  }
}

TEST_F(ColliderLifecycle, ChildrenFollowAMovingParent) {
  GameObject* parent = Place(Vector::zero);
  GameObject* child = world.CreateObject("child");
  child->SetParent(parent);
  child->transform().SetLocalPosition({1, 0, 0});
  auto* sphere = child->AddComponent<SphereCollider>(0.25f);
  EXPECT_EQ(Near({1, 0, 0}, 0.01f), std::vector<Collider*>{sphere});
  // The child's local position is untouched; its world place becomes 100 + 1 = 101 through the
  // parent alone.
  parent->transform().SetPosition({100, 0, 0});
  EXPECT_EQ(Near({101, 0, 0}, 0.01f), std::vector<Collider*>{sphere});
  parent->transform().SetEulerAngles({0, -90, 0});  // local +x now points to world +z
  EXPECT_EQ(Near({100, 0, 1}, 0.01f), std::vector<Collider*>{sphere});
  EXPECT_TRUE(Near({101, 0, 0}, 0.01f).empty());
}

TEST_F(ColliderLifecycle, ReparentingMovesTheCollider) {
  GameObject* far = Place({500, 0, 0});
  auto* sphere = Sphere(Vector::zero, 0.25f);
  // With false the local position is kept, so the sphere's (0, 0, 0) now means the new parent's
  // place at x = 500.
  sphere->gameObject()->SetParent(far, false);
  EXPECT_EQ(Near({500, 0, 0}, 0.01f), std::vector<Collider*>{sphere});
  EXPECT_TRUE(Near(Vector::zero, 0.01f).empty());
}

TEST_F(ColliderLifecycle, DeepCollidersFollowTheAncestorsTheyHaveNow) {
  // Only moved objects are noted; the index finds the colliders under them, also after a move between parents.
  GameObject* oldRoot = Place(Vector::zero);
  GameObject* newRoot = Place({100, 0, 0});
  GameObject* middle = world.CreateObject("middle");
  middle->SetParent(oldRoot, false);
  GameObject* holder = world.CreateObject("holder");
  holder->SetParent(middle, false);
  auto* deep = holder->AddComponent<SphereCollider>(0.5f);
  oldRoot->transform().SetPosition({0, 0, 30});
  EXPECT_EQ(Near({0, 0, 30}, 0.1f), std::vector<Collider*>{deep});
  middle->SetParent(newRoot, false);
  EXPECT_EQ(Near({100, 0, 0}, 0.1f), std::vector<Collider*>{deep});
  // Both roots move before the next query. Only the new one may carry the collider; following the
  // old one would put it at z = -30.
  oldRoot->transform().SetPosition({0, 0, -30});  // no longer above it
  newRoot->transform().SetPosition({100, 0, 50});
  EXPECT_EQ(Near({100, 0, 50}, 0.1f), std::vector<Collider*>{deep});
  EXPECT_TRUE(Near({0, 0, -30}, 1).empty());
  // Disabled, it is no longer followed; enabled again, it is found where it is by then.
  deep->SetEnabled(false);
  // Moved once while the collider is disabled and once after it returns, with no query between.
  // The answer must be the last place, z = 90, whichever moves were noted.
  newRoot->transform().SetPosition({100, 0, 70});
  deep->SetEnabled(true);
  newRoot->transform().SetPosition({100, 0, 90});
  EXPECT_EQ(Near({100, 0, 90}, 0.1f), std::vector<Collider*>{deep});
  // Leaving and returning must balance: the count is 1 again, not 2, and the old root gave up its
  // share when middle moved away.
  EXPECT_EQ(newRoot->transform().watchedInSubtree(), 1);
  EXPECT_EQ(oldRoot->transform().watchedInSubtree(), 0);
}

TEST_F(ColliderLifecycle, DestroyedObjectsLeaveAtTheEndOfTheFrame) {
  auto* doomed = Sphere(Vector::zero, 1);
  auto* kept = Sphere(Vector::zero, 1);
  world.Destroy(doomed->gameObject());
  // Still in the world until the frame's deferred destruction.
  EXPECT_EQ(Near(Vector::zero, 1), (std::vector<Collider*>{doomed, kept}));
  world.Step(1.0f / 60);
  // The step has carried out the destruction, so both the query and the physics world's own list
  // must have dropped the pointer.
  EXPECT_EQ(Near(Vector::zero, 1), std::vector<Collider*>{kept});
  EXPECT_EQ(Physics::physicsWorld().colliders(), std::vector<Collider*>{kept});
}

TEST_F(ColliderLifecycle, DestroyedColliderComponentLeaves) {
  auto* sphere = Sphere(Vector::zero, 1);
  GameObject* object = sphere->gameObject();
  auto* box = object->AddComponent<BoxCollider>(Vec3(1));
  // Destroys only this component. The object lives on with its box, which must remain registered.
  world.Destroy(sphere);
  world.Step(1.0f / 60);
  EXPECT_EQ(Near(Vector::zero, 1), std::vector<Collider*>{box});
  object->transform().SetPosition({30, 0, 0});  // the object's remaining collider still follows it
  EXPECT_EQ(Near({30, 0, 0}, 0.1f), std::vector<Collider*>{box});
}

TEST_F(ColliderLifecycle, MovedThenDestroyedInOneFrame) {
  auto* sphere = Sphere(Vector::zero, 1);
  // This query gets the sphere indexed at the origin first, so that the move below is a change
  // still waiting when the object is destroyed.
  EXPECT_EQ(Near(Vector::zero, 1).size(), 1u);
  sphere->transform().SetPosition({5, 0, 0});
  world.Destroy(sphere->gameObject());
  world.Step(1.0f / 60);
  // The slot of the freed object may be reused: a newcomer must not inherit the old move.
  auto* next = Sphere({-5, 0, 0}, 1);
  EXPECT_EQ(Near({-5, 0, 0}, 0.1f), std::vector<Collider*>{next});
  EXPECT_TRUE(Near({5, 0, 0}, 0.1f).empty());
}

TEST_F(ColliderLifecycle, WorldTearDownWithColliders) {
  // The world frees its objects while the physics world is still there; neither may touch the other afterwards.
  auto* sphere = Sphere(Vector::zero, 1);
  EXPECT_EQ(Near(Vector::zero, 1).size(), 1u);
  // No query follows, so this move is still waiting when the fixture is torn down. The test has no
  // assertion for that; it passes by getting through the teardown.
  sphere->transform().SetPosition({1, 0, 0});
}

TEST_F(ColliderLifecycle, ShapeChangesAreSeen) {
  auto* sphere = Sphere(Vector::zero, 1);
  auto* box = Box({50, 0, 0}, {1, 1, 1});
  auto* capsule = Capsule({100, 0, 0}, 0.5f, 2);
  EXPECT_TRUE(Near({3, 0, 0}, 0.1f).empty());
  sphere->SetRadius(3);
  EXPECT_EQ(Near({3, 0, 0}, 0.1f), std::vector<Collider*>{sphere});
  // The centre is an offset from the object at the origin, so the sphere now spans -20 ± 3 and its
  // near side is at -17.
  sphere->SetCenter({-20, 0, 0});
  EXPECT_EQ(Near({-17, 0, 0}, 0.1f), std::vector<Collider*>{sphere});
  // Half of 40 is 20, so the box at x = 50 reaches 70 and covers the query at 69.
  box->SetSize({40, 1, 1});  // now wide enough for a coarser grid
  EXPECT_EQ(Near({69, 0, 0}, 0.1f), std::vector<Collider*>{box});
  // The height includes the round ends: 10 gives a reach of 5 from the middle, just past 4.9.
  // Direction 0 then turns that same reach along x, to 105.
  capsule->SetHeight(10);
  EXPECT_EQ(Near({100, 4.9f, 0}, 0.1f), std::vector<Collider*>{capsule});
  capsule->SetDirection(0);
  EXPECT_EQ(Near({104.9f, 0, 0}, 0.1f), std::vector<Collider*>{capsule});
  LogCapture log;
  // Directions are 0, 1 and 2. Anything else is logged and leaves the current one in place.
  capsule->SetDirection(3);
  EXPECT_EQ(capsule->direction(), 0);
  EXPECT_TRUE(log.Contains("direction", LogLevel::Error));
}

TEST_F(ColliderLifecycle, LoadedFieldsUpdateARegisteredCollider) {
  auto* sphere = Sphere(Vector::zero, 1);
  std::vector<FieldError> errors;
  const nlohmann::json fields = {{"radius", 4}, {"center", {0, 0, 10}}};
  Fields load = Fields::ForLoad(fields, "/components/0", errors, {});
  // The sphere is already registered, so loading must refresh the index too, not just the fields.
  // It then reaches z = 10 + 4 = 14, past the query at 13.9.
  sphere->Reflect(load);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Near({0, 0, 13.9f}, 0.1f), std::vector<Collider*>{sphere});

  auto* capsule = Capsule({50, 0, 0}, 1, 4);
  const nlohmann::json badFields = {{"direction", 7}};
  Fields bad = Fields::ForLoad(badFields, "/components/1", errors, {});
  // A bad value is reported through the errors list, under the component's path plus the field
  // name, and the capsule keeps its direction of 1. The list was empty until now, so the single
  // entry comes from this load.
  capsule->Reflect(bad);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].pointer, "/components/1/direction");
  EXPECT_EQ(capsule->direction(), 1);
}

TEST_F(ColliderLifecycle, TemplatesAreNeverFoundTheirCopiesAre) {
  auto prefab = GameObject::CreateTemplate("creep");
  // Layer 31 is the highest, the top bit of the mask; the unsigned 1u in the query below keeps
  // that shift well defined.
  prefab->SetLayer(31);
  prefab->AddComponent<SphereCollider>(0.5f);
  EXPECT_TRUE(Near(Vector::zero, 1).empty());
  GameObject* a = world.Instantiate(*prefab, Vec3(10, 0, 0), Quaternion::identity);
  GameObject* b = world.Instantiate(*prefab, Vec3(-10, 0, 0), Quaternion::identity);
  EXPECT_EQ(Near({10, 0, 0}, 0.1f, 1u << 31), std::vector<Collider*>{a->GetComponent<Collider>()});
  // A radius of 20 covers both copies at x = ±10 as well as the origin, so a template that had
  // slipped in would show up as a third entry.
  EXPECT_EQ(Near(Vector::zero, 20), (std::vector<Collider*>{a->GetComponent<Collider>(), b->GetComponent<Collider>()}));
}

TEST_F(ColliderLifecycle, PhysicsExistsWithTheWorldAndFollowsEnablingAndActivation) {
  ASSERT_NE(world.GetService<PhysicsWorld>(), nullptr) << "made with the world, before any collider";
  auto* on = Sphere(Vector::zero, 1);
  auto* off = Sphere(Vector::zero, 1);
  off->SetEnabled(false);
  GameObject* hidden = Place(Vector::zero);
  // Added while the object is still active, so the deactivation has to take out a collider that
  // was already there.
  hidden->AddComponent<SphereCollider>(1.0f);
  hidden->SetActive(false);
  on->transform().SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Near(Vector::zero, 1), std::vector<Collider*>{on});
  off->SetEnabled(true);
  hidden->SetActive(true);
  EXPECT_EQ(Near(Vector::zero, 1).size(), 3u);
}

TEST_F(ColliderLifecycle, CellSizeCanChangeWithCollidersInPlace) {
  auto* a = Sphere({3, 0, 3}, 0.5f);
  auto* b = Box({-40, 0, 7}, {30, 2, 2});
  PhysicsWorld& physics = Physics::physicsWorld();
  LogCapture log;
  // A size that is not positive is refused with an error, and the physics world stays usable.
  physics.SetCellSize(-1);
  EXPECT_TRUE(log.Contains("cell size", LogLevel::Error));
  // The colliders must still be found under the new size. The box is 30 wide, so it ends at -40 +
  // 15 = -25 and covers the query at -26.
  physics.SetCellSize(2.5f);
  EXPECT_EQ(physics.cellSize(), 2.5f);
  EXPECT_EQ(Near({3, 0, 3}, 0.5f), std::vector<Collider*>{a});
  EXPECT_EQ(Near({-26, 0, 7}, 0.5f), std::vector<Collider*>{b});
  // Now inside the box, so both are found, with the sphere first because it was made first.
  a->transform().SetPosition({-30, 0, 7});
  EXPECT_EQ(Near({-30, 0, 7}, 0.5f), (std::vector<Collider*>{a, b}));
}

TEST_F(ColliderLifecycle, IgnoreLayerCollisionIsRememberedBothWaysAndLeavesQueriesAlone) {
  auto* shot = Sphere(Vector::zero, 1, 28);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(28, 28));
  Physics::IgnoreLayerCollision(28, 28);
  // Set as (3, 9) and read as (9, 3), then cleared the other way round: a pair has no order.
  // Layers 3 and 28 were each used, but not together, so that pair stays off.
  Physics::IgnoreLayerCollision(3, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(28, 28));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 3));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 28));
  // Ignoring a layer pair does not filter queries, so the sphere on layer 28 is still found.
  EXPECT_EQ(Near(Vector::zero, 1, 1u << 28), std::vector<Collider*>{shot});
  Physics::IgnoreLayerCollision(9, 3, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 9));
  LogCapture log;
  // The last valid layer is 31. Setting an invalid pair logs an error; reading one just gives
  // false.
  Physics::IgnoreLayerCollision(32, 1);
  EXPECT_TRUE(log.Contains("0..31", LogLevel::Error));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 1));
}

TEST_F(ColliderLifecycle, QueriesEveryFrameWhileCollidersComeAndGo) {
  // A scan every frame while colliders are made, moved, disabled and destroyed: always exactly the live ones.
  for (int frame = 0; frame < 40; ++frame) {
    Sphere({static_cast<float>(frame % 7), 0, 0}, 1);
    // Taken before this frame's changes. It cannot be empty, because a sphere was made just above,
    // so front and back are valid to use.
    std::vector<Collider*> live = LiveColliders(world);
    if (frame % 3 == 0) world.Destroy(live.front()->gameObject());
    if (frame % 4 == 1 && live.size() > 2) live[live.size() / 2]->SetEnabled(false);
    // The last entry is the sphere made in this frame, so each one is shifted at most once and z
    // stays at 0 or 3.
    if (frame % 5 == 2) live.back()->transform().Translate({0, 0, 3});
    if (frame % 6 == 3) live[live.size() / 3]->gameObject()->SetActive(false);
    world.Step(1.0f / 60);
    // Centres lie at x = 0 to 6 and z = 0 or 3, at most about 6.7 from the origin, so a radius of
    // 10 takes in every live collider and the result must equal the full list.
    Physics::OverlapSphere(Vector::zero, 10, Physics::AllLayers, found);
    EXPECT_EQ(found, LiveColliders(world)) << "frame " << frame;
  }
}

}  // namespace
}  // namespace physics_test
