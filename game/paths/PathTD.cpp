/*
 * Turns a list of waypoint objects into sections to walk and answers distance and nearest-point
 * questions about them. Init builds one section per waypoint that still exists, so section and
 * waypoint indices agree; a platform waypoint registers a sub path with its platform, whose
 * current course is fetched on each query rather than copied. Init has to run before the
 * platform's own Init, which sets up the sub paths registered by then, and before Start, which
 * draws the path line from the sections.
 */
#include "game/paths/PathTD.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/core/SceneQuery.hpp"
#include "game/core/Vantor.hpp"
#include "game/paths/Path_Manager.hpp"
#include "game/paths/PlatformTD.hpp"

namespace Vantor {

namespace {
// The path line lies on the ground: above the ground's own art (-30000), below every depth-sorted sprite.
constexpr int kPathLineSortingOrder = -29000;
}  // namespace

void PathTD::Awake() {
  // Instance is set by Path_Manager::Awake, so the scene search is what finds a manager that is
  // present but has not woken yet; without it a second one would be added.
  if (!Path_Manager::Instance && !FindInScene<Path_Manager>())
    gameObject()->AddComponent<Path_Manager>();
}

void PathTD::Start() {
  if (createPathLine) CreatePathLine();
}

void PathTD::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("isLinearPath", isLinearPath)("wpList", wpList, engine::Length::AtLeast(1))(
      "createPathLine", createPathLine)("dynamicOffset", dynamicOffset)(
      "loop", loop)("loopPoint", loopPoint, engine::Range::NonNegative())("pointMarker", pointMarker)(
      "lineWidth", lineWidth, engine::Range::NonNegative())("lineColor",
                                                                                                  lineColor);
}

void PathTD::Init() {
  wpSectionList.clear();
  for (size_t i = 0; i < wpList.size();) {
    engine::GameObject* waypoint = wpList[i].get();
    if (!waypoint) {
      wpList.erase(wpList.begin() + static_cast<std::ptrdiff_t>(i));
      // i stays put because the next waypoint has moved into this slot: with A, a missing one and
      // C, index 1 is erased and C then becomes section 1.
      continue;
    }
    WPSection section;
    section.waypointT = waypoint;
    if (waypoint->layer() == Vantor::GetLayerPlatform()) {
      PlatformTD* platform = waypoint->GetComponent<PlatformTD>();
      // A platform needs a waypoint on each side to connect; at either end of the list it stays a plain point.
      bool hasNeighbours = i > 0 && i + 1 < wpList.size();
      if (platform && hasNeighbours) {
        section.isPlatform = true;
        section.platform = platform;
        // GetWPSectionPath later hands this index back to the platform to fetch the course.
        // Waypoint i - 1 still exists here, since missing ones before i are already erased.
        section.pathIDOnPlatform =
            platform->AddSubPath(*this, static_cast<int>(i), wpList[i - 1].get(), wpList[i + 1].get());
        isLinearPath = false;
      } else if (platform) {
        engine::Log::Warning("Path {}: the platform waypoint {} has no waypoint on one side; it is walked as a point",
                             gameObject()->name(), i);
      }
    }
    wpSectionList.push_back(section);
    ++i;
  }
  if (loop) loopPoint = std::min(static_cast<int>(wpList.size()) - 1, loopPoint);
}

void PathTD::SetPath(std::vector<engine::Ref<engine::GameObject>> newWPList, bool /*isLinear*/) {
  // Set before Init, which only ever clears the flag; otherwise a list without platforms would
  // keep the false left by an earlier list.
  isLinearPath = true;
  wpList = std::move(newWPList);
  Init();
}

engine::GameObject* PathTD::GetSpawnPoint() const { return wpList.empty() ? nullptr : wpList.front().get(); }

engine::Vec3 PathTD::GetWaypointPosition(int index) const {
  if (index >= 0 && index < static_cast<int>(wpList.size()))
    if (engine::GameObject* waypoint = wpList[static_cast<size_t>(index)].get())
      return waypoint->transform().position();
  return transform().position();
}

std::shared_ptr<const std::vector<engine::Vec3>> PathTD::GetWPSectionPath(int ID) const {
  if (ID >= 0 && ID < static_cast<int>(wpSectionList.size())) {
    const WPSection& section = wpSectionList[static_cast<size_t>(ID)];
    // A platform that is gone, or a sub path without a course, falls through to the waypoint's own
    // position below. A course that exists but is empty is returned as it is, so callers test for
    // empty, not for null.
    if (section.isPlatform)
      if (PlatformTD* platform = section.platform.get())
        if (auto course = platform->GetSubPathPath(section.pathIDOnPlatform)) return course;
  }
  if (ID < 0 || ID >= static_cast<int>(wpList.size())) return std::make_shared<const std::vector<engine::Vec3>>();
  return std::make_shared<const std::vector<engine::Vec3>>(1, GetWaypointPosition(ID));
}

// Adds the straight hop into each section to the inner steps of each platform course. For points
// at x = 0, 3 and 7, wpID 1 gives 3 + 4 = 7 and wpID 2 gives 4; lower values count as 1, because
// nothing comes before the first section.
float PathTD::GetPathDistance(int wpID) const {
  int count = static_cast<int>(wpList.size());
  if (count == 0 || wpID >= count) return 0;
  wpID = std::max(wpID, 1);
  auto before = GetWPSectionPath(wpID - 1);
  engine::Vec3 prev = before->empty() ? GetWaypointPosition(wpID - 1) : before->back();
  float total = 0;
  for (int i = wpID; i < count; ++i) {
    bool platform = i < static_cast<int>(wpSectionList.size()) && wpSectionList[static_cast<size_t>(i)].isPlatform;
    auto pts = platform ? GetWPSectionPath(i) : nullptr;
    if (pts && !pts->empty()) {
      total += engine::Vector::Distance(prev, pts->front());
      for (size_t j = 1; j < pts->size(); ++j) total += engine::Vector::Distance((*pts)[j - 1], (*pts)[j]);
      prev = pts->back();
    } else {
      engine::Vec3 position = GetWaypointPosition(i);
      total += engine::Vector::Distance(prev, position);
      prev = position;
    }
  }
  return total;
}

engine::Vec3 PathTD::GetClosestPointOnLineSegment(const engine::Vec3& A, const engine::Vec3& B,
                                                  const engine::Vec3& P) {
  float abx = B.x - A.x, abz = B.z - A.z;
  float apx = P.x - A.x, apz = P.z - A.z;
  // t is the projection of P as a fraction of A-B, clamped to the ends below. With A = (0,0,0), B
  // = (10,0,0) and P = (4,5,3), t = 40 / 100 = 0.4 gives (4,0,0); with P.x = -2, t = -0.2 becomes
  // 0 and gives A.
  float t = (abx * apx + abz * apz) / (abx * abx + abz * abz);
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  return {A.x + abx * t, 0, A.z + abz * t};
}

engine::Vec3 PathTD::GetClosestPointOnPath(const engine::Vec3& pointToMatch, engine::Vec3& returnLineVector) const {
  engine::Vec3 result = transform().position();
  returnLineVector = engine::Vector::zero;
  float best = engine::Mathf::Infinity;
  for (int i = 0; i + 1 < static_cast<int>(wpList.size()); ++i) {
    engine::Vec3 a = GetWaypointPosition(i), b = GetWaypointPosition(i + 1);
    engine::Vec3 c = GetClosestPointOnLineSegment(a, b, pointToMatch);
    // This distance includes the height of pointToMatch, but c lies at height 0 on every segment,
    // so the height does not change which segment wins.
    float d = engine::Vector::Distance(pointToMatch, c);
    if (d < best) {  // a degenerate segment gives NaN here and never wins
      result = c;
      returnLineVector = b - a;
      best = d;
    }
  }
  return result;
}

engine::Vec3 PathTD::GetClosestNodeOnPath(const engine::Vec3& point, bool forward, int& nodeIndex) const {
  nodeIndex = 0;
  if (wpList.empty()) return transform().position();
  engine::Vec3 result = GetWaypointPosition(0);
  float best = engine::Vector::Distance(result, point);
  int step = forward ? 1 : -1;
  // Only interior waypoints compete, which keeps i + step inside the list in both directions. With
  // waypoints at x = 0, 10, 20, 30 and a point at 19, waypoint 2 wins: forward answers index 3,
  // backward index 1.
  for (int i = 1; i + 1 < static_cast<int>(wpList.size()); ++i) {
    float d = engine::Vector::Distance(GetWaypointPosition(i), point);
    if (d < best) {
      nodeIndex = i + step;
      result = GetWaypointPosition(i + step);
      best = d;
    }
  }
  return result;
}

std::vector<engine::Vec3> PathTD::GetPathInDirection(int index, bool forward) const {
  std::vector<engine::Vec3> points;
  int step = forward ? 1 : -1;
  for (int i = index; i >= 0 && i < static_cast<int>(wpList.size()); i += step) points.push_back(GetWaypointPosition(i));
  return points;
}

void PathTD::CreatePathLine() {
  engine::GameObject* line = world()->CreateObject("PathLine");
  line->transform().SetParent(&transform(), false);
  line->transform().SetPosition(transform().position());

  auto marker = [&](const engine::Vec3& at) {
    if (const engine::GameObject* art = pointMarker.get())
      world()->Instantiate(*art, at, engine::Quaternion::identity, line);
  };
  auto piece = [&](const engine::Vec3& from, const engine::Vec3& to) {
    engine::GameObject* pieceObject = world()->CreateObject("PathLinePiece");
    pieceObject->SetParent(line, false);
    auto* renderer = pieceObject->AddComponent<engine::LineRenderer>();
    renderer->SetPositions({from, to});
    renderer->SetWidth(lineWidth, lineWidth);
    renderer->SetColors(lineColor, lineColor);
    renderer->sortingOrder = kPathLineSortingOrder;
  };

  bool first = true;
  engine::Vec3 last{};
  // Pieces join the tail of one section to the head of the next, so the stretch across a platform
  // itself stays undrawn: point A, a course from H to T and point B give the pieces A-H and T-B.
  for (int i = 0; i < static_cast<int>(wpSectionList.size()); ++i) {
    const WPSection& section = wpSectionList[static_cast<size_t>(i)];
    engine::Vec3 head, tail;
    if (section.isPlatform) {
      auto course = GetWPSectionPath(i);
      // Skipping leaves last unchanged, so the next piece spans from the section before this one.
      if (course->empty()) continue;
      head = course->front();
      tail = course->back();
      marker(head);
      marker(tail);
    } else {
      head = tail = GetWaypointPosition(i);
      marker(head);
    }
    if (!first) piece(last, head);
    first = false;
    last = tail;
  }
}

}  // namespace Vantor
