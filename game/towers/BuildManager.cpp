#include "game/towers/BuildManager.hpp"

#include "engine/core/FieldsJson.hpp"
#include "game/core/SceneQuery.hpp"
#include "game/paths/PlatformTD.hpp"

namespace Vantor {

void BuildManager::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("gridSize", gridSize);
}

void BuildManager::Init() {
  instance = this;
  // The platforms lay their grids and plan their crossings now, after every path has registered its crossings.
  // No tower list yet: the towers come with the build menu.
  for (PlatformTD* platform : FindAllInScene<PlatformTD>()) platform->Init(gridSize, true, {});
}

float BuildManager::GetGridSize() {
  const BuildManager* manager = instance.get();
  return manager ? manager->gridSize : kDefaultGridSize;
}

void BuildManager::PreBuildTower(UnitTower*) {}

}  // namespace Vantor
