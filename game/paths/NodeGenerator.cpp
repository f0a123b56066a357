/*
 * Builds a platform's grid in three passes over the physics scene. The first casts a ray down for
 * each cell and stores a node at the ground height, the second blocks cells that touch an
 * obstacle, and the third links each walkable node to its reachable neighbours. The order matters,
 * because linking reads the final positions and walkable flags of both ends.
 */
#include "game/paths/NodeGenerator.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "game/core/Vantor.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/towers/BuildManager.hpp"

namespace Vantor {

namespace {
constexpr uint32_t LayerBit(int layer) { return 1u << static_cast<uint32_t>(layer); }
// The ground ray starts this far above a cell; a cell with no ground is left this far up.
constexpr float kRayHeight = 5000;

// Each row's candidates, in link order; wrap-round candidates fail the distance test later.
std::vector<int> Candidates(int id, int W, int N) {
  // First row: there is no row above. With W = 4 and N = 12, id 3 yields 2, 4, 6, 7, 8; id 4
  // starts the next row, about 3.2 cells away, and falls to the distance test.
  if (id <= W - 1) {
    std::vector<int> c;
    if (id != 0) c.push_back(id - 1);
    for (int k : {id + 1, id + W - 1, id + W, id + W + 1}) c.push_back(k);
    return c;
  }
  // Last row: there is no row below, and the corner checks leave out ids that would wrap or run
  // past the end.
  if (id >= N - W) {
    std::vector<int> c{id - 1};
    if (id != N - 1) c.push_back(id + 1);
    if (id != N - W) c.push_back(id - W - 1);
    c.push_back(id - W);
    c.push_back(id - W + 1);
    return c;
  }
  // Middle rows: the two checks drop the ids that would leave the grid, -1 for the first cell of
  // row 1 and N for the last cell of the row before the last.
  std::vector<int> c;
  if (id != W) c.push_back(id - W - 1);
  for (int k : {id - W, id - W + 1, id - 1, id + 1, id + W - 1, id + W}) c.push_back(k);
  if (id != N - W - 1) c.push_back(id + W + 1);
  return c;
}
}  // namespace

void NodeGenerator::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("connectDiagonalNeighbour", connectDiagonalNeighbour);
}

void NodeGenerator::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void NodeGenerator::Init() {
  if (instance) return;
  engine::World* world = engine::World::current();
  if (!world) {
    engine::Log::Error("NodeGenerator: no world to make the node generator in");
    return;
  }
  world->CreateObject("NodeGenerator")->AddComponent<NodeGenerator>()->Register();
}

float NodeGenerator::GetHorizontalDistance(const engine::Vec3& p1, const engine::Vec3& p2) {
  return engine::Vector::Distance(engine::Vec3(p1.x, 0, p1.z), engine::Vec3(p2.x, 0, p2.z));
}

bool NodeGenerator::ConnectDiagonalNeighbour() {
  const NodeGenerator* generator = instance.get();
  return generator && generator->connectDiagonalNeighbour;
}

std::vector<NodeTD> NodeGenerator::GenerateNode(const PlatformTD& platform, float heightOffset) {
  // Makes sure a generator exists before the diagonal setting is read from it below.
  Init();
  const float g = BuildManager::GetGridSize();
  const engine::Transform& t = platform.transform();
  // The cast cuts off a partial cell: a side of 10.5 with a grid size of 2 gives 5 cells.
  const int W = static_cast<int>(t.localScale().x / g);
  const int H = static_cast<int>(t.localScale().z / g);
  std::vector<NodeTD> graph;
  if (W <= 0 || H <= 0) return graph;
  const int N = W * H;
  graph.reserve(static_cast<size_t>(N));

  const uint32_t tower = LayerBit(Vantor::GetLayerTower());
  const uint32_t platformLayer = LayerBit(Vantor::GetLayerPlatform());
  const uint32_t terrain = LayerBit(Vantor::GetLayerTerrain());
  const uint32_t groundMask = ~tower;
  // Terrain is left out here, or the ground under a node could count as its obstacle; lineMask
  // keeps it, so ground rising between two nodes cuts their link.
  const uint32_t obstacleMask = ~(tower | platformLayer | terrain);
  const uint32_t lineMask = ~(tower | platformLayer);

  const engine::Vec3 O = t.TransformPoint({-0.5f, 0, -0.5f});
  // The axes are rotated but not scaled, so the steps along them are in world units.
  const engine::Vec3 X = t.rotation() * engine::Vector::right;
  const engine::Vec3 Z = t.rotation() * engine::Vector::forward;
  for (int r = 0; r < H; ++r) {
    for (int c = 0; c < W; ++c) {
      engine::Vec3 P = O + X * ((static_cast<float>(c) + 0.5f) * g) + Z * ((static_cast<float>(r) + 0.5f) * g);
      P.y += heightOffset;
      engine::Physics::RaycastHit hit;
      engine::Ray down(P + engine::Vec3(0, kRayHeight, 0), engine::Vec3(0, -1, 0));
      // Nodes are appended in this same order, so a node's ID is also its index in graph, which
      // the linking pass relies on.
      int id = r * W + c;
      if (engine::Physics::Raycast(down, hit, engine::Mathf::Infinity, groundMask)) {
        graph.emplace_back(engine::Vec3(P.x, hit.point.y + heightOffset, P.z), id);
      } else {
        graph.emplace_back(engine::Vec3(P.x, P.y + kRayHeight, P.z), id);
        graph.back().walkable = false;
      }
    }
  }

  // Obstacles block cells before any link is made, so no link leads into an obstacle.
  for (NodeTD& node : graph)
    if (node.walkable && engine::Physics::CheckSphere(node.pos, 0.45f * g, obstacleMask)) node.walkable = false;

  // Straight neighbours lie 1 cell apart and diagonal ones about 1.41, so 1.1 admits only the
  // former and 1.5 both, while cells 2 apart stay out.
  const float reach = (ConnectDiagonalNeighbour() ? 1.5f : 1.1f) * g;
  std::vector<int> nodes;
  std::vector<float> costs;
  for (NodeTD& node : graph) {
    if (!node.walkable) continue;
    nodes.clear();
    costs.clear();
    for (int k : Candidates(node.ID, W, N)) {
      if (k < 0 || k >= N) continue;
      const NodeTD& other = graph[static_cast<size_t>(k)];
      if (!other.walkable) continue;
      // Measured flat, so a height difference neither puts a neighbour out of reach nor adds to
      // the link's cost.
      float d = GetHorizontalDistance(node.pos, other.pos);
      if (d >= reach) continue;
      engine::Physics::RaycastHit hit;
      if (engine::Physics::Linecast(node.pos, other.pos, hit, lineMask)) continue;
      nodes.push_back(k);
      costs.push_back(d);
    }
    node.SetNeighbour(nodes, costs);
  }
  return graph;
}

}  // namespace Vantor
