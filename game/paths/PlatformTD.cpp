#include "game/paths/PlatformTD.hpp"

#include "game/paths/PathTD.hpp"

namespace Vantor {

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
