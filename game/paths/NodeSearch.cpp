#include "game/paths/NodeSearch.hpp"

#include <algorithm>
#include <cassert>

namespace Vantor {

void NodeSearch::Begin(std::vector<NodeTD>& graph, int startN, int endN) {
  size_t n = graph.size();
  assert(startN >= 0 && static_cast<size_t>(startN) < n && endN >= 0 && static_cast<size_t>(endN) < n);
  // resize() keeps the capacity, so a grid no larger than an earlier one allocates nothing here, and it leaves the
  // entries as they were: a slot's node and a node's slot are read only after this search wrote them.
  slotNode_.resize(n);
  openF_.Reset(static_cast<int>(n));
  slotOfNode_.resize(n);
  freed_.resize(n);
  touched_.clear();
  touched_.reserve(n);
  touched_.push_back(startN);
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

void NodeSearch::Open(NodeTD& n, int node) {
  n.listState = _ListStateTD::Open;
  int slot;
  if (freedCount_ > 0) {
    slot = freed_[static_cast<size_t>(freedHead_)];
    if (++freedHead_ == static_cast<int>(freed_.size())) freedHead_ = 0;
    --freedCount_;
  } else {
    slot = highWater_++;
  }
  slotNode_[static_cast<size_t>(slot)] = node;
  openF_.Lower(slot, n.scoreF);
  slotOfNode_[static_cast<size_t>(node)] = slot;
}

bool NodeSearch::Step(std::vector<NodeTD>& graph, int scanNodeLimit) {
  if (ended_) return true;
  NodeTD* nodes = graph.data();
  const engine::Vec3 target = nodes[endN_].pos;
  int chosen = 0;
  while (current_ != endN_) {
    Expand(nodes, current_, target);
    // The lowest used slot holding the least scoreF, as a scan of the slots from the first would keep it.
    int slot = openF_.Best();
    if (slot < 0) {
      current_ = -1;
      found_ = false;
      break;
    }
    current_ = slotNode_[static_cast<size_t>(slot)];
    slotNode_[static_cast<size_t>(slot)] = -1;
    openF_.Empty(slot);
    // The ring never holds more than every slot, so its end is at most one lap ahead of its head.
    int end = freedHead_ + freedCount_;
    if (end >= static_cast<int>(freed_.size())) end -= static_cast<int>(freed_.size());
    freed_[static_cast<size_t>(end)] = slot;
    ++freedCount_;
    if (++chosen > scanNodeLimit) return false;
  }
  ended_ = true;
  return true;
}

void NodeSearch::Expand(NodeTD* nodes, int m, const engine::Vec3& target) {
  // One pass over the links scores every neighbour and then opens it, in link order, so slots are handed out in
  // that order, and a score that drops reaches its slot at once. A link appears once in a node's list, so nothing
  // a later link does reads what an earlier one wrote.
  NodeTD& from = nodes[m];
  from.listState = _ListStateTD::Close;
  const int* links = from.neighbourNode.data();
  const float* costs = from.neighbourCost.data();
  size_t count = from.neighbourNode.size();
  for (size_t i = 0; i < count; ++i) {
    int k = links[i];
    NodeTD& n = nodes[k];
    if (n.listState == _ListStateTD::Unassigned) {
      if (n.parent < 0) touched_.push_back(k);  // never reached before: Reset must see it
      n.scoreG = from.scoreG + costs[i];
      n.scoreH = glm::length(n.pos - target);
      n.UpdateScoreF();
      n.parent = m;
      if (n.walkable) Open(n, k);
    } else if (n.listState == _ListStateTD::Open) {
      from.tempScoreG = from.scoreG + costs[i];
      if (n.scoreG > from.tempScoreG) {
        n.parent = m;
        n.scoreG = from.tempScoreG;
        n.UpdateScoreF();
        openF_.Lower(slotOfNode_[static_cast<size_t>(k)], n.scoreF);
      }
    }
  }
}

void NodeSearch::Reset(std::vector<NodeTD>& graph) {
  for (int node : touched_) {
    if (static_cast<size_t>(node) >= graph.size()) continue;
    graph[static_cast<size_t>(node)].listState = _ListStateTD::Unassigned;
    graph[static_cast<size_t>(node)].parent = -1;
  }
  touched_.clear();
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
