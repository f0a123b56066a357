// The presentation components on a headless world stepped in fixed frames, with the shared generator seeded so
// that their random draws are known in advance.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/ObjectPoolManager.hpp"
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

constexpr uint64_t kSeed = 424242;

class PresentationTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::Seed(kSeed); }
  void Frames(int n) { testsupport::Frames(world, n); }
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = world.CreateObject(name);
    if (parent) object->SetParent(parent);
    return object;
  }

  engine::World world{engine::PlatformServices()};
};

TEST_F(PresentationTest, PeriodicAnimationWithOneNameAndAFixedDelayPlaysEveryDelayPlusItsLength) {
  engine::GameObject* prop = Make("Prop");
  prop->SetActive(false);
  auto* animator = prop->AddComponent<engine::Animator>();
  animator->states = {{"Idle", 1, true, {}, {}}, {"Wave", 0.5f, false, {}, {}}};
  auto* periodic = prop->AddComponent<Animate_Periodic>();
  periodic->_animationActiveNames = {"Wave"};
  periodic->_animationIdleName = "Idle";
  periodic->_animationDelayMinMax = {2, 2};
  prop->SetActive(true);

  std::vector<float> starts;
  bool waving = false;
  const float begin = engine::Time::time();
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
  for (int i = 0; i < 300 * 60; ++i) {
    Frames(1);
    if (rotate->rotateSpeed != 0) speeds.insert(rotate->rotateSpeed);
    const engine::Vec3 euler = engine::Quaternion::EulerAngles(rotate->targetRot);
    ASSERT_NEAR(std::fmod(euler.x + 1, 360.0f) - 1, 0, 1e-3f);
    ASSERT_NEAR(std::fmod(euler.y + 1, 360.0f) - 1, 0, 1e-3f);
  }
  EXPECT_EQ(speeds, (std::set<float>{3, 4, 5}));
}

TEST_F(PresentationTest, TheSameSeedGivesTheSameDraws) {
  auto hoverOffset = [this] {
    engine::Random::Seed(kSeed);
    engine::GameObject* bob = Make("Bob");
    auto* hover = bob->AddComponent<Hover>();
    Frames(1);
    return hover->offset;
  };
  const float first = hoverOffset();
  EXPECT_EQ(hoverOffset(), first);
  EXPECT_EQ(first, engine::RandomGenerator(kSeed).Range(-5.0f, 5.0f));
}

TEST_F(PresentationTest, FindNestedChildPrefersADirectChildThenEarlierSubtrees) {
  engine::GameObject* root = Make("Root");
  engine::GameObject* a = Make("A", root);
  engine::GameObject* deepInA = Make("Target", Make("A1", a));
  engine::GameObject* b = Make("B", root);
  Make("Target", b);
  EXPECT_EQ(FindHelper::FindNestedChild(root->transform(), "Target"), &deepInA->transform())
      << "a match inside the first child's subtree beats a direct child of the second";
  engine::GameObject* direct = Make("Target", root);
  EXPECT_EQ(FindHelper::FindNestedChild(root->transform(), "Target"), &direct->transform());
  EXPECT_EQ(FindHelper::FindNestedChild(root->transform(), "Nobody"), nullptr);
}

TEST_F(PresentationTest, WorldScaleMultipliesEveryParentsScale) {
  engine::GameObject* parent = Make("Parent");
  parent->transform().SetLocalScale({2, 3, 4});
  engine::GameObject* child = Make("Child", parent);
  child->transform().SetLocalScale({0.5f, 2, 1});
  EXPECT_EQ(Utility::GetWorldScale(child->transform()), engine::Vec3(1, 6, 4));
}

TEST_F(PresentationTest, APooledEffectGoesBackToThePoolAfterItsDuration) {
  Make("Pool")->AddComponent<Vantor::ObjectPoolManager>();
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
  EXPECT_LT(line->material.GetColor("_TintColor").a, 0.35f);
  testsupport::RunSeconds(world, 0.15f);
  EXPECT_FLOAT_EQ(line->material.GetColor("_TintColor").a, 0);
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
    toggles += sprite->enabled() != visible ? 1 : 0;
    visible = sprite->enabled();
    const engine::Vec3 p = muzzle->transform().localPosition();
    ASSERT_NEAR(p.z, 0.5f, 0.025f + 1e-6f);
    ASSERT_NEAR(p.x, 0, 0.025f + 1e-6f);
  }
  // One toggle per wait of 0.05 s: three frames at 60 a second.
  EXPECT_NEAR(toggles, 20, 1);
}

}  // namespace
