#pragma once
// One cell of a walkable platform's path-finding grid. Nodes refer to each other by their index in the grid (the
// platform's nodeGraph), so a grid can be copied and a node never points into freed memory.
#include <vector>

#include "engine/core/Math.hpp"
#include "game/paths/NodeLinks.hpp"

namespace Vantor {

/// The search state of a node.
enum class _ListStateTD : unsigned char { Unassigned = 0, Open = 1, Close = 2 };

// The fields a search reads and writes on every neighbour come first and fit in 32 bytes, and a node is aligned to
// a cache line: they share one line, which is most of what a search over a large grid waits for. The links follow
// in the node itself, so expanding a node reads its own two lines and nothing behind a pointer.
struct alignas(64) NodeTD {
  /// World position of the cell's centre, at the height of the ground found there.
  engine::Vec3 pos{0, 0, 0};
  /// Cost from the running search's start, the estimate to its end (3D distance) and their sum.
  float scoreG = 0;
  float scoreH = 0;
  float scoreF = 0;
  /// Index of the predecessor on the best known way from the running search's start; -1 for none.
  int parent = -1;
  _ListStateTD listState = _ListStateTD::Unassigned;
  /// False when an obstacle or a tower blocks the cell.
  bool walkable = true;
  /// Index of the node in its grid (row × columns + column).
  int ID = 0;
  /// Scratch value while this node offers its neighbours a cheaper way.
  float tempScoreG = 0;
  /// Indices of the linked neighbours, in link order; empty for a node blocked when the grid was laid.
  NodeLinks<int> neighbourNode;
  /// Cost of each link, same order: the horizontal distance between the two nodes.
  NodeLinks<float> neighbourCost;

  NodeTD() = default;
  /// A walkable node at `position` with index `id`.
  NodeTD(const engine::Vec3& position, int id) : pos(position), ID(id) {}

  /// Copies both lists (same length, at most NodeLinks::kCapacity) into neighbourNode and neighbourCost.
  void SetNeighbour(const std::vector<int>& nodes, const std::vector<float>& costs) {
    neighbourNode.assign(nodes);
    neighbourCost.assign(costs);
  }
  void UpdateScoreF() { scoreF = scoreG + scoreH; }
};

}  // namespace Vantor
