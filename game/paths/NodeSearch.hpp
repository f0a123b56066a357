#pragma once
// The best-first search with a distance estimate (A*) over one node grid, advanced in slices so that a long
// search spreads over frames. The open set is a fixed array of slots sized to the grid: a node goes into the
// oldest freed slot (or the next unused one), and the best node is the one a scan of the used slots from the first
// would keep: the least scoreF, the lowest slot winning a tie. The slots' scores sit in a tree of pairwise winners
// (LeastSlotTree), which answers that slot without reading every slot. Its buffers are kept between searches, so a search on
// a grid no larger than an earlier one allocates nothing.
//
// The grid's nodes carry the search's working state (scores, parent, listState); the PathFinder runs one search at
// a time and resets the nodes it reached after each (Reset). The grid is passed to every call and must be the one
// given to Begin.
#include <vector>

#include "engine/core/Math.hpp"
#include "game/paths/LeastSlotTree.hpp"
#include "game/paths/NodeTD.hpp"

namespace Vantor {

class NodeSearch {
 public:
  /// Prepares a search from node index startN to endN of `graph` (both valid indices). The grid must be reset.
  void Begin(std::vector<NodeTD>& graph, int startN, int endN);
  /// Runs until the search ends or, after the (scanNodeLimit + 1)th node chosen in this slice, stops for the next
  /// slice. True when the search has ended (found or not).
  bool Step(std::vector<NodeTD>& graph, int scanNodeLimit);
  /// The ended search reached its end node.
  bool found() const { return found_; }
  /// Fills `out` with the positions of the found course, start to end, both included; empty when none was found.
  void GetCourse(const std::vector<NodeTD>& graph, std::vector<engine::Vec3>& out) const;
  /// After a search on `graph`: every node it reached is Unassigned again and without parent, as
  /// PathFinder::ResetGraph leaves the whole grid, without walking the nodes it never reached.
  void Reset(std::vector<NodeTD>& graph);

 private:
  /// Closes node m and scores its linked neighbours as ways from m, aiming at `target`: an unassigned neighbour
  /// (blocked ones too) takes m as parent and, when walkable, is opened; an open one takes m when m offers a
  /// strictly cheaper way; closed ones stay.
  void Expand(NodeTD* nodes, int m, const engine::Vec3& target);
  void Open(NodeTD& n, int node);

  int endN_ = -1;
  int current_ = -1;
  bool found_ = false;
  bool ended_ = true;
  // The open array: the node in each slot (-1 when empty) and the slots' scoreF (infinity when empty), which
  // answers the best slot at once; slotOfNode_ finds a node's slot when its score drops.
  std::vector<int> slotNode_;
  LeastSlotTree openF_;
  std::vector<int> slotOfNode_;
  int highWater_ = 0;
  // Freed slots, oldest first, as a ring: at most one entry per slot is in it at a time.
  std::vector<int> freed_;
  int freedHead_ = 0;
  int freedCount_ = 0;
  // Nodes this search gave a state or a parent, each once: the start and every neighbour it scored.
  std::vector<int> touched_;
};

}  // namespace Vantor
