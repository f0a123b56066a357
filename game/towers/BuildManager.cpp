#include "game/towers/BuildManager.hpp"

namespace Vantor {

void BuildManager::Init() { instance = this; }

float BuildManager::GetGridSize() {
  const BuildManager* manager = instance.get();
  return manager ? manager->gridSize : kDefaultGridSize;
}

void BuildManager::PreBuildTower(UnitTower*) {}

}  // namespace Vantor
