/*
 * Serves course requests one at a time through a single shared search. GetPath starts a request at
 * once when idle and queues it otherwise; Update then continues the running search by one slice
 * per frame or takes the next request. When a search ends, Deliver smooths the course, hands it to
 * the callback and resets the nodes for the next search.
 */
#include "game/paths/PathFinder.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/paths/PlatformTD.hpp"

namespace Vantor {

void PathFinder::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("pathSmoothing", pathSmoothing)("ScanNodeLimitPerFrame", ScanNodeLimitPerFrame);
}

void PathFinder::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void PathFinder::Init() {
  if (instance) return;
  engine::World* world = engine::World::current();
  if (!world) {
    engine::Log::Error("PathFinder: no world to make the path finder in");
    return;
  }
  world->CreateObject("PathFinder")->AddComponent<PathFinder>()->Register();
}

void PathFinder::Update() {
  if (!searching && !searchQueueList.empty()) {
    // The request leaves the queue before it starts, because a short search can finish in
    // StartSearch and its callback may add to the queue.
    SearchQueue request = std::move(searchQueueList.front());
    searchQueueList.erase(searchQueueList.begin());
    StartSearch(std::move(request));
  } else if (searching && sliceFrame_ < engine::Time::frameCount()) {
    RunSlice();
  }
}

int PathFinder::GetNearestNode(const engine::Vec3& point, const std::vector<NodeTD>& graph, int searchMode) {
  if (searchMode < 0 || searchMode > 2) return -1;
  int nearest = -1;
  float best = engine::Mathf::Infinity;
  for (const NodeTD& node : graph) {
    // Mode 0 takes any node, 1 walkable ones, 2 blocked ones.
    bool qualifies = searchMode == 0 || (searchMode == 1 ? node.walkable : !node.walkable);
    if (!qualifies) continue;
    float d = engine::Vector::Distance(node.pos, point);
    // Strictly less, so the first of equally near nodes wins; -1 remains if none qualifies.
    if (d < best) {
      best = d;
      nearest = node.ID;
    }
  }
  return nearest;
}

void PathFinder::GetPath(int startN, int endN, PlatformTD& platform, SetPathCallbackTD callBackFunc) {
  Init();
  PathFinder* finder = instance.get();
  if (!finder) return;
  SearchQueue request{startN, endN, &platform, std::move(callBackFunc)};
  if (finder->searching) {
    finder->searchQueueList.push_back(std::move(request));
    return;
  }
  // When idle, the callback may run before GetPath returns, if the first slice ends the search.
  finder->StartSearch(std::move(request));
}

void PathFinder::StartSearch(SearchQueue request) {
  PlatformTD* platform = request.graph.get();
  if (!platform) return;  // the platform went while the request waited; nobody is left to route
  std::vector<NodeTD>& graph = platform->GetNodeGraph();
  int count = static_cast<int>(graph.size());
  if (request.startNode < 0 || request.startNode >= count || request.endNode < 0 || request.endNode >= count) {
    engine::Log::Warning("PathFinder: a course was asked for between nodes that the grid does not have");
    // The asker still gets an answer, an empty course, and no search state is touched.
    if (request.callBackFunc) request.callBackFunc({});
    return;
  }
  running_ = std::move(request);
  searching = true;
  search_.Begin(graph, running_.startNode, running_.endNode);
  RunSlice();
}

void PathFinder::RunSlice() {
  sliceFrame_ = engine::Time::frameCount();
  PlatformTD* platform = running_.graph.get();
  if (!platform) {
    // The grid went with its platform: drop the search; its asker kept its old course.
    searching = false;
    running_ = {};
    return;
  }
  std::vector<NodeTD>& graph = platform->GetNodeGraph();
  if (search_.Step(graph, ScanNodeLimitPerFrame)) Deliver(&graph);
}

void PathFinder::Deliver(std::vector<NodeTD>* graph) {
  search_.GetCourse(*graph, course_);
  SmoothPath(course_);
  // The callback may queue searches, build on the platform or change the queue; searching stays set meanwhile.
  SearchQueue finished = std::move(running_);
  running_ = {};
  if (finished.callBackFunc) finished.callBackFunc(course_);
  // Cleared only after the callback, so a GetPath made inside it is queued instead of restarting
  // search_ and overwriting course_ while the callback reads it.
  searching = false;
  // The platform is looked up again because the callback may have destroyed it.
  if (PlatformTD* platform = finished.graph.get()) search_.Reset(platform->GetNodeGraph());
}

std::vector<engine::Vec3>& PathFinder::SmoothPath(std::vector<engine::Vec3>& p) {
  return IsPathSmoothingOn() ? MeanSmoothPath(p) : p;
}

bool PathFinder::IsPathSmoothingOn() {
  const PathFinder* finder = instance.get();
  // Smoothing counts as on when no finder is registered.
  return !finder || finder->pathSmoothing != _PathSmoothing::Off;
}

std::vector<engine::Vec3> PathFinder::InvertArray(const std::vector<engine::Vec3>& p) {
  return std::vector<engine::Vec3>(p.rbegin(), p.rend());
}

std::vector<engine::Vec3>& PathFinder::MeanSmoothPath(std::vector<engine::Vec3>& p) {
  if (p.size() < 3) return p;
  // Works in place, so each point averages its already smoothed predecessor: 0, 6, 3, 3 becomes 0,
  // 3, 3, 3, the third value being (3 + 3 + 3) / 3. Both ends stay fixed.
  for (size_t i = 1; i + 1 < p.size(); ++i) p[i] = (p[i - 1] + p[i] + p[i + 1]) / 3.0f;
  return p;
}

void PathFinder::ResetGraph(std::vector<NodeTD>& graph) {
  for (NodeTD& node : graph) {
    // Scores may stay, since a search rewrites them when it first reaches an unassigned node.
    node.listState = _ListStateTD::Unassigned;
    node.parent = -1;
  }
}

}  // namespace Vantor
