#pragma once
// The level's single placement service for towers: which towers may be built here (the tower list), the build
// platforms, what may be built under a screen point (a BuildInfo), charging and placing new towers, the towers the
// designer placed in the scene, and one inactive sample per buildable tower to preview, price and drag a build.
// Player actions reach it through PlayerCommands; the interface asks it only for queries and previews.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class PlatformTD;
class UnitTower;

enum class _BuildMode { PointNBuild = 0, DragNDrop = 1 };
enum class _TileStatus { NoPlatform = 0, Available = 1, Unavailable = 2, Blocked = 3, NotInBuildPhase = 4 };

/// The answer of a build-point check.
struct BuildInfo {
  _TileStatus status = _TileStatus::Available;
  engine::Vec3 position{0, 0, 0};  // where a tower would stand
  engine::Ref<PlatformTD> platform;
  std::vector<int> availableTowerIDList;  // indices into the manager's towerList
  int cell = -1;  // on a walkable platform: the grid cell (node index) the tower would stand on; -1 otherwise
};

class BuildManager : public engine::Component {
  ENGINE_COMPONENT(BuildManager)
  static constexpr float kDefaultGridSize = 1.5f;

  _BuildMode buildMode = _BuildMode::PointNBuild;
  /// Edge of one grid cell in world units; at least 0.25.
  float gridSize = kDefaultGridSize;
  /// Refuse building while attackers are on the field.
  bool disableBuildWhenInPlay = false;
  bool autoAdjustTextureToGrid = true;
  /// Every platform of the scene, in the scene's order; a platform's index here is its build-point number.
  std::vector<engine::Ref<PlatformTD>> buildPlatforms;
  /// Authored templateIDs not buildable in this level.
  std::vector<int> unavailableTowerIDList;
  /// templateIDs of the towers taken from the tower table.
  std::vector<int> availableTowerIDList;
  /// Buildable tower templates; an index here is the tower identifier the interface and commands use.
  std::vector<engine::Ref<UnitTower>> towerList;
  /// Live towers created so far in this level: the source of instance identifiers (the first is 1).
  int towerCount = 0;
  uint32_t maskPlatform = 0;
  uint32_t maskAll = 0;
  uint32_t maskIndicator = 0;
  /// One sample per towerList entry, same index; children of the manager, inactive unless previewed or dragged.
  std::vector<engine::Ref<UnitTower>> sampleTowerList;
  int currentSampleID = -1;
  engine::Ref<engine::GameObject> _buildImage;

  /// The level's build manager; none while the level has none.
  static inline engine::Ref<BuildManager> instance;

  /// Start-up, by the level controller after the perk manager: tower list and platforms.
  void Init();
  /// Before the first frame: the layer masks and the sample towers.
  void Start() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  static BuildManager* GetInstance() { return instance.get(); }
  static bool UseDragNDrop();
  /// The grid cell edge of the level's manager; kDefaultGridSize without one.
  static float GetGridSize();
  static int GetTowerCount();
  /// The tower list (a new empty list without a manager).
  static std::vector<engine::Ref<UnitTower>> GetTowerList();
  static int GetTowerListCount();
  /// The first tower of the list with this templateID; nullptr for none.
  static UnitTower* GetTowerTemplate(int ID);
  /// Index in the tower list of the first tower with this templateID; -1 for none.
  static int GetTowerIndex(int templateID);

  /// What may be built under a screen point (pixels); `towerID` (a towerList index, -1 any) narrows the check.
  static BuildInfo CheckBuildPoint(const engine::Vec3& pointer, int towerID = -1);
  /// The same for build platform `platformIndex` of buildPlatforms (as a tap on it would answer); NoPlatform for
  /// an index out of range or a platform that holds a tower.
  static BuildInfo CheckBuildPlatform(int platformIndex, int towerID = -1);
  /// The same for grid cell `cell` (a node index) of walkable build platform `platformIndex`: the tower would stand
  /// on that cell. NoPlatform for a platform that is not walkable or a cell its grid does not have, Blocked for a
  /// cell an obstacle or a tower blocks.
  static BuildInfo CheckBuildCell(int platformIndex, int cell, int towerID = -1);
  /// Index of `platform` in buildPlatforms; -1 for none.
  static int GetPlatformIndex(const PlatformTD* platform);
  /// Where a tower on `platform` stands: the platform's position, wherever it was hit.
  static engine::Vec3 GetTilePos(const PlatformTD& platform, const engine::Vec3& hitPos);
  /// Moves or clears the hover marker for a cursor position.
  static void SetTileIndicator(const engine::Vec3& cursor);

  /// Builds tower `ID` of the tower list (drag-and-drop: starts the drag). The refusal message, or "".
  static std::string BuildTower(int ID, const BuildInfo* bInfo, int pointerID = -1);
  /// Charges and places a clone of `tower` per `bInfo` (nullptr: no build point). The refusal message, or "".
  static std::string _BuildTower(UnitTower* tower, const BuildInfo* bInfo);
  /// Starts dragging sample `ID`. "More Kura required!" (and nothing started) when it cannot be paid.
  static std::string StartDragNDrop(int ID, int pointerID = -1);
  static bool InDragNDrop();
  static void ExitDragNDrop();
  /// A tower the designer placed: put on the platform within one grid size, given an identifier, into play.
  static void PreBuildTower(UnitTower* tower);

  /// Sample `ID` of the tower list; nullptr out of range.
  static UnitTower* GetSampleTower(int ID);
  /// The first sample with the tower's templateID; nullptr for none.
  static UnitTower* GetSampleTower(const UnitTower* tower);
  /// Previews sample `ID` on the build point.
  static void ShowSampleTower(int ID, const BuildInfo* buildInfo);
  static void ClearSampleTower();
  /// Makes a further tower buildable during the level.
  static void AddNewTower(UnitTower* newTower);

  /// The refusal shown when a tower would close the last way across a walkable platform, in the player's language.
  static std::string PathClosedMessage();

 private:
  UnitTower* CreateSampleTower(const UnitTower& source);
  void FillTowerList();
};

}  // namespace Vantor
