// Course searches over a 64 x 64 platform grid with a quarter of its cells blocked: the game's search (a fixed open
// array with freed slots reused first, whose best slot a tree of pairwise winners names) beside a textbook A* with
// a binary heap on the same grids, reading the same nodes and links. Both must find courses of the same cost before
// anything is timed. Each timed iteration runs every query once; the counters give the mean, the worst single
// search, the slowest query at its fastest run, and the heap allocations per search (the game's search reuses its
// buffers, so after the first search there should be none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <queue>
#include <random>
#include <vector>

#include "game/paths/NodeSearch.hpp"
#include "game/paths/NodeTD.hpp"
#include "game/paths/PathFinder.hpp"

#include "AllocationCounter.hpp"

using engine::Vec3;
using Vantor::NodeTD;

namespace {

constexpr int kSide = 64;
constexpr int kCount = kSide * kSide;
constexpr float kBlocked = 0.25f;
constexpr int kGrids = 4;

using Clock = std::chrono::steady_clock;

struct Query {
  int grid, start, end;
};

// A grid as the node generator lays it without diagonals: straight links of cost 1, none to or from blocked cells.
std::vector<NodeTD> MakeGrid(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> roll(0, 1);
  std::vector<NodeTD> graph;
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      graph.emplace_back(Vec3(static_cast<float>(c), 0, static_cast<float>(r)), r * kSide + c);
      graph.back().walkable = roll(random) >= kBlocked;
    }
  for (int id = 0; id < kCount; ++id) {
    NodeTD& node = graph[static_cast<size_t>(id)];
    if (!node.walkable) continue;
    int r = id / kSide, c = id % kSide;
    std::vector<int> nodes;
    if (r > 0) nodes.push_back(id - kSide);
    if (c > 0) nodes.push_back(id - 1);
    if (c + 1 < kSide) nodes.push_back(id + 1);
    if (r + 1 < kSide) nodes.push_back(id + kSide);
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [&](int k) { return !graph[static_cast<size_t>(k)].walkable; }),
                nodes.end());
    node.SetNeighbour(nodes, std::vector<float>(nodes.size(), 1.0f));
  }
  return graph;
}

// The textbook search: a binary heap of (f, node) with stale entries skipped, g and parent in side arrays.
struct HeapAStar {
  std::vector<float> g;
  std::vector<int> parent;
  std::vector<char> closed;
  std::vector<std::pair<float, int>> heap;

  float Search(const std::vector<NodeTD>& graph, int start, int end) {
    g.assign(graph.size(), engine::Mathf::Infinity);
    parent.assign(graph.size(), -1);
    closed.assign(graph.size(), 0);
    heap.clear();
    const Vec3 target = graph[static_cast<size_t>(end)].pos;
    auto h = [&](int n) { return engine::Vector::Distance(graph[static_cast<size_t>(n)].pos, target); };
    auto later = [](const std::pair<float, int>& a, const std::pair<float, int>& b) { return a.first > b.first; };
    g[static_cast<size_t>(start)] = 0;
    heap.push_back({h(start), start});
    while (!heap.empty()) {
      std::pop_heap(heap.begin(), heap.end(), later);
      int n = heap.back().second;
      heap.pop_back();
      if (closed[static_cast<size_t>(n)]) continue;
      if (n == end) return g[static_cast<size_t>(n)];
      closed[static_cast<size_t>(n)] = 1;
      const NodeTD& node = graph[static_cast<size_t>(n)];
      for (size_t i = 0; i < node.neighbourNode.size(); ++i) {
        int m = node.neighbourNode[i];
        float cost = g[static_cast<size_t>(n)] + node.neighbourCost[i];
        if (closed[static_cast<size_t>(m)] || cost >= g[static_cast<size_t>(m)]) continue;
        g[static_cast<size_t>(m)] = cost;
        parent[static_cast<size_t>(m)] = n;
        heap.push_back({cost + h(m), m});
        std::push_heap(heap.begin(), heap.end(), later);
      }
    }
    return -1;
  }
};

// The game's search run to its end in one slice; answers the course's cost (-1 for none).
struct GameSearch {
  Vantor::NodeSearch search;
  std::vector<Vec3> course;

  float Search(std::vector<NodeTD>& graph, int start, int end) {
    search.Begin(graph, start, end);
    search.Step(graph, kCount);
    float cost = search.found() ? graph[static_cast<size_t>(end)].scoreG : -1;
    search.GetCourse(graph, course);
    Vantor::PathFinder::MeanSmoothPath(course);
    search.Reset(graph);  // as the path finder does after each search
    return cost;
  }
};

struct Field {
  std::vector<std::vector<NodeTD>> grids;
  std::vector<Query> queries;

  Field() {
    HeapAStar reference;
    for (unsigned seed = 1; static_cast<int>(grids.size()) < kGrids; ++seed) {
      std::vector<NodeTD> graph = MakeGrid(seed);
      int grid = static_cast<int>(grids.size());
      // Corner to corner both ways and edge middle to edge middle: the longest crossings, kept when a way exists.
      int corners[][2] = {{0, kCount - 1}, {kSide - 1, kCount - kSide}, {kCount - 1, 0},
                          {(kSide / 2) * kSide, (kSide / 2) * kSide + kSide - 1}};
      for (auto& pair : corners) {
        int start = pair[0], end = pair[1];
        graph[static_cast<size_t>(start)].walkable = true;
        graph[static_cast<size_t>(end)].walkable = true;
        if (!graph[static_cast<size_t>(start)].neighbourNode.empty() && reference.Search(graph, start, end) > 0)
          queries.push_back({grid, start, end});
      }
      grids.push_back(std::move(graph));
    }
  }
};

bool SameCosts(Field& field) {
  HeapAStar heap;
  GameSearch game;
  for (const Query& q : field.queries) {
    float a = heap.Search(field.grids[static_cast<size_t>(q.grid)], q.start, q.end);
    float b = game.Search(field.grids[static_cast<size_t>(q.grid)], q.start, q.end);
    if (std::fabs(a - b) > 1e-3f) return false;
  }
  return !field.queries.empty();
}

template <class Searcher>
void BM_Search(benchmark::State& state) {
  Field field;
  if (!SameCosts(field)) {
    state.SkipWithError("the game's search and the heap search disagree on a course's cost");
    return;
  }
  Searcher searcher;
  for (const Query& q : field.queries) searcher.Search(field.grids[static_cast<size_t>(q.grid)], q.start, q.end);
  double worst = 0, total = 0;
  long searches = 0;
  // Each query's fastest run: on a busy machine the slowest single search measures the other programs as much as
  // the search, while the slowest query's fastest run is the search's own worst case.
  std::vector<double> fastest(field.queries.size(), 1e9);
  // Counted round each search only, so that the benchmark loop's own bookkeeping does not show as the search's.
  long allocations = 0;
  for (auto _ : state) {
    double seconds = 0;
    for (size_t i = 0; i < field.queries.size(); ++i) {
      const Query& q = field.queries[i];
      long allocationsBefore = g_allocations.load();
      auto start = Clock::now();
      float cost = searcher.Search(field.grids[static_cast<size_t>(q.grid)], q.start, q.end);
      double one = std::chrono::duration<double>(Clock::now() - start).count();
      allocations += g_allocations.load() - allocationsBefore;
      benchmark::DoNotOptimize(cost);
      worst = std::max(worst, one);
      fastest[i] = std::min(fastest[i], one);
      seconds += one;
    }
    total += seconds;
    searches += static_cast<long>(field.queries.size());
    state.SetIterationTime(seconds);
  }
  state.counters["search_us"] = total / static_cast<double>(searches) * 1e6;
  state.counters["worst_us"] = worst * 1e6;
  state.counters["worst_query_us"] = *std::max_element(fastest.begin(), fastest.end()) * 1e6;
  state.counters["allocs_per_search"] = static_cast<double>(allocations) / static_cast<double>(searches);
}
BENCHMARK(BM_Search<GameSearch>)->Name("BM_GameSearch_OpenArray")->UseManualTime()->MinTime(0.5);
BENCHMARK(BM_Search<HeapAStar>)->Name("BM_HeapAStar_Baseline")->UseManualTime()->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
