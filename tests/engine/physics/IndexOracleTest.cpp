// The index against the brute-force scan on a seeded random scene that keeps changing: objects move, turn and
// scale (alone and through parents), colliders are disabled and enabled, objects deactivated, destroyed and made.
// Every query kind must give exactly the same answer, in the same order, as testing every live collider.
#include <random>

#include "PhysicsScene.hpp"

namespace physics_test {
namespace {

class IndexOracle : public PhysicsScene {
 public:
  std::mt19937 random{20261222};
  std::vector<GameObject*> objects;  // may hold destroyed ones until pruned

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  Vec3 Spot() {
    // Mostly a 300 x 300 field, sometimes far out so that wrapped cells are shared.
    if (Pick(20) == 0) return {Uniform(-5000, 5000), Uniform(-50, 50), Uniform(-5000, 5000)};
    return {Uniform(-150, 150), Uniform(-3, 3), Uniform(-150, 150)};
  }
  Vec3 Turn() { return Pick(3) == 0 ? Vector::zero : Vec3(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)); }
  Vec3 Scale() {
    if (Pick(2) == 0) return Vector::one;
    return {Uniform(0.3f, 3) * (Pick(4) == 0 ? -1.0f : 1.0f), Uniform(0.3f, 3), Uniform(0.3f, 3)};
  }

  void AddCollider(GameObject* object) {
    switch (Pick(10)) {
      case 0: case 1: case 2: case 3:
        object->AddComponent<SphereCollider>(Uniform(0.1f, 2), Vec3(Uniform(-1, 1), 0, Uniform(-1, 1)));
        break;
      case 4: case 5: case 6:
        object->AddComponent<BoxCollider>(Vec3(Uniform(0.1f, 4), Uniform(0.1f, 4), Uniform(0.1f, 4)));
        break;
      case 7: case 8:
        object->AddComponent<CapsuleCollider>(Uniform(0.1f, 1.5f), Uniform(0.1f, 6), Pick(3));
        break;
      default:  // wide or tall: the coarser grids and the large list
        if (Pick(2) == 0)
          object->AddComponent<BoxCollider>(Vec3(Uniform(20, 400), Uniform(0.5f, 2), Uniform(10, 300)));
        else
          object->AddComponent<CapsuleCollider>(Uniform(0.5f, 3), Uniform(50, 3000), Pick(3));
        break;
    }
  }

  void MakeObject() {
    GameObject* object = Place(Spot(), Turn(), Scale(), Pick(6));
    if (!objects.empty() && Pick(5) == 0) {
      object->SetParent(objects[static_cast<size_t>(Pick(static_cast<int>(objects.size())))], Pick(2) == 0);
    }
    AddCollider(object);
    if (Pick(6) == 0) AddCollider(object);
    objects.push_back(object);
  }

  void Churn() {
    for (int i = 0; i < 60; ++i) {
      GameObject* object = objects[static_cast<size_t>(Pick(static_cast<int>(objects.size())))];
      Transform& t = object->transform();
      switch (Pick(12)) {
        case 0: case 1: case 2: case 3:
          t.Translate({Uniform(-1, 1), Uniform(-0.2f, 0.2f), Uniform(-1, 1)});  // a small step
          break;
        case 4: t.SetPosition(Spot()); break;
        case 5: t.SetEulerAngles(Turn()); break;
        case 6: t.SetLocalScale(Scale()); break;
        case 7: {
          auto colliders = object->GetComponents<Collider>();
          if (!colliders.empty()) colliders[0]->SetEnabled(!colliders[0]->enabled());
          break;
        }
        case 8: object->SetActive(!object->activeSelf()); break;
        case 9: object->SetLayer(Pick(6)); break;
        case 10: world.Destroy(object); break;
        default: MakeObject(); break;
      }
    }
  }

  void Prune() {
    std::vector<GameObject*> all = world.AllObjects();
    std::erase_if(objects, [&](GameObject* o) { return std::find(all.begin(), all.end(), o) == all.end(); });
  }

  uint32_t Mask() {
    switch (Pick(4)) {
      case 0: return Physics::AllLayers;
      case 1: return 1u << Pick(6);
      default: return static_cast<uint32_t>(random());
    }
  }

  static void ExpectSameHit(const Physics::RaycastHit& a, const Physics::RaycastHit& b) {
    EXPECT_EQ(a.collider, b.collider);
    EXPECT_EQ(a.distance, b.distance);
    EXPECT_EQ(a.point, b.point);
    EXPECT_EQ(a.normal, b.normal);
  }

  // Runs every query kind from random places against both and compares; returns how many results were seen so
  // the test can tell it did not compare empty answers only.
  size_t CompareQueries(int count) {
    PhysicsWorld& index = Physics::physicsWorld();
    index.SyncTransforms();
    // The oracle scans what the world itself says is live, not the physics world's own list.
    std::vector<Collider*> live = LiveColliders(world);
    EXPECT_EQ(index.colliders(), live);
    BruteForcePhysics brute(live);
    std::vector<Collider*> a, b;
    std::vector<Physics::RaycastHit> hitsA, hitsB;
    size_t seen = 0;
    for (int q = 0; q < count; ++q) {
      const Vec3 at = Spot();
      const uint32_t mask = Mask();
      const float r = Pick(10) == 0 ? Uniform(20, 200) : Uniform(0, 12);
      index.OverlapSphere(at, r, mask, a);
      brute.OverlapSphere(at, r, mask, b);
      EXPECT_EQ(a, b) << "sphere " << q;
      seen += a.size();

      const Vec3 half(Uniform(0, 10), Uniform(0, 10), Uniform(0, 10));
      const Quat turn = Quaternion::Euler(Turn());
      index.OverlapBox(at, half, turn, mask, a);
      brute.OverlapBox(at, half, turn, mask, b);
      EXPECT_EQ(a, b) << "box " << q;
      seen += a.size();

      const Vec3 other = at + Vec3(Uniform(-15, 15), Uniform(-5, 5), Uniform(-15, 15));
      index.OverlapCapsule(at, other, r * 0.5f, mask, a);
      brute.OverlapCapsule(at, other, r * 0.5f, mask, b);
      EXPECT_EQ(a, b) << "capsule " << q;
      EXPECT_EQ(index.CheckSphere(at, r, mask), brute.CheckSphere(at, r, mask)) << "check " << q;

      Vec3 direction = Pick(3) == 0 ? Vec3(Uniform(-0.05f, 0.05f), -1, Uniform(-0.05f, 0.05f))
                                    : Vec3(Uniform(-1, 1), Uniform(-0.3f, 0.3f), Uniform(-1, 1));
      const Ray ray(at + Vec3(0, Pick(3) == 0 ? 100.0f : 0.0f, 0), direction);
      const float length = Pick(2) == 0 ? Mathf::Infinity : Uniform(0, 400);
      Physics::RaycastHit hitA, hitB;
      bool gotA = index.Raycast(ray, hitA, length, mask), gotB = brute.Raycast(ray, hitB, length, mask);
      EXPECT_EQ(gotA, gotB) << "ray " << q;
      if (gotA && gotB) ExpectSameHit(hitA, hitB);
      seen += gotA;

      index.RaycastAll(ray, hitsA, length, mask);
      brute.RaycastAll(ray, hitsB, length, mask);
      EXPECT_EQ(hitsA.size(), hitsB.size()) << "all hits " << q;
      for (size_t i = 0; i < std::min(hitsA.size(), hitsB.size()); ++i) ExpectSameHit(hitsA[i], hitsB[i]);
      seen += hitsA.size();

      gotA = index.Linecast(at, other, hitA, mask);
      gotB = brute.Linecast(at, other, hitB, mask);
      EXPECT_EQ(gotA, gotB) << "line " << q;
      if (gotA && gotB) ExpectSameHit(hitA, hitB);
      if (::testing::Test::HasFailure()) return seen;
    }
    return seen;
  }
};

TEST_F(IndexOracle, SameAnswersAsBruteForceWhileTheSceneChanges) {
  for (int i = 0; i < 400; ++i) MakeObject();
  size_t seen = CompareQueries(100);
  for (int round = 0; round < 25 && !HasFailure(); ++round) {
    Churn();
    if (round % 3 == 0) {
      world.Step(1.0f / 60);  // frees the destroyed
      Prune();
    }
    if (round == 12) Physics::physicsWorld().SetCellSize(3.0f);
    seen += CompareQueries(60);
  }
  EXPECT_GT(seen, 5000u);
}

TEST_F(IndexOracle, CrowdedSmallCollidersAcrossManyCells) {
  // Dense small spheres stepping every round, as units do, with the queries a tower makes.
  std::vector<SphereCollider*> units;
  for (int i = 0; i < 2000; ++i) units.push_back(Sphere({Uniform(-100, 100), 0, Uniform(-100, 100)}, 0.5f, Pick(4)));
  PhysicsWorld& index = Physics::physicsWorld();
  BruteForcePhysics brute(index.colliders());
  std::vector<Collider*> a, b;
  for (int round = 0; round < 50; ++round) {
    for (auto* unit : units) unit->transform().Translate({Uniform(-0.3f, 0.3f), 0, Uniform(-0.3f, 0.3f)});
    for (int q = 0; q < 20; ++q) {
      Vec3 at(Uniform(-100, 100), 0, Uniform(-100, 100));
      uint32_t mask = Mask();
      index.OverlapSphere(at, 10, mask, a);
      brute.OverlapSphere(at, 10, mask, b);
      ASSERT_EQ(a, b) << "round " << round << " query " << q;
    }
  }
}

}  // namespace
}  // namespace physics_test
