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

void NodeSearch::Open(NodeTD& n, int node) {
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
  const float* f = slotF_.data();
  float least = engine::Mathf::Infinity;
  for (size_t slot = begin; slot < end; ++slot) least = f[slot] < least ? f[slot] : least;
  return least;
}

int NodeSearch::TakeBestSlot() {
  // Empty slots hold infinity and lose every strict comparison, so the lowest used slot wins a tie. The scan runs
  // over the blocks' minima first: the first block holding the least score holds the first slot holding it, which
  // is the slot a scan of every slot would keep. Both scans choose without branching: which block or slot wins is
  // as good as random, and a wrong guess costs more than the compare.
  int blocks = (highWater_ + kBlock - 1) / kBlock;
  const float* minima = blockF_.data();
  int bestBlock = -1;
  float bestF = engine::Mathf::Infinity;
  for (int block = 0; block < blocks; ++block) {
    float f = minima[block];
    bool better = f < bestF;
    bestF = better ? f : bestF;
    bestBlock = better ? block : bestBlock;
  }
  if (bestBlock < 0) return -1;
  float* f = slotF_.data();
  size_t taken = static_cast<size_t>(bestBlock) * kBlock;
  while (f[taken] != bestF) ++taken;
  f[taken] = engine::Mathf::Infinity;
  blockF_[static_cast<size_t>(bestBlock)] = BlockMinimum(bestBlock);
  return static_cast<int>(taken);
}

bool NodeSearch::Step(std::vector<NodeTD>& graph, int scanNodeLimit) {
  if (ended_) return true;
  NodeTD* nodes = graph.data();
  const engine::Vec3 target = nodes[endN_].pos;
  int chosen = 0;
  while (current_ != endN_) {
    Expand(nodes, current_, target);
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

void NodeSearch::Expand(NodeTD* nodes, int m, const engine::Vec3& target) {
  // One pass over the links does what ProcessNeighbour and then the opening of the new neighbours do in two: each
  // neighbour is scored before it is opened, the neighbours open in link order, and a score that drops reaches its
  // slot's copy at once. A link appears once in a node's list, so nothing a later link does reads an earlier one.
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
        SetSlotF(slotOfNode_[static_cast<size_t>(k)], n.scoreF);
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
