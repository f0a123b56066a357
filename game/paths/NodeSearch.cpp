#include "game/paths/NodeSearch.hpp"

#include <algorithm>
#include <cassert>

namespace Vantor {

void NodeSearch::Begin(std::vector<NodeTD>& graph, int startN, int endN) {
  size_t n = graph.size();
  assert(startN >= 0 && static_cast<size_t>(startN) < n && endN >= 0 && static_cast<size_t>(endN) < n);
  // resize() keeps the capacity, so a grid no larger than an earlier one allocates nothing here, and it leaves the
  // entries as they were: a slot, its node and a node's slot are read only after this search wrote them, and a
  // block of scores is cleared when the slots first reach it (Open).
  slotNode_.resize(n);
  slotF_.resize(n);
  blockF_.resize((n + kBlock - 1) / kBlock);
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
    if (++freedHead_ == static_cast<int>(freed_.size())) freedHead_ = 0;
    --freedCount_;
  } else {
    slot = highWater_++;
    if (slot % kBlock == 0) ClearBlock(slot / kBlock);
  }
  slotNode_[static_cast<size_t>(slot)] = node;
  SetSlotF(slot, n.scoreF);
  slotOfNode_[static_cast<size_t>(node)] = slot;
}

void NodeSearch::SetSlotF(int slot, float f) {
  float& old = slotF_[static_cast<size_t>(slot)];
  float& least = blockF_[static_cast<size_t>(slot / kBlock)];
  bool wasLeast = old == least;
  old = f;
  if (f < least) least = f;
  else if (wasLeast && f > least) least = BlockMinimum(slot / kBlock);
}

void NodeSearch::ClearBlock(int block) {
  size_t begin = static_cast<size_t>(block) * kBlock;
  size_t end = std::min(begin + kBlock, slotF_.size());
  std::fill(slotF_.begin() + static_cast<std::ptrdiff_t>(begin), slotF_.begin() + static_cast<std::ptrdiff_t>(end),
            engine::Mathf::Infinity);
  blockF_[static_cast<size_t>(block)] = engine::Mathf::Infinity;
}

float NodeSearch::BlockMinimum(int block) const {
  size_t begin = static_cast<size_t>(block) * kBlock;
  size_t end = std::min(begin + kBlock, slotF_.size());
  float least = engine::Mathf::Infinity;
  for (size_t slot = begin; slot < end; ++slot) least = std::min(least, slotF_[slot]);
  return least;
}

int NodeSearch::TakeBestSlot() {
  // Empty slots hold infinity and lose every strict comparison, so the lowest used slot wins a tie. The scan runs
  // over the blocks' minima first: the first block holding the least score holds the first slot holding it, which
  // is the slot a scan of every slot would keep. The pass over that block also finds its next least score.
  int blocks = (highWater_ + kBlock - 1) / kBlock;
  int bestBlock = -1;
  float bestF = engine::Mathf::Infinity;
  for (int block = 0; block < blocks; ++block) {
    if (blockF_[static_cast<size_t>(block)] < bestF) {
      bestF = blockF_[static_cast<size_t>(block)];
      bestBlock = block;
    }
  }
  if (bestBlock < 0) return -1;
  size_t begin = static_cast<size_t>(bestBlock) * kBlock;
  size_t end = std::min(begin + kBlock, slotF_.size());
  int taken = -1;
  float rest = engine::Mathf::Infinity;
  for (size_t slot = begin; slot < end; ++slot) {
    if (taken < 0 && slotF_[slot] == bestF) taken = static_cast<int>(slot);
    else rest = std::min(rest, slotF_[slot]);
  }
  slotF_[static_cast<size_t>(taken)] = engine::Mathf::Infinity;
  blockF_[static_cast<size_t>(bestBlock)] = rest;
  return taken;
}

bool NodeSearch::Step(std::vector<NodeTD>& graph, int scanNodeLimit) {
  if (ended_) return true;
  int chosen = 0;
  while (current_ != endN_) {
    NodeTD& current = graph[static_cast<size_t>(current_)];
    current.listState = _ListStateTD::Close;
    // Neighbours never reached before get a parent now: note them for Reset.
    for (int neighbour : current.neighbourNode) {
      const NodeTD& n = graph[static_cast<size_t>(neighbour)];
      if (n.listState == _ListStateTD::Unassigned && n.parent < 0) touched_.push_back(neighbour);
    }
    ProcessNeighbour(graph, current_, graph[static_cast<size_t>(endN_)].pos);
    // A score that dropped in ProcessNeighbour must reach the slot's copy before the scan.
    for (int neighbour : current.neighbourNode) {
      NodeTD& n = graph[static_cast<size_t>(neighbour)];
      if (n.listState == _ListStateTD::Unassigned && n.walkable) Open(graph, neighbour);
      else if (n.listState == _ListStateTD::Open)
        SetSlotF(slotOfNode_[static_cast<size_t>(neighbour)], n.scoreF);
    }
    int slot = highWater_ == 0 ? -1 : TakeBestSlot();
    if (slot < 0) {
      current_ = -1;
      found_ = false;
      break;
    }
    current_ = slotNode_[static_cast<size_t>(slot)];
    slotNode_[static_cast<size_t>(slot)] = -1;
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
