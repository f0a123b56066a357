#include "game/paths/NodeSearch.hpp"

#include <cassert>

namespace Vantor {

void NodeSearch::Begin(std::vector<NodeTD>& graph, int startN, int endN) {
  size_t n = graph.size();
  assert(startN >= 0 && static_cast<size_t>(startN) < n && endN >= 0 && static_cast<size_t>(endN) < n);
  // assign() keeps the capacity, so a grid no larger than an earlier one allocates nothing here.
  slotNode_.assign(n, -1);
  slotF_.assign(n, engine::Mathf::Infinity);
  slotOfNode_.assign(n, -1);
  freed_.assign(n, -1);
  highWater_ = 0;
  freedHead_ = 0;
  freedCount_ = 0;
  endN_ = endN;
  current_ = startN;
  found_ = true;
  ended_ = false;
  // The start's cost is its own; a value left from an earlier search would shift every score alike.
  graph[static_cast<size_t>(startN)].scoreG = 0;
}

void NodeSearch::ProcessNeighbour(std::vector<NodeTD>& graph, int m, const engine::Vec3& target) {
  NodeTD& from = graph[static_cast<size_t>(m)];
  for (size_t i = 0; i < from.neighbourNode.size(); ++i) {
    NodeTD& n = graph[static_cast<size_t>(from.neighbourNode[i])];
    float k = from.neighbourCost[i];
    switch (n.listState) {
      case _ListStateTD::Unassigned:
        n.scoreG = from.scoreG + k;
        n.scoreH = engine::Vector::Distance(n.pos, target);
        n.UpdateScoreF();
        n.parent = m;
        break;
      case _ListStateTD::Open:
        from.tempScoreG = from.scoreG + k;
        if (n.scoreG > from.tempScoreG) {
          n.parent = m;
          n.scoreG = from.tempScoreG;
          n.UpdateScoreF();
        }
        break;
      case _ListStateTD::Close:
        break;
    }
  }
}

void NodeSearch::Open(std::vector<NodeTD>& graph, int node) {
  NodeTD& n = graph[static_cast<size_t>(node)];
  n.listState = _ListStateTD::Open;
  int slot;
  if (freedCount_ > 0) {
    slot = freed_[static_cast<size_t>(freedHead_)];
    freedHead_ = (freedHead_ + 1) % static_cast<int>(freed_.size());
    --freedCount_;
  } else {
    slot = highWater_++;
  }
  slotNode_[static_cast<size_t>(slot)] = node;
  slotF_[static_cast<size_t>(slot)] = n.scoreF;
  slotOfNode_[static_cast<size_t>(node)] = slot;
}

int NodeSearch::TakeBestSlot() const {
  // Empty slots hold infinity and lose every strict comparison, so the lowest used slot wins a tie.
  int best = -1;
  float bestF = engine::Mathf::Infinity;
  for (int slot = 0; slot < highWater_; ++slot) {
    if (slotF_[static_cast<size_t>(slot)] < bestF) {
      bestF = slotF_[static_cast<size_t>(slot)];
      best = slot;
    }
  }
  return best;
}

bool NodeSearch::Step(std::vector<NodeTD>& graph, int scanNodeLimit) {
  if (ended_) return true;
  int chosen = 0;
  while (current_ != endN_) {
    NodeTD& current = graph[static_cast<size_t>(current_)];
    current.listState = _ListStateTD::Close;
    ProcessNeighbour(graph, current_, graph[static_cast<size_t>(endN_)].pos);
    // A score that dropped in ProcessNeighbour must reach the slot's copy before the scan.
    for (int neighbour : current.neighbourNode) {
      NodeTD& n = graph[static_cast<size_t>(neighbour)];
      if (n.listState == _ListStateTD::Unassigned && n.walkable) Open(graph, neighbour);
      else if (n.listState == _ListStateTD::Open)
        slotF_[static_cast<size_t>(slotOfNode_[static_cast<size_t>(neighbour)])] = n.scoreF;
    }
    int slot = highWater_ == 0 ? -1 : TakeBestSlot();
    if (slot < 0) {
      current_ = -1;
      found_ = false;
      break;
    }
    current_ = slotNode_[static_cast<size_t>(slot)];
    slotNode_[static_cast<size_t>(slot)] = -1;
    slotF_[static_cast<size_t>(slot)] = engine::Mathf::Infinity;
    freed_[static_cast<size_t>((freedHead_ + freedCount_) % static_cast<int>(freed_.size()))] = slot;
    ++freedCount_;
    if (++chosen > scanNodeLimit) return false;
  }
  ended_ = true;
  return true;
}

void NodeSearch::GetCourse(const std::vector<NodeTD>& graph, std::vector<engine::Vec3>& out) const {
  out.clear();
  if (!found_) return;
  for (int node = endN_; node >= 0; node = graph[static_cast<size_t>(node)].parent)
    out.push_back(graph[static_cast<size_t>(node)].pos);
  // Walked from the end back to the start; turn it round in place.
  for (size_t i = 0, j = out.size() - 1; i < j; ++i, --j) std::swap(out[i], out[j]);
}

}  // namespace Vantor
