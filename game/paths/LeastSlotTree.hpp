#pragma once
// The scores of a row of slots, kept so that the lowest slot holding the least score is known at once: the slot a
// scan from the first slot to the last would keep when a later slot replaces the best only with a strictly smaller
// score. A complete binary tree over the slots holds, at each inner entry, the winner of its two halves (the left,
// lower half winning a tie), so the root is the answer and a changed score replays only its own path to the root.
// An empty slot holds infinity and never wins. Its storage is kept between uses: resetting to a row no longer than
// an earlier one allocates nothing, and a row never grows past the length given to Reset.
#include <algorithm>
#include <vector>

#include "engine/core/Math.hpp"

namespace Vantor {

class LeastSlotTree {
 public:
  /// Slots 0 to `count` - 1, all empty. The tree starts small and doubles as higher slots are used, so that its
  /// height follows the slots in use rather than the slots there may be.
  void Reset(int count) {
    size_t most = 2;
    while (most < 2 * static_cast<size_t>(count)) most *= 2;
    tree_.reserve(most);
    leaves_ = 1;
    tree_.assign(2, Entry{engine::Mathf::Infinity, -1});
  }

  /// Lowers the score of `slot` to `f` (an empty slot holds infinity, so this also fills one). The new pair wins
  /// up its path as far as it beats each entry there; above that nothing changes.
  void Lower(int slot, float f) {
    while (slot >= leaves_) Grow();
    int at = leaves_ + slot;
    tree_[static_cast<size_t>(at)] = Entry{f, slot};
    for (at /= 2; at >= 1; at /= 2) {
      Entry& held = tree_[static_cast<size_t>(at)];
      bool wins = f < held.f || (f == held.f && slot < held.slot) || held.slot == slot;
      if (!wins) return;
      held = Entry{f, slot};
    }
  }

  /// Empties `slot`. Its old score may have won anywhere up its path, so the whole path is played again. Which half
  /// wins is as good as random, so the winner is picked by index rather than by a branch.
  void Empty(int slot) {
    Entry* tree = tree_.data();
    int at = leaves_ + slot;
    tree[at] = Entry{engine::Mathf::Infinity, slot};
    for (at /= 2; at >= 1; at /= 2) {
      int left = 2 * at;
      tree[at] = tree[left + (tree[left + 1].f < tree[left].f ? 1 : 0)];
    }
  }

  /// The lowest slot holding the least score; -1 when every slot is empty.
  int Best() const {
    const Entry& root = tree_[1];
    return root.f < engine::Mathf::Infinity ? root.slot : -1;
  }

 private:
  struct Entry {
    float f;
    int slot;
  };
  // Twice as many leaves: the old tree's leaves come first, empty ones after, and every winner is played again.
  void Grow() {
    int old = leaves_;
    leaves_ *= 2;
    tree_.resize(static_cast<size_t>(2 * leaves_), Entry{engine::Mathf::Infinity, -1});
    std::copy(tree_.begin() + old, tree_.begin() + 2 * old, tree_.begin() + leaves_);
    std::fill(tree_.begin() + leaves_ + old, tree_.end(), Entry{engine::Mathf::Infinity, -1});
    for (int at = leaves_ - 1; at >= 1; --at) {
      const Entry& left = tree_[static_cast<size_t>(2 * at)];
      const Entry& right = tree_[static_cast<size_t>(2 * at + 1)];
      tree_[static_cast<size_t>(at)] = right.f < left.f ? right : left;
    }
  }

  int leaves_ = 1;
  // Entry 1 is the root, entries i * 2 and i * 2 + 1 are the halves of entry i, and the leaves start at leaves_.
  std::vector<Entry> tree_ = std::vector<Entry>(2, Entry{engine::Mathf::Infinity, -1});
};

}  // namespace Vantor
