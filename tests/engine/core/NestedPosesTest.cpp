// World poses of nested transforms: positions read without a matrix of their own agree with the matrix to the bit,
// and lazily computed matrices follow every kind of change above them, however many reads were skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/World.hpp"

using namespace engine;

namespace {

bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

class NestedPoses : public ::testing::Test {
 protected:
  World world;
  GameObject* Make(GameObject* parent = nullptr) {
    GameObject* object = world.CreateObject();
    if (parent) object->SetParent(parent, false);
    return object;
  }
};

TEST_F(NestedPoses, ChildPositionIsTheMatrixTranslationToTheBit) {
  struct Pose {
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
  };
  // Turned and unevenly scaled parents, and -0 coordinates, where a different order of sums would round apart.
  const std::vector<Pose> parents{{{0.1f, 0.2f, 0.3f}, {0, 0, 0}, {1, 1, 1}},
                                  {{1e6f, -3.3f, 7.77f}, {33, 71, -12}, {0.3f, 5, -2}},
                                  {{-0.0f, 0, -0.0f}, {0, 180, 0}, {-1, 1, 1}},
                                  {{12.5f, 0, -48.25f}, {90, 0, 45}, {1e-3f, 1e3f, 7}}};
  const std::vector<Vec3> locals{{0, 0, 0}, {-0.0f, 0.5f, -0.0f}, {1.1f, -2.2f, 3.3f}, {-1e5f, 1e-5f, 42}};
  for (const Pose& pose : parents) {
    GameObject* root = Make();
    root->transform().SetLocalPosition(pose.position);
    root->transform().SetLocalEulerAngles(pose.euler);
    root->transform().SetLocalScale(pose.scale);
    GameObject* middle = Make(root);
    middle->transform().SetLocalEulerAngles({10, 20, 30});
    middle->transform().SetLocalScale({2, 0.5f, 1});
    for (const Vec3& local : locals) {
      GameObject* leaf = Make(middle);
      leaf->transform().SetLocalPosition(local);
      const Vec3 read = leaf->transform().position();
      EXPECT_TRUE(SameBits(read, Vec3(leaf->transform().localToWorldMatrix()[3])))
          << "local " << local.x << " " << local.y << " " << local.z;
    }
  }
}

TEST_F(NestedPoses, MatricesFollowChangesAboveThemWithoutReadsBetween) {
  GameObject* root = Make();
  GameObject* child = Make(root);
  GameObject* grandchild = Make(child);
  grandchild->transform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(grandchild->transform().position(), Vec3(1, 0, 0));  // every matrix clean now
  // Several changes with no read between: the first marks the subtree, the others stop at the dirty root.
  root->transform().SetLocalPosition({10, 0, 0});
  root->transform().SetLocalScale({2, 2, 2});
  root->transform().SetLocalPosition({20, 0, 0});
  EXPECT_EQ(Vec3(grandchild->transform().localToWorldMatrix()[3]), Vec3(22, 0, 0));
  // A change in the middle reaches below it, while the root stays clean.
  child->transform().SetLocalPosition({0, 5, 0});
  EXPECT_EQ(grandchild->transform().position(), Vec3(22, 10, 0));
  // Moved under another parent: the pose follows the new one from then on.
  GameObject* other = Make();
  other->transform().SetLocalPosition({-100, 0, 0});
  EXPECT_EQ(grandchild->transform().position(), Vec3(22, 10, 0));
  child->SetParent(other, false);
  EXPECT_EQ(grandchild->transform().position(), Vec3(-100 + 1, 5, 0));
  other->transform().SetLocalPosition({-200, 0, 0});
  root->transform().SetLocalPosition({0, 0, 0});
  EXPECT_EQ(grandchild->transform().position(), Vec3(-200 + 1, 5, 0));
}

TEST_F(NestedPoses, SettingTheSameValueAgainKeepsTheSignOfZero) {
  // A write of the same value is no change, but -0 is a different value from 0.
  GameObject* root = Make();
  GameObject* child = Make(root);
  child->transform().SetLocalPosition({1, 1, 1});
  root->transform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(child->transform().position(), Vec3(1, 1, 1));
  root->transform().SetLocalScale({-1, 1, 1});
  EXPECT_EQ(child->transform().position(), Vec3(-1, 1, 1));
  root->transform().SetLocalScale({-1, 1, 1});
  EXPECT_EQ(child->transform().position(), Vec3(-1, 1, 1));
  root->transform().SetLocalPosition({-0.0f, 0, 0});
  EXPECT_TRUE(std::signbit(root->transform().position().x));
}

}  // namespace
