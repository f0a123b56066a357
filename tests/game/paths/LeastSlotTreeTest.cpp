// The slot tree against a plain scan of the slots, through random lowerings and emptyings: whole-number scores
// make ties common, the row's length is no power of two, and the slots in use climb past each size the tree
// grows to, so both the tie rule and the regrown winners are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/paths/LeastSlotTree.hpp"

using Vantor::LeastSlotTree;

namespace {

// The lowest slot with the least score, a later slot winning only when strictly smaller; -1 when all are empty.
int ScanBest(const std::vector<float>& slots) {
  int best = -1;
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] < engine::Mathf::Infinity && (best < 0 || slots[i] < slots[static_cast<size_t>(best)]))
      best = static_cast<int>(i);
  return best;
}

TEST(LeastSlotTree, NamesTheSlotAScanWouldKeep) {
  std::mt19937 random(17);
  LeastSlotTree tree;
  for (int count : {1, 2, 3, 37, 300}) {
    tree.Reset(count);
    std::vector<float> slots(static_cast<size_t>(count), engine::Mathf::Infinity);
    std::uniform_int_distribution<int> score(0, 9);
    int used = 0;  // slots fill from the first, as the open array's high-water mark rises
    for (int step = 0; step < 20 * count + 20; ++step) {
      int slot = std::uniform_int_distribution<int>(0, std::min(used, count - 1))(random);
      float& f = slots[static_cast<size_t>(slot)];
      if (f < engine::Mathf::Infinity && random() % 3 == 0) {
        f = engine::Mathf::Infinity;
        tree.Empty(slot);
      } else {
        float lower = std::min(f, static_cast<float>(score(random)));
        f = lower;
        tree.Lower(slot, lower);
        if (slot == used) ++used;
      }
      ASSERT_EQ(tree.Best(), ScanBest(slots)) << count << " slots, step " << step;
    }
  }
}

TEST(LeastSlotTree, AResetEmptiesEverySlot) {
  LeastSlotTree tree;
  tree.Reset(5);
  tree.Lower(4, 1);
  EXPECT_EQ(tree.Best(), 4);
  tree.Reset(5);
  EXPECT_EQ(tree.Best(), -1);
  tree.Lower(2, 3);
  EXPECT_EQ(tree.Best(), 2) << "slot 4's old score is gone";
}

}  // namespace
