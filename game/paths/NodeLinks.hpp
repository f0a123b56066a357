#pragma once
// The links of one grid node, held inside the node: a grid cell has at most eight neighbours (four straight, four
// diagonal), so a fixed array of eight keeps a node's links next to its search fields instead of behind a pointer
// to memory of its own. Reads like a short std::vector.
#include <cassert>
#include <cstddef>
#include <vector>

namespace Vantor {

template <class T>
class NodeLinks {
 public:
  static constexpr size_t kCapacity = 8;
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  /// Copies `items`; a grid cell has at most kCapacity neighbours, so any beyond that are a caller's mistake and
  /// are left out.
  void assign(const std::vector<T>& items) {
    assert(items.size() <= kCapacity);
    count_ = items.size() < kCapacity ? static_cast<int>(items.size()) : static_cast<int>(kCapacity);
    for (int i = 0; i < count_; ++i) items_[i] = items[static_cast<size_t>(i)];
  }

  size_t size() const { return static_cast<size_t>(count_); }
  bool empty() const { return count_ == 0; }
  T* data() { return items_; }
  const T* data() const { return items_; }
  T* begin() { return items_; }
  T* end() { return items_ + count_; }
  const T* begin() const { return items_; }
  const T* end() const { return items_ + count_; }
  T& operator[](size_t i) { return items_[i]; }
  const T& operator[](size_t i) const { return items_[i]; }

  bool operator==(const std::vector<T>& other) const {
    if (other.size() != size()) return false;
    for (size_t i = 0; i < size(); ++i)
      if (!(items_[i] == other[i])) return false;
    return true;
  }

 private:
  T items_[kCapacity] = {};
  int count_ = 0;
};

}  // namespace Vantor
