#pragma once
// Every game component type, for loading from data: one registration function per game folder, and one for all.
// Start-up (the app, the game's test main, fuzz targets) calls RegisterGameTypes once, after
// engine::RegisterEngineTypes and before loading anything. Each is harmless to call again.

namespace Vantor {

/// The types of every game folder.
void RegisterGameTypes();

/// The level core: controller, resources, pool, tables (game/core).
void RegisterCoreTypes();
/// Paths, their manager and the spawner (game/paths).
void RegisterPathsTypes();
/// The unit base and the damage tables (game/units).
void RegisterUnitsTypes();
/// Towers, the build manager and barracks (game/towers).
void RegisterTowersTypes();
/// Creeps and their timed death (game/creeps).
void RegisterCreepsTypes();
/// Saved progress and menus (game/meta).
void RegisterMetaTypes();
/// The towers' types (game/towers).
void RegisterTowersTypes();
/// The player's abilities and the perks, unit special abilities and movement abilities (game/abilities).
void RegisterAbilitiesTypes();
/// The in-level interface (game/ui).
void RegisterUITypes();

}  // namespace Vantor
