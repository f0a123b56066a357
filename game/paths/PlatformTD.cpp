#include "game/paths/PlatformTD.hpp"

#include <algorithm>

#include "engine/core/FieldsJson.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/core/Vantor.hpp"
#include "game/paths/PathTD.hpp"
#include "game/towers/UnitTower.hpp"

namespace Vantor {

void PlatformTD::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("unavailableTowerIDList", unavailableTowerIDList)("_towerImage", _towerImage)("_collider", _collider)(
      "thisObj", thisObj)("_tower", _tower);
}

void PlatformTD::Update() {
  engine::GameObject* marker = _towerImage.get();
  bool free = !_tower;
  if (marker && marker->activeSelf() != free) marker->SetActive(free);
}

void PlatformTD::Init(float /*gridSize*/, bool /*autoAdjustTextureToGrid*/, const std::vector<int>& towerIDList) {
  thisObj = gameObject();
  gameObject()->SetLayer(Vantor::GetLayerPlatform());
  // Scenes cannot author colliders: the platform makes its own, a thin box over its scaled square.
  _collider = GetComponent<engine::BoxCollider>();
  if (!_collider) _collider = gameObject()->AddComponent<engine::BoxCollider>(engine::Vec3(1, 0.2f, 1));
  availableTowerIDList.clear();
  for (int id : towerIDList)
    if (std::find(unavailableTowerIDList.begin(), unavailableTowerIDList.end(), id) == unavailableTowerIDList.end())
      availableTowerIDList.push_back(id);
}

int PlatformTD::BuildTower(const engine::Vec3& /*pos*/, UnitTower* tower, bool /*blocksNode*/) {
  PlatformOccupied(tower);
  return -1;
}

void PlatformTD::PlatformOccupied(UnitTower* tower) {
  _tower = tower;
  if (engine::GameObject* marker = _towerImage.get()) marker->SetActive(false);
  if (engine::BoxCollider* collider = _collider.get()) collider->SetEnabled(false);
}

void PlatformTD::UnbuildTower(int node) {
  _tower.reset();
  if (engine::BoxCollider* collider = _collider.get()) collider->SetEnabled(true);
  if (engine::GameObject* marker = _towerImage.get()) marker->SetActive(true);
  if (node >= 0 && node < static_cast<int>(nodeGraph.size())) nodeGraph[static_cast<size_t>(node)].walkable = true;
}

int PlatformTD::NodeToBlock(const engine::Vec3& /*pos*/) const { return -1; }

bool PlatformTD::LeavesAWayThrough(int /*node*/) const { return true; }

int PlatformTD::AddSubPath(PathTD& pathInstance, int wpID, engine::GameObject* startP, engine::GameObject* endP) {
  walkable = true;
  auto subPath = std::make_shared<SubPath>();
  subPath->parentPath = &pathInstance;
  subPath->wpIDPlatform = wpID;
  subPath->connectStart = startP;
  subPath->connectEnd = endP;
  subPathList.push_back(std::move(subPath));
  return static_cast<int>(subPathList.size()) - 1;
}

SubPath* PlatformTD::GetSubPath(int ID) const {
  if (ID < 0 || ID >= static_cast<int>(subPathList.size())) return nullptr;
  return subPathList[static_cast<size_t>(ID)].get();
}

std::shared_ptr<const std::vector<engine::Vec3>> PlatformTD::GetSubPathPath(int ID) const {
  const SubPath* subPath = GetSubPath(ID);
  return subPath ? subPath->path : nullptr;
}

}  // namespace Vantor
