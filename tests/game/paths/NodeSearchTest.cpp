// The node search against a plain reading of its rules on many random grids: a reference that keeps every open
// node in a fixed array, reuses freed slots oldest first and scans every used slot for the least scoreF (the
// lowest slot winning a tie). Both must choose the same number of nodes, end with the same scores on every node
// they reached and give the same course, bit for bit, so a faster open array or node layout cannot change a
// course, a cost or the number of frames a search takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "game/paths/NodeSearch.hpp"
#include "game/paths/NodeTD.hpp"

using engine::Vec3;
using Vantor::_ListStateTD;
using Vantor::NodeSearch;
using Vantor::NodeTD;

namespace {

struct Grid {
  int width = 0;
  int height = 0;
  std::vector<NodeTD> nodes;
};

// Whole-number cell positions make equal scores common, so the tie rule decides often. Heights vary, so the 3D
// estimate differs from the horizontal link costs. Some cells are blocked before the links are made (no links),
// some after (a tower's cell: links kept, the search scores it but never opens it).
Grid RandomGrid(std::mt19937& random) {
  std::uniform_int_distribution<int> side(2, 40);
  std::uniform_real_distribution<float> roll(0, 1);
  Grid grid;
  grid.width = side(random);
  grid.height = side(random);
  bool diagonal = roll(random) < 0.5f;
  float blocked = 0.1f + 0.3f * roll(random);
  for (int r = 0; r < grid.height; ++r)
    for (int c = 0; c < grid.width; ++c) {
      float y = roll(random) < 0.3f ? std::floor(roll(random) * 3) * 0.5f : 0;
      grid.nodes.emplace_back(Vec3(static_cast<float>(c), y, static_cast<float>(r)), r * grid.width + c);
      grid.nodes.back().walkable = roll(random) >= blocked;
    }
  for (int r = 0; r < grid.height; ++r)
    for (int c = 0; c < grid.width; ++c) {
      NodeTD& node = grid.nodes[static_cast<size_t>(r * grid.width + c)];
      if (!node.walkable) continue;
      std::vector<int> links;
      std::vector<float> costs;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
          int nr = r + dr, nc = c + dc;
          bool straight = dr == 0 || dc == 0;
          if ((dr == 0 && dc == 0) || (!straight && !diagonal)) continue;
          if (nr < 0 || nr >= grid.height || nc < 0 || nc >= grid.width) continue;
          const NodeTD& other = grid.nodes[static_cast<size_t>(nr * grid.width + nc)];
          if (!other.walkable) continue;
          links.push_back(other.ID);
          costs.push_back(std::sqrt(static_cast<float>(dr * dr + dc * dc)));
        }
      node.SetNeighbour(links, costs);
    }
  for (NodeTD& node : grid.nodes)
    if (node.walkable && roll(random) < 0.05f) node.walkable = false;
  return grid;
}

struct Reference {
  std::vector<float> g, h, f;
  std::vector<int> parent;
  std::vector<_ListStateTD> state;
  std::vector<bool> reached;
  bool found = false;
  int chosen = 0;
  std::vector<Vec3> course;

  Reference(const std::vector<NodeTD>& graph, int start, int end) {
    size_t n = graph.size();
    g.assign(n, 0);
    h.assign(n, 0);
    f.assign(n, 0);
    parent.assign(n, -1);
    state.assign(n, _ListStateTD::Unassigned);
    reached.assign(n, false);
    reached[static_cast<size_t>(start)] = true;
    std::vector<int> open(n, -1);
    std::deque<int> freed;
    int highWater = 0;
    const Vec3 target = graph[static_cast<size_t>(end)].pos;
    int current = start;
    found = true;
    while (current != end) {
      size_t m = static_cast<size_t>(current);
      state[m] = _ListStateTD::Close;
      const NodeTD& node = graph[m];
      for (size_t i = 0; i < node.neighbourNode.size(); ++i) {
        size_t k = static_cast<size_t>(node.neighbourNode[i]);
        float cost = node.neighbourCost[i];
        if (state[k] == _ListStateTD::Unassigned) {
          g[k] = g[m] + cost;
          h[k] = engine::Vector::Distance(graph[k].pos, target);
          f[k] = g[k] + h[k];
          parent[k] = current;
          reached[k] = true;
        } else if (state[k] == _ListStateTD::Open && g[k] > g[m] + cost) {
          parent[k] = current;
          g[k] = g[m] + cost;
          f[k] = g[k] + h[k];
        }
      }
      for (int k : node.neighbourNode) {
        if (state[static_cast<size_t>(k)] != _ListStateTD::Unassigned || !graph[static_cast<size_t>(k)].walkable)
          continue;
        state[static_cast<size_t>(k)] = _ListStateTD::Open;
        int slot = highWater;
        if (!freed.empty()) {
          slot = freed.front();
          freed.pop_front();
        } else {
          ++highWater;
        }
        open[static_cast<size_t>(slot)] = k;
      }
      int best = -1;
      for (int slot = 0; slot < highWater; ++slot) {
        int k = open[static_cast<size_t>(slot)];
        if (k >= 0 && (best < 0 || f[static_cast<size_t>(k)] < f[static_cast<size_t>(open[static_cast<size_t>(best)])]))
          best = slot;
      }
      if (best < 0) {
        found = false;
        break;
      }
      current = open[static_cast<size_t>(best)];
      open[static_cast<size_t>(best)] = -1;
      freed.push_back(best);
      ++chosen;
    }
    if (!found) return;
    for (int node = end; node >= 0; node = parent[static_cast<size_t>(node)])
      course.insert(course.begin(), graph[static_cast<size_t>(node)].pos);
  }
};

// Same bits, so that -0 and 0 or two different roundings cannot pass as equal.
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(NodeSearch, MatchesThePlainRulesOnRandomGrids) {
  std::mt19937 random(20261225);
  NodeSearch search;  // one search object for every grid, as the path finder keeps it
  int foundCount = 0;
  for (int trial = 0; trial < 400; ++trial) {
    Grid grid = RandomGrid(random);
    std::vector<NodeTD>& graph = grid.nodes;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(graph.size()) - 1);
    int start = pick(random), end = pick(random);
    Reference expected(graph, start, end);
    foundCount += expected.found ? 1 : 0;

    int limit = std::uniform_int_distribution<int>(0, 60)(random);
    search.Begin(graph, start, end);
    int slices = 1;
    while (!search.Step(graph, limit)) ++slices;
    SCOPED_TRACE("trial " + std::to_string(trial));
    ASSERT_EQ(search.found(), expected.found);
    // A slice stops after its (limit + 1)th choice, so the number of slices follows from the number of choices.
    EXPECT_EQ(slices, expected.chosen / (limit + 1) + 1);
    for (size_t i = 0; i < graph.size(); ++i) {
      if (!expected.reached[i]) continue;
      ASSERT_TRUE(Same(graph[i].scoreG, expected.g[i]) && Same(graph[i].scoreH, expected.h[i]) &&
                  Same(graph[i].scoreF, expected.f[i]))
          << "node " << i;
      ASSERT_EQ(graph[i].parent, expected.parent[i]) << "node " << i;
    }
    std::vector<Vec3> course;
    search.GetCourse(graph, course);
    ASSERT_EQ(course.size(), expected.course.size());
    for (size_t i = 0; i < course.size(); ++i)
      ASSERT_TRUE(Same(course[i].x, expected.course[i].x) && Same(course[i].y, expected.course[i].y) &&
                  Same(course[i].z, expected.course[i].z))
          << "course point " << i;

    search.Reset(graph);
    for (const NodeTD& node : graph) {
      ASSERT_EQ(node.listState, _ListStateTD::Unassigned);
      ASSERT_EQ(node.parent, -1);
    }
  }
  EXPECT_GT(foundCount, 100) << "the random grids should mostly have a way across";
}

}  // namespace
