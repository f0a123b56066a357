#pragma once
// Searches courses across walkable platforms' grids: one search at a time in the whole level, because the grid
// nodes carry the running search's state. A search runs in slices of at most ScanNodeLimitPerFrame + 1 chosen
// nodes, the first within the request, then one slice a frame; requests made meanwhile wait in arrival order and
// start one a frame once the finder is idle. Found courses are smoothed unless smoothing is off.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/paths/NodeSearch.hpp"
#include "game/paths/NodeTD.hpp"

namespace Vantor {

class PlatformTD;

enum class _PathSmoothing { Off = 0, On = 1 };

class PathFinder : public engine::Component {
  ENGINE_COMPONENT(PathFinder)
  /// Receives a found course, start to end (empty when there is none); it may run after the asker is gone, so it
  /// holds only weak references. The finder is still searching while it runs: a search it asks for waits.
  using SetPathCallbackTD = std::function<void(std::vector<engine::Vec3>)>;

  /// A waiting request: nodes by index in the platform's grid.
  struct SearchQueue {
    int startNode = -1;
    int endNode = -1;
    engine::Ref<PlatformTD> graph;
    SetPathCallbackTD callBackFunc;
  };

  /// The registered path finder; none while the level has none.
  static inline engine::Ref<PathFinder> instance;

  /// Requests waiting for the running search to end, oldest first.
  std::vector<SearchQueue> searchQueueList;
  /// A search is running.
  bool searching = false;
  _PathSmoothing pathSmoothing = _PathSmoothing::On;
  /// Nodes a search may choose per frame, less one (see the class comment).
  int ScanNodeLimitPerFrame = 1000;

  void Reflect(engine::Fields& f) override;
  void OnDestroy() override;
  /// Starts the oldest waiting request when idle, or runs the next slice of the running search.
  void Update() override;

  /// Registers as instance unless a path finder is registered already.
  void Register() {
    if (!instance) instance = this;
  }
  /// Makes an object "PathFinder" holding a registered finder when none is registered (needs a current world).
  static void Init();

  /// Index in `graph` of the node nearest `point` in 3D (searchMode 0: any, 1: walkable, 2: blocked; any other
  /// mode finds nothing); the first in grid order wins a tie; -1 for none.
  static int GetNearestNode(const engine::Vec3& point, const std::vector<NodeTD>& graph, int searchMode = 1);
  /// Asks for a course from node startN to endN of the platform's grid; callBackFunc gets it within this call when
  /// the finder is idle and the search fits one slice, else in a later frame. Bad node indices get an empty course.
  static void GetPath(int startN, int endN, PlatformTD& platform, SetPathCallbackTD callBackFunc);

  /// MeanSmoothPath(p) when smoothing is on (the default without a finder); p itself otherwise.
  static std::vector<engine::Vec3>& SmoothPath(std::vector<engine::Vec3>& p);
  static bool IsPathSmoothingOn();
  /// A new list with the points of p in reverse order.
  static std::vector<engine::Vec3> InvertArray(const std::vector<engine::Vec3>& p);
  /// Smooths p in place: each inner point, first to last, becomes the mean of its smoothed predecessor, itself and
  /// its successor; the ends stay. Fewer than 3 points: unchanged. Returns p.
  static std::vector<engine::Vec3>& MeanSmoothPath(std::vector<engine::Vec3>& p);
  /// Every node Unassigned and without parent.
  static void ResetGraph(std::vector<NodeTD>& graph);

 private:
  void StartSearch(SearchQueue request);
  void RunSlice();
  void Deliver(std::vector<NodeTD>* graph);

  // The running search: its request, its state, and the frame of its last slice (the next one waits a frame).
  SearchQueue running_;
  NodeSearch search_;
  long sliceFrame_ = -1;
  std::vector<engine::Vec3> course_;
};

}  // namespace Vantor
