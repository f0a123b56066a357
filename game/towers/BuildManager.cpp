/*
 * Turns a player's choice of tower and spot into a placed, paid-for tower. Init builds the tower
 * list and hands its templateIDs to the platforms; Start then makes one sample per list entry, so
 * a list index also finds its sample. A check by screen point, platform or cell yields a
 * BuildInfo, which _BuildTower uses to refuse or to charge, clone the template and tie the clone
 * to its platform. In drag mode BuildTower starts the sample's drag routine instead. The static
 * methods work through the shared instance, which Init sets and OnDestroy clears.
 */
#include "game/towers/BuildManager.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/SceneQuery.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/PathFinder.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/towers/UnitTower.hpp"

namespace Vantor {

namespace {
// Lower bound enforced twice: Reflect clamps the authored value, and Init raises a smaller one set
// by other means.
constexpr float kMinGridSize = 0.25f;
// Far from the origin, so a sample that has just been switched on does not show at its old place
// before the drag routine first positions it.
const engine::Vec3 kDragStart{9999, 9999, 9999};

// Turns a layer number into its mask bit: layer 3 gives 1 << 3 = 8. The layer must lie in 0 to 31,
// or the shift is undefined.
uint32_t Bit(int layer) { return 1u << layer; }
}  // namespace

// Start-up.

void BuildManager::Init() {
  // The static methods work from here on; an earlier manager still registered is replaced.
  instance = this;
  // The bound is applied before the loop below, because each platform receives gridSize in its own
  // Init.
  gridSize = std::max(kMinGridSize, gridSize);
  // Must run before the platforms are initialised: they are given availableTowerIDList, which is
  // filled here.
  FillTowerList();

  buildPlatforms.clear();
  for (PlatformTD* platform : FindAllInScene<PlatformTD>()) {
    platform->Init(gridSize, autoAdjustTextureToGrid, availableTowerIDList);
    buildPlatforms.emplace_back(platform);
  }
}

// Rebuilds both lists from the tower table, keeping table order. Entries that are not towers, are
// flagged disableInBuildManager or are named in unavailableTowerIDList are skipped, so a list
// index is not a table index. With table templateIDs 4, 7, 9 and 7 unavailable, 9 ends up at index
// 1.
void BuildManager::FillTowerList() {
  availableTowerIDList.clear();
  towerList.clear();
  for (const engine::Ref<Unit>& entry : Vantor::GetTowerDBList()) {
    auto* tower = dynamic_cast<UnitTower*>(entry.get());
    if (!tower) {
      // An empty table entry also fails the cast, but it has no name to report and is skipped
      // silently.
      if (entry) engine::Log::Error("TowerDB: {} is not a tower; it is left out", entry->unitName);
      continue;
    }
    if (tower->disableInBuildManager) continue;
    if (std::find(unavailableTowerIDList.begin(), unavailableTowerIDList.end(), tower->templateID) !=
        unavailableTowerIDList.end())
      continue;
    // The two lists grow together, so entry i of one describes entry i of the other.
    towerList.emplace_back(tower);
    availableTowerIDList.push_back(tower->templateID);
  }
  // A list naming a tower the table does not have is a level's data fault: it excludes nothing.
  for (int id : unavailableTowerIDList)
    if (!Vantor::GetDBTower(id))
      engine::Log::Error("BuildManager: unavailableTowerIDList names tower {}, which the tower table does not have", id);
}

// Needs the tower list from Init: samples are cloned from it.
void BuildManager::Start() {
  maskPlatform = Bit(Vantor::GetLayerPlatform());
  const uint32_t units = Bit(Vantor::GetLayerCreep()) | Bit(Vantor::GetLayerCreepF()) |
                         Bit(Vantor::GetLayerDefender()) | Bit(Vantor::GetLayerShootObject());
  maskAll = maskPlatform | units | Bit(Vantor::GetLayerTerrain());
  // The same layers as maskAll plus the tower layer.
  maskIndicator = maskPlatform | Bit(Vantor::GetLayerTerrain()) | Bit(Vantor::GetLayerTower()) | units;

  // An empty list entry still gets an empty sample slot; skipping it would shift every later
  // sample away from its tower's index.
  sampleTowerList.clear();
  for (const engine::Ref<UnitTower>& tower : towerList)
    sampleTowerList.emplace_back(tower ? CreateSampleTower(*tower) : nullptr);
}

void BuildManager::OnDestroy() {
  // A manager that has since been replaced must not clear its successor's registration.
  if (instance.get() == this) instance.reset();
}

void BuildManager::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("buildMode", buildMode)("gridSize", gridSize, engine::Range::AtLeast(kMinGridSize).Clamped())(
      "disableBuildWhenInPlay", disableBuildWhenInPlay)(
      "autoAdjustTextureToGrid", autoAdjustTextureToGrid)("unavailableTowerIDList", unavailableTowerIDList)(
      "towerCount", towerCount);
}

// Clones the template as a child of the manager and turns the clone into a passive preview. It is
// switched off at once, and ShowSampleTower or StartDragNDrop switches it on when needed.
UnitTower* BuildManager::CreateSampleTower(const UnitTower& source) {
  engine::GameObject* copy = world()->Instantiate(*source.gameObject(), gameObject());
  // A sample is never hit by a pointer, a scan or a shot.
  for (engine::Collider* collider : copy->GetComponentsInChildren<engine::Collider>(true)) engine::Destroy(collider);
  copy->SetActive(false);
  auto* sample = copy->GetComponent<UnitTower>();
  // The cast is needed because the sample keeps a mutable pointer to its source, while this method
  // takes the source as const.
  sample->SetAsSampleTower(const_cast<UnitTower*>(&source));
  return sample;
}

// Queries.

bool BuildManager::UseDragNDrop() { return instance && instance->buildMode == _BuildMode::DragNDrop; }

float BuildManager::GetGridSize() {
  const BuildManager* manager = instance.get();
  // Callers such as PreBuildTower use this as a distance, so the fallback is a usable size rather
  // than 0.
  return manager ? manager->gridSize : kDefaultGridSize;
}

int BuildManager::GetTowerCount() { return instance ? instance->towerCount : 0; }

// Returns a copy of the vector: adding or removing entries in it does not change the manager's
// list, though the handles still refer to the same templates.
std::vector<engine::Ref<UnitTower>> BuildManager::GetTowerList() {
  return instance ? instance->towerList : std::vector<engine::Ref<UnitTower>>{};
}

int BuildManager::GetTowerListCount() { return instance ? static_cast<int>(instance->towerList.size()) : 0; }

UnitTower* BuildManager::GetTowerTemplate(int ID) {
  if (!instance) return nullptr;
  // Empty handles are skipped, so a template that has gone away counts as not found.
  for (const engine::Ref<UnitTower>& tower : instance->towerList)
    if (tower && tower->templateID == ID) return tower.get();
  return nullptr;
}

// Translates a templateID, which is authored data, into the list index that BuildTower and the
// checks expect. With templateIDs 4 and 9 in the list, 9 gives 1.
int BuildManager::GetTowerIndex(int templateID) {
  if (!instance) return -1;
  const auto& list = instance->towerList;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->templateID == templateID) return static_cast<int>(i);
  return -1;
}

// The inverse of indexing buildPlatforms, used to name a platform by number in a build command.
int BuildManager::GetPlatformIndex(const PlatformTD* platform) {
  if (!instance || !platform) return -1;
  const auto& list = instance->buildPlatforms;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == platform) return static_cast<int>(i);
  return -1;
}

// The hit position is ignored, so a tap near a platform's edge still builds at its centre;
// ChooseCell later replaces this position on a walkable platform.
engine::Vec3 BuildManager::GetTilePos(const PlatformTD& platform, const engine::Vec3& /*hitPos*/) {
  return platform.transform().position();
}

// Build points.

namespace {

// Fills a hit platform into `info`: position, platform and the tower-list indices it allows.
void DescribePlatform(const BuildManager& manager, PlatformTD& platform, const engine::Vec3& hitPos, int towerID,
                      BuildInfo& info) {
  // Position and platform are filled in before the availability check, so a refusal as Unavailable
  // still tells the caller which platform it concerns.
  info.position = BuildManager::GetTilePos(platform, hitPos);
  info.platform = &platform;
  // Platforms store templateIDs while callers pass and receive list indices; the code below
  // converts between the two.
  const std::vector<int>& allowed = platform.availableTowerIDList;
  // A negative towerID asks about the platform in general and skips this check. An index past the
  // end of the list is answered as Unavailable.
  if (towerID >= 0) {
    const UnitTower* wanted = towerID < static_cast<int>(manager.towerList.size())
                                  ? manager.towerList[static_cast<size_t>(towerID)].get()
                                  : nullptr;
    if (!wanted || std::find(allowed.begin(), allowed.end(), wanted->templateID) == allowed.end())
      info.status = _TileStatus::Unavailable;
  }
  // A refused platform leaves the index list empty.
  if (info.status != _TileStatus::Available) return;
  // The result follows the platform's order, not the list's. With list templateIDs 4, 7, 9 and a
  // platform allowing 9 and 4, the indices come out as 2, 0.
  for (int templateID : allowed)
    for (size_t i = 0; i < manager.towerList.size(); ++i)
      if (manager.towerList[i] && manager.towerList[i]->templateID == templateID)
        info.availableTowerIDList.push_back(static_cast<int>(i));
}

// Puts the build of `info` on grid cell `cell` of walkable `platform` (-1: none found; nothing changes).
void ChooseCell(const PlatformTD& platform, int cell, BuildInfo& info) {
  // An earlier refusal is kept: a Blocked cell does not overwrite Unavailable.
  if (cell < 0 || info.status != _TileStatus::Available) return;
  const NodeTD& node = platform.nodeGraph[static_cast<size_t>(cell)];
  // On a blocked cell the position stays at the platform's centre and info.cell stays -1, so the
  // status has to be read before either is used.
  if (!node.walkable) {
    info.status = _TileStatus::Blocked;
    return;
  }
  info.position = node.pos;
  info.cell = cell;
}

// A single active unit is enough to close building, and it opens again when the count returns to
// 0. Levels without disableBuildWhenInPlay stay open throughout.
bool BuildPhaseClosed(const BuildManager& manager) {
  return manager.disableBuildWhenInPlay && SpawnManager::GetActiveUnitCount() >= 1;
}

// The level's manager when it takes builds now; otherwise nullptr, with the refusal's status in `info`.
BuildManager* OpenForBuilding(BuildInfo& info) {
  // A missing manager is reported as NoPlatform, so callers need no separate status for a level
  // without building.
  BuildManager* manager = BuildManager::instance.get();
  if (!manager) {
    info.status = _TileStatus::NoPlatform;
    return nullptr;
  }
  if (BuildPhaseClosed(*manager)) {
    info.status = _TileStatus::NotInBuildPhase;
    return nullptr;
  }
  return manager;
}

}  // namespace

// Casts a ray from the main camera through the pointer, matches the object it hits to a registered
// platform and describes that platform. Only x and y of the pointer are used.
BuildInfo BuildManager::CheckBuildPoint(const engine::Vec3& pointer, int towerID) {
  BuildInfo info;
  BuildManager* manager = OpenForBuilding(info);
  if (!manager) return info;
  engine::Physics::RaycastHit hit;
  engine::Camera* camera = engine::Camera::main();
  // The ray tests only the platform layer, so units, terrain and towers on other layers in front
  // of a platform do not stop it.
  if (!camera ||
      !engine::Physics::Raycast(camera->ScreenPointToRay({pointer.x, pointer.y}), hit, engine::Mathf::Infinity,
                                manager->maskPlatform)) {
    info.status = _TileStatus::NoPlatform;
    return info;
  }
  for (const engine::Ref<PlatformTD>& ref : manager->buildPlatforms) {
    PlatformTD* platform = ref.get();
    if (platform && platform->gameObject() == hit.gameObject()) {
      DescribePlatform(*manager, *platform, hit.point, towerID, info);
      // On a maze the tower goes on the cell under the pointer, not on the platform's centre.
      if (platform->walkable) ChooseCell(*platform, PathFinder::GetNearestNode(hit.point, platform->nodeGraph, 0), info);
      break;
    }
  }
  // The build-point marker belongs to the indicators, which come with the interface.
  return info;
}

// Answers without a camera or pointer, so a command can name a platform by number. On a walkable
// platform the position is the centre and cell stays -1; CheckBuildCell refines it.
BuildInfo BuildManager::CheckBuildPlatform(int platformIndex, int towerID) {
  BuildInfo info;
  BuildManager* manager = OpenForBuilding(info);
  if (!manager) return info;
  PlatformTD* platform = platformIndex >= 0 && platformIndex < static_cast<int>(manager->buildPlatforms.size())
                             ? manager->buildPlatforms[static_cast<size_t>(platformIndex)].get()
                             : nullptr;
  // A platform with a tower has its collider off: a tap on it finds no platform.
  if (!platform || platform->_tower) {
    info.status = _TileStatus::NoPlatform;
    return info;
  }
  DescribePlatform(*manager, *platform, platform->transform().position(), towerID, info);
  return info;
}

// Builds on the platform check and then narrows it to one cell.
BuildInfo BuildManager::CheckBuildCell(int platformIndex, int cell, int towerID) {
  BuildInfo info = CheckBuildPlatform(platformIndex, towerID);
  PlatformTD* platform = info.platform.get();
  // The platform is empty when building is closed, the index is bad or the platform already holds
  // a tower; the status already says why.
  if (!platform) return info;
  // The bounds check must come before ChooseCell, which indexes nodeGraph without checking the
  // upper end.
  if (!platform->walkable || cell < 0 || cell >= static_cast<int>(platform->nodeGraph.size())) {
    info.status = _TileStatus::NoPlatform;
    return info;
  }
  ChooseCell(*platform, cell, info);
  return info;
}

void BuildManager::SetTileIndicator(const engine::Vec3& /*cursor*/) {
  // The hover marker is drawn by the indicator manager, which comes with the interface.
}

// Building.

std::string BuildManager::PathClosedMessage() {
  if (PlayerPrefUtil::GetLanguage() == Languages::Language::Maori)
    return "Kāore e taea te hanga i konei: ka katia te ara whakamutunga o ngā hoariri";
  return "Cannot build here: it would close the attackers' last way through";
}

// In drag mode bInfo is not used, since the spot is chosen by the drag. Otherwise the index is
// checked, the preview removed and the template passed on.
std::string BuildManager::BuildTower(int ID, const BuildInfo* bInfo, int pointerID) {
  if (UseDragNDrop()) return StartDragNDrop(ID, pointerID);
  BuildManager* manager = instance.get();
  if (!manager || ID < 0 || ID >= static_cast<int>(manager->towerList.size())) return "Invalid build position";
  // The preview is removed before the build is judged, so it disappears even when _BuildTower
  // refuses.
  ClearSampleTower();
  return _BuildTower(manager->towerList[static_cast<size_t>(ID)].get(), bInfo);
}

// Every refusal is decided before the resources are spent; a new check belongs above
// SpendResource, or a refused player would pay. The build phase is not tested again here: the
// status in bInfo stands for it.
std::string BuildManager::_BuildTower(UnitTower* tower, const BuildInfo* bInfo) {
  BuildManager* manager = instance.get();
  if (!bInfo) return UseDragNDrop() ? "Invalid build position" : "Select a Build Point First";
  if (!manager || !tower || bInfo->status != _TileStatus::Available) return "Invalid build position";
  // Resource towers have to wait for the game to start; other types may be placed before it.
  if (tower->type == _TowerType::Resource && !GameControl::IsGameStarted()) return "Cant Build Tower before spawn start";

  PlatformTD* platform = bInfo->platform.get();
  // A tower on a walkable platform blocks a node (a mine does not); it may not close the last way across.
  const bool blocksNode = tower->type != _TowerType::Mine;
  // Asked before anything is charged or placed, with the node that the position would block.
  // Platforms that are not walkable skip the question.
  if (platform && platform->walkable && blocksNode &&
      !platform->LeavesAWayThrough(platform->NodeToBlock(bInfo->position)))
    return PathClosedMessage();

  // The price comes from the sample, not the template: GetCost applies the build price and its
  // perk reduction only when isSampleTower is set, and would otherwise quote an upgrade.
  UnitTower* sample = GetSampleTower(tower);
  if (!sample) return "Invalid build position";
  std::vector<int> cost = sample->GetCost(0);
  // -1 is the answer for a payable cost; any other value means a resource falls short.
  if (ResourceManager::HasSufficientResource(cost) != -1) return "More Kura required!";
  ResourceManager::SpendResource(cost);

  engine::Quat rotation = platform ? platform->transform().rotation() : engine::Quaternion::identity;
  engine::GameObject* copy = manager->world()->Instantiate(*tower->gameObject(), bInfo->position, rotation);
  auto* newTower = copy->GetComponent<UnitTower>();
  // Counting up before use makes 1 the first identifier.
  manager->towerCount += 1;
  // InitTower has to precede Build, because it creates the barracks that the construction routine
  // activates when it finishes.
  newTower->InitTower(manager->towerCount);
  newTower->Build(false);
  // The node returned by the platform is stored in the tower, which hands it back in
  // RemoveFromGame to free the spot.
  if (platform) newTower->SetPlatform(platform, platform->BuildTower(bInfo->position, newTower, blocksNode));
  return "";
}

// Tests the price so that an unaffordable drag does not begin, but spends nothing here. The
// routine switches the sample off again when the drag ends.
std::string BuildManager::StartDragNDrop(int ID, int pointerID) {
  UnitTower* sample = GetSampleTower(ID);
  if (!sample) return "Invalid build position";
  if (ResourceManager::HasSufficientResource(sample->GetCost(0)) != -1) return "More Kura required!";
  sample->transform().SetPosition(kDragStart);
  sample->gameObject()->SetActive(true);
  sample->StartCoroutine(sample->DragNDropRoutine(pointerID));
  return "";
}

bool BuildManager::InDragNDrop() { return UseDragNDrop() && UnitTower::InDragNDrop(); }

void BuildManager::ExitDragNDrop() { UnitTower::ExitDragNDrop(); }

// Free of charge and without a construction phase: Build is not called. The tower is moved to the
// platform's position and takes its rotation.
void BuildManager::PreBuildTower(UnitTower* tower) {
  BuildManager* manager = instance.get();
  if (!tower || !manager) return;
  std::vector<engine::Collider*> near;
  // The search radius is one grid cell edge, so with the default of 1.5 a platform collider within
  // 1.5 units is found. The first collider carrying a PlatformTD wins.
  engine::Physics::OverlapSphere(tower->transform().position(), GetGridSize(), Bit(Vantor::GetLayerPlatform()), near);
  PlatformTD* platform = nullptr;
  for (engine::Collider* collider : near)
    if ((platform = collider->gameObject()->GetComponent<PlatformTD>())) break;
  if (platform) {
    engine::Vec3 pos = GetTilePos(*platform, tower->transform().position());
    tower->transform().SetPosition(pos);
    tower->transform().SetRotation(platform->transform().rotation());
    // The node is blocked for all types but mines, as in _BuildTower, though here without asking
    // whether a way through remains.
    tower->SetPlatform(platform, platform->BuildTower(pos, tower, tower->type != _TowerType::Mine));
  } else {
    engine::Log::Debug("no platform found for pre-placed tower");
  }
  // Runs with or without a platform, so a tower standing elsewhere also gets an identifier and
  // starts working.
  manager->towerCount += 1;
  tower->InitTower(manager->towerCount);
}

// Samples and previews.

UnitTower* BuildManager::GetSampleTower(int ID) {
  if (!instance || ID < 0 || ID >= static_cast<int>(instance->sampleTowerList.size())) return nullptr;
  return instance->sampleTowerList[static_cast<size_t>(ID)].get();
}

// Matches by templateID rather than by address, since the sample is a clone and not the template
// itself.
UnitTower* BuildManager::GetSampleTower(const UnitTower* tower) {
  if (!instance || !tower) return nullptr;
  for (const engine::Ref<UnitTower>& sample : instance->sampleTowerList)
    if (sample && sample->templateID == tower->templateID) return sample.get();
  return nullptr;
}

// Asking for the sample already on show does nothing, even with another build point; call
// ClearSampleTower first to move it.
void BuildManager::ShowSampleTower(int ID, const BuildInfo* buildInfo) {
  BuildManager* manager = instance.get();
  if (!manager || !buildInfo || manager->currentSampleID == ID) return;
  UnitTower* sample = GetSampleTower(ID);
  if (!sample) return;
  // Must happen before _buildImage is overwritten, or the marker hidden for the previous preview
  // would stay hidden.
  if (manager->currentSampleID >= 0) ClearSampleTower();
  PlatformTD* platform = buildInfo->platform.get();
  manager->_buildImage = platform ? platform->_towerImage.get() : nullptr;
  if (engine::GameObject* marker = manager->_buildImage.get()) marker->SetActive(false);
  manager->currentSampleID = ID;
  sample->transform().SetPosition(buildInfo->position);
  if (platform) sample->transform().SetRotation(platform->transform().rotation());
  // Selecting the sample lets the game treat the preview like a selected tower.
  GameControl::SelectTower(sample);
  sample->gameObject()->SetActive(true);
}

// Undoes ShowSampleTower: the hidden marker comes back, the sample is switched off and -1 records
// that nothing is previewed. Calling it with no preview is harmless.
void BuildManager::ClearSampleTower() {
  BuildManager* manager = instance.get();
  if (!manager || manager->currentSampleID < 0) return;
  if (engine::GameObject* marker = manager->_buildImage.get()) marker->SetActive(true);
  manager->_buildImage.reset();
  if (UnitTower* sample = GetSampleTower(manager->currentSampleID)) sample->gameObject()->SetActive(false);
  manager->currentSampleID = -1;
}

// Extends the tower list, its templateIDs, each platform's allowed IDs and the samples together.
// Missing the platforms would make DescribePlatform answer Unavailable for the new tower.
void BuildManager::AddNewTower(UnitTower* newTower) {
  BuildManager* manager = instance.get();
  if (!manager || !newTower) return;
  // Duplicates are recognised by object, not by templateID.
  for (const engine::Ref<UnitTower>& tower : manager->towerList)
    if (tower.get() == newTower) return;
  manager->towerList.emplace_back(newTower);
  manager->availableTowerIDList.push_back(newTower->templateID);
  for (const engine::Ref<PlatformTD>& platform : manager->buildPlatforms)
    if (platform) platform->availableTowerIDList.push_back(newTower->templateID);
  // Appended last in both lists, so the indices still match: with three towers before, the new
  // tower and its sample are both number 3. This relies on Start having filled the samples.
  manager->sampleTowerList.emplace_back(manager->CreateSampleTower(*newTower));
  Vantor::OnNewBuildableTower(newTower);
}

}  // namespace Vantor
