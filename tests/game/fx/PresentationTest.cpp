// The presentation components on a headless world stepped in fixed frames, with the shared generator seeded so
// that their random draws are known in advance.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/fx/BGStar.hpp"
#include "game/fx/CombineMesh.hpp"
#include "game/fx/DebugOutput.hpp"
#include "game/fx/Animate_Periodic.hpp"
#include "game/fx/Blink_MGMuzzle.hpp"
#include "game/fx/FindHelper.hpp"
#include "game/fx/Hover.hpp"
#include "game/fx/LaserFade.hpp"
#include "game/fx/RandomRotate.hpp"
#include "game/fx/SelfDeactivator.hpp"
#include "game/fx/Utility.hpp"
#include "support/HeadlessWorld.hpp"

using testsupport::kFrame;

namespace {

// Drives small visual and helper components and checks their effect after a known number of
// frames. Each test gets its own world and starts from the same seed, so its random draws repeat.
// Tests build objects through Make, step them with Frames or RunSeconds, and read the result back
// from the objects. Where a component depends on settings or neighbours when it wakes, the object
// is kept inactive until these are in place. Removals and first-frame work show up after a frame
// has run, which is why many checks follow a single Frames(1).
constexpr uint64_t kSeed = 424242;

class PresentationTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::Seed(kSeed); }
  void Frames(int n) { testsupport::Frames(world, n); }
  // The world owns the object, so the returned pointer must not be used once the object is
  // destroyed.
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = world.CreateObject(name);
    if (parent) object->SetParent(parent);
    return object;
  }

  engine::World world{engine::PlatformServices()};
};

TEST_F(PresentationTest, PeriodicAnimationWithOneNameAndAFixedDelayPlaysEveryDelayPlusItsLength) {
  engine::GameObject* prop = Make("Prop");
  // Inactive until its states, names and delays are filled in, so that the component starts with
  // complete settings.
  prop->SetActive(false);
  auto* animator = prop->AddComponent<engine::Animator>();
  animator->states = {{"Idle", 1, true, {}, {}}, {"Wave", 0.5f, false, {}, {}}};
  auto* periodic = prop->AddComponent<Animate_Periodic>();
  periodic->_animationActiveNames = {"Wave"};
  periodic->_animationIdleName = "Idle";
  // Equal bounds remove the random part, which leaves a 2 s wait before each 0.5 s Wave.
  periodic->_animationDelayMinMax = {2, 2};
  prop->SetActive(true);

  std::vector<float> starts;
  bool waving = false;
  const float begin = engine::Time::time();
  // Plays begin at 2, 4.5, 7 and 9.5 s; the next would come at 12, so stopping at 10.1 leaves
  // exactly four.
  while (engine::Time::time() - begin < 10.1f) {
    Frames(1);
    const bool now = animator->IsInState("Wave");
    if (now && !waving) starts.push_back(engine::Time::time() - begin);
    waving = now;
  }
  ASSERT_EQ(starts.size(), 4u);
  for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], 2 + 2.5f * i, 2 * kFrame) << "play " << i;
}

TEST_F(PresentationTest, RandomRotateTurnsAtSpeedsThreeToFiveAboutItsAxisOnly) {
  engine::GameObject* flag = Make("Flag");
  flag->SetActive(false);
  auto* rotate = flag->AddComponent<RandomRotate>();
  rotate->rotateAxis = _Axis::Z;
  flag->SetActive(true);
  std::set<float> speeds;
  // Five minutes of frames, long enough for the random speed to take each of its three values.
  for (int i = 0; i < 300 * 60; ++i) {
    Frames(1);
    if (rotate->rotateSpeed != 0) speeds.insert(rotate->rotateSpeed);
    const engine::Vec3 euler = engine::Quaternion::EulerAngles(rotate->targetRot);
    // An angle a hair below zero may read as 359.9999. Adding 1 before the modulo gives 0.9999,
    // and taking it off again gives -0.0001, which passes as zero.
    ASSERT_NEAR(std::fmod(euler.x + 1, 360.0f) - 1, 0, 1e-3f);
    ASSERT_NEAR(std::fmod(euler.y + 1, 360.0f) - 1, 0, 1e-3f);
  }
  EXPECT_EQ(speeds, (std::set<float>{3, 4, 5}));
}

TEST_F(PresentationTest, TheSameSeedGivesTheSameDraws) {
  auto hoverOffset = [this] {
    // Seeded inside the helper, so both calls draw from the same start although a second Bob joins
    // the world.
    engine::Random::Seed(kSeed);
    engine::GameObject* bob = Make("Bob");
    auto* hover = bob->AddComponent<Hover>();
    Frames(1);
    return hover->offset;
  };
  const float first = hoverOffset();
  EXPECT_EQ(hoverOffset(), first);
  // A separate generator with the same seed gives the same value, which shows that the offset is
  // the first draw taken, between -5 and 5.
  EXPECT_EQ(first, engine::RandomGenerator(kSeed).Range(-5.0f, 5.0f));
}

TEST_F(PresentationTest, FindNestedChildPrefersADirectChildThenEarlierSubtrees) {
  engine::GameObject* root = Make("Root");
  engine::GameObject* a = Make("A", root);
  // Lies two levels below A, while the other Target is a direct child of B. With no direct match
  // under the root, A's subtree is searched to its full depth before B's.
  engine::GameObject* deepInA = Make("Target", Make("A1", a));
  engine::GameObject* b = Make("B", root);
  Make("Target", b);
  EXPECT_EQ(FindHelper::FindNestedChild(root->transform(), "Target"), &deepInA->transform())
      << "a match inside the first child's subtree beats a direct child of the second";
  // Added last and still found first, so direct children are checked before any subtree.
  engine::GameObject* direct = Make("Target", root);
  EXPECT_EQ(FindHelper::FindNestedChild(root->transform(), "Target"), &direct->transform());
  EXPECT_EQ(FindHelper::FindNestedChild(root->transform(), "Nobody"), nullptr);
}

TEST_F(PresentationTest, WorldScaleMultipliesEveryParentsScale) {
  engine::GameObject* parent = Make("Parent");
  parent->transform().SetLocalScale({2, 3, 4});
  engine::GameObject* child = Make("Child", parent);
  child->transform().SetLocalScale({0.5f, 2, 1});
  // Component by component: 2 x 0.5 = 1, 3 x 2 = 6, 4 x 1 = 4.
  EXPECT_EQ(Utility::GetWorldScale(child->transform()), engine::Vec3(1, 6, 4));
}

TEST_F(PresentationTest, APooledEffectGoesBackToThePoolAfterItsDuration) {
  Make("Pool")->AddComponent<Vantor::ObjectPoolManager>();
  // This fixture has no level controller, so the pool is created and initialised by hand before
  // the first Spawn.
  Vantor::ObjectPoolManager::Init();
  auto source = engine::GameObject::CreateTemplate("Spark");
  source->AddComponent<SelfDeactivator>()->duration = 0.5f;
  // A pool of one, so that the next spawn can only be the same copy.
  engine::GameObject* spark = Vantor::ObjectPoolManager::Spawn(source.get(), -1, 1);
  ASSERT_NE(spark, nullptr);
  testsupport::RunSeconds(world, 0.45f);
  EXPECT_TRUE(spark->activeSelf());
  testsupport::RunSeconds(world, 0.1f);
  EXPECT_FALSE(spark->activeSelf());
  // Deactivated rather than destroyed; a destroyed copy could not be handed out again.
  EXPECT_FALSE(spark->destroyRequested());
  EXPECT_EQ(Vantor::ObjectPoolManager::Spawn(source.get(), -1, 1), spark) << "the same copy is reused";
}

TEST_F(PresentationTest, TheLaserFadesOutInAQuarterSecondAndItsTextureScrolls) {
  engine::GameObject* beam = Make("Beam");
  beam->SetActive(false);
  auto* line = beam->AddComponent<engine::LineRenderer>();
  beam->AddComponent<LaserFade>();
  beam->SetActive(true);
  EXPECT_FLOAT_EQ(line->material.GetColor("_TintColor").a, 0.5f);
  testsupport::RunSeconds(world, 0.125f);
  // Fading by fixed steps of 0.02 s: five or six of them so far.
  EXPECT_GT(line->material.GetColor("_TintColor").a, 0.2f);
  // The fade takes 0.5 off in 0.25 s, or 0.04 a step: five steps leave 0.30 and six leave 0.26,
  // both between the bounds.
  EXPECT_LT(line->material.GetColor("_TintColor").a, 0.35f);
  testsupport::RunSeconds(world, 0.15f);
  // By 0.275 s, 13 steps would take off 0.52, so an exact 0 shows that the alpha stops there and
  // does not turn negative.
  EXPECT_FLOAT_EQ(line->material.GetColor("_TintColor").a, 0);
  // The offset grows by 1 a second, checked with two frames of slack.
  EXPECT_NEAR(line->material.GetTextureOffset("_MainTex").x, 0.275f, 2 * kFrame);
}

TEST_F(PresentationTest, TheMuzzleFlickersEveryFiftiethOfASecondNearItsPoint) {
  engine::GameObject* muzzle = Make("Muzzle");
  muzzle->SetActive(false);
  auto* sprite = muzzle->AddComponent<engine::SpriteRenderer>();
  muzzle->AddComponent<Blink_MGMuzzle>();
  muzzle->SetActive(true);
  int toggles = 0;
  bool visible = sprite->enabled();
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // Compares neighbouring frames, so a change is counted once, in the frame where it shows.
    toggles += sprite->enabled() != visible ? 1 : 0;
    visible = sprite->enabled();
    const engine::Vec3 p = muzzle->transform().localPosition();
    // The jitter is at most 0.025 to either side of 0.5 along z and of 0 along x; the extra 1e-6
    // covers float rounding.
    ASSERT_NEAR(p.z, 0.5f, 0.025f + 1e-6f);
    ASSERT_NEAR(p.x, 0, 0.025f + 1e-6f);
  }
  // One toggle per wait of 0.05 s: three frames at 60 a second.
  EXPECT_NEAR(toggles, 20, 1);
}


TEST_F(PresentationTest, TheBackgroundFollowsWhicheverCameraIsMainAtEachSwitchAndOnlyWhileEnabled) {
  engine::GameObject* first = Make("First");
  first->SetTag("MainCamera");
  first->AddComponent<engine::Camera>();
  first->transform().SetPosition({0, 10, -10});
  engine::GameObject* second = Make("Second");
  second->AddComponent<engine::Camera>();
  second->transform().SetPosition({4, 2, 8});
  engine::GameObject* sky = Make("Sky");
  // Away from both cameras, so that a match with a camera's position can come just from the
  // switch.
  sky->transform().SetPosition({7, 7, 7});
  sky->AddComponent<BGStar>();
  Frames(1);
  EXPECT_EQ(sky->transform().parent(), nullptr) << "nothing moves before a switch";

  Vantor::Vantor::OnFPSSwitchCamera();
  EXPECT_EQ(sky->transform().parent(), &first->transform());
  EXPECT_EQ(sky->transform().position(), engine::Vec3(0, 10, -10));

  // The old tag is removed first, so a single camera is main when the event goes out.
  first->SetTag("Untagged");
  second->SetTag("MainCamera");
  Vantor::Vantor::OnFPSSwitchCamera();
  EXPECT_EQ(sky->transform().parent(), &second->transform()) << "the main camera of the moment, not the first one";
  EXPECT_EQ(sky->transform().localPosition(), engine::Vec3(0));

  sky->GetComponent<BGStar>()->SetEnabled(false);
  // With the tags swapped back, a background still listening would move to the first camera;
  // staying with the second proves that it ignored the event.
  first->SetTag("MainCamera");
  second->SetTag("Untagged");
  Vantor::Vantor::OnFPSSwitchCamera();
  EXPECT_EQ(sky->transform().parent(), &second->transform()) << "a disabled background no longer listens";
}

TEST_F(PresentationTest, DebugOutputRemovesItsObjectAtItsFirstFrameAndLogsWarnings) {
  // Must exist before the frame runs, or the removal message would be missed.
  engine::LogCapture log;
  engine::GameObject* leftover = Make("Leftover");
  leftover->AddComponent<DebugOutput>();
  // A Ref reads as null once its object is destroyed, while the raw pointer would be left
  // dangling.
  const engine::Ref<engine::GameObject> handle = leftover;
  Frames(1);
  EXPECT_TRUE(log.Contains("DebugOutput Destroyed - Forwarding"));
  EXPECT_EQ(handle.get(), nullptr) << "gone by the end of its first frame";

  DebugOutput::Log("a forwarded line");
  EXPECT_TRUE(log.Contains("a forwarded line", engine::LogLevel::Warning));
}

// Every vertex of `holder`'s mesh where it lies in the world.
std::vector<engine::Vec3> WorldVertices(const engine::MeshFilter& holder) {
  std::vector<engine::Vec3> out;
  // The mesh is read without a null check, so callers rule out an empty holder first.
  for (const engine::Vec3& v : holder.sharedMesh->vertices) out.push_back(holder.transform().TransformPoint(v));
  return out;
}

TEST_F(PresentationTest, CombineMeshMakesOneMeshThatStaysWhereItsPiecesWere) {
  engine::GameObject* group = Make("Rocks");
  group->transform().SetPosition({3, 0, -2});
  auto* ownRenderer = group->AddComponent<engine::MeshRenderer>();
  group->AddComponent<engine::MeshFilter>();  // the group's own holder carries no mesh

  struct Piece {
    const char* name;
    const char* primitive;
    engine::Vec3 local;
    const char* texture;
  };
  const Piece pieces[] = {{"A", "Quad", {1, 0, 0}, "art/a.svg"}, {"B", "Cube", {0, 0, 2}, "art/b.svg"}};
  std::vector<engine::Vec3> before;
  std::vector<engine::MeshRenderer*> sources;
  for (const Piece& piece : pieces) {
    engine::GameObject* object = Make(piece.name, group);
    object->transform().SetLocalPosition(piece.local);
    object->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Primitive(piece.primitive));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->material.texture = piece.texture;
    sources.push_back(renderer);
  }
  // A grandchild of the group, so meshes below the direct children must be gathered too.
  engine::GameObject* pebble = Make("Pebble", group->GetChild(0));
  pebble->transform().SetLocalPosition({0, 1, 0});
  pebble->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Primitive("Quad"));
  Make("Empty", group)->AddComponent<engine::MeshFilter>();  // a holder without a mesh adds nothing
  // Taken before the merge and in the order of the holders. The later comparison goes index by
  // index, so it also requires the combined mesh to keep that order.
  for (engine::MeshFilter* holder : group->GetComponentsInChildren<engine::MeshFilter>())
    if (holder->sharedMesh) {
      const std::vector<engine::Vec3> v = WorldVertices(*holder);
      before.insert(before.end(), v.begin(), v.end());
    }
  group->AddComponent<CombineMesh>();

  Frames(1);
  const engine::MeshFilter* combined = group->GetComponent<engine::MeshFilter>();
  ASSERT_NE(combined->sharedMesh, nullptr);
  EXPECT_EQ(combined->sharedMesh->triangleCount(), 2 * engine::Mesh::Primitive("Quad").triangleCount() +
                                                       engine::Mesh::Primitive("Cube").triangleCount());
  // The offset moves into the vertices: A sat at (3, 0, -2) + (1, 0, 0) = (4, 0, -2) and is still
  // drawn there with the group at the origin.
  EXPECT_EQ(group->transform().position(), engine::Vec3(0)) << "the group moved to the origin";
  const std::vector<engine::Vec3> after = WorldVertices(*combined);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 1e-4f) << i;
    EXPECT_NEAR(after[i].y, before[i].y, 1e-4f) << i;
    EXPECT_NEAR(after[i].z, before[i].z, 1e-4f) << i;
  }
  for (const engine::MeshRenderer* source : sources) EXPECT_FALSE(source->enabled()) << "each piece stops drawing";
  EXPECT_TRUE(ownRenderer->enabled());
  EXPECT_EQ(ownRenderer->material.texture, "art/a.svg") << "the first child's material";

  // A turned group is combined unturned and gets its turn back.
  engine::GameObject* turned = Make("Turned");
  turned->transform().SetLocalRotation(engine::Quaternion::Euler(0, 30, 0));
  Make("Piece", turned)->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Primitive("Quad"));
  const engine::Quat rotation = turned->transform().localRotation();
  turned->AddComponent<CombineMesh>();
  Frames(1);
  const engine::Quat turnedBack = turned->transform().localRotation();
  // A quaternion and its negative describe the same turn, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(turnedBack, rotation)), 1,
              1e-5f);
  EXPECT_EQ(turned->GetComponent<engine::MeshFilter>()->sharedMesh->triangleCount(),
            engine::Mesh::Primitive("Quad").triangleCount());
}

TEST_F(PresentationTest, UtilityOperationsReachEveryDescendantButNeverTheRoot) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&)> apply;
    std::function<bool(engine::GameObject&)> changed;
  };
  // Null when the component is missing, which is how the first case recognises a removed collider.
  auto collider = [](engine::GameObject& o) { return o.GetComponent<engine::BoxCollider>(); };
  auto renderer = [](engine::GameObject& o) { return o.GetComponent<engine::MeshRenderer>(); };
  const Case cases[] = {
      {"DestroyColliderRecursively", [](engine::GameObject& r) { Utility::DestroyColliderRecursively(r); },
       [&](engine::GameObject& o) { return collider(o) == nullptr; }},
      {"DisableColliderRecursively", [](engine::GameObject& r) { Utility::DisableColliderRecursively(r); },
       [&](engine::GameObject& o) { return !collider(o)->enabled(); }},
      {"SetMatRecursively", [](engine::GameObject& r) { Utility::SetMatRecursively(r, "Ghost"); },
       [&](engine::GameObject& o) { return renderer(o)->material.name == "Ghost"; }},
      {"SetMatColorRecursively",
       [](engine::GameObject& r) { Utility::SetMatColorRecursively(r, "_TintColor", engine::Color{1, 0, 0, 1}); },
       [&](engine::GameObject& o) { return renderer(o)->material.GetColor("_TintColor") == engine::Color{1, 0, 0, 1}; }},
      {"DisableAllChildRendererRecursively",
       [](engine::GameObject& r) { Utility::DisableAllChildRendererRecursively(r); },
       [&](engine::GameObject& o) { return !renderer(o)->enabled(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each operation gets a new tree, as a collider already destroyed or disabled would spoil the
    // next case.
    engine::GameObject* root = Make("Tower");
    engine::GameObject* child = Make("Base", root);
    engine::GameObject* hidden = Make("Flag", child);
    hidden->SetActive(false);  // an inactive descendant is reached too
    // The root gets the same components, so that its unchanged state is a real check.
    for (engine::GameObject* o : {root, child, hidden}) {
      o->AddComponent<engine::BoxCollider>();
      o->AddComponent<engine::MeshRenderer>();
    }
    c.apply(*root);
    Frames(1);  // removals happen at the end of the frame
    EXPECT_FALSE(c.changed(*root)) << "the root keeps its own";
    EXPECT_TRUE(c.changed(*child));
    EXPECT_TRUE(c.changed(*hidden));
    engine::Destroy(root);
    Frames(1);
  }
  engine::GameObject* root = Make("Built");
  engine::GameObject* child = Make("Roof", root);
  // The reverse case: both renderers start disabled, and afterwards the child's alone is on.
  for (engine::GameObject* o : {root, child}) o->AddComponent<engine::MeshRenderer>()->SetEnabled(false);
  Utility::EnbleAllChildRendererRecursively(*root);
  EXPECT_TRUE(renderer(*child)->enabled());
  EXPECT_FALSE(renderer(*root)->enabled()) << "the root's own stays as it was";
}

}  // namespace
