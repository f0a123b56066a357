#pragma once
// A scripted player for headless runs: it looks at what a player sees on screen (the paths, the resources, the wave
// in progress and the next one, the towers' stats and prices) and acts only through PlayerCommands::Execute, as the
// interface would. For each kind of attacker coming (by path, armour, hit points and speed) it reckons the damage the
// towers can deal it on its way; each think it gathers the moves on offer, one kind per planner, and buys the one
// that closes most of the shortfall per unit of resource, or saves for it. It calls a wave when the level waits for
// the player, and calls the next one early for its bonus only with the field clear and every coming attacker covered
// with room to spare.
//
// A new kind of player action joins as one more planner that offers its moves (see kPlanners in the .cpp).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/core/PlayerCommands.hpp"

namespace Vantor {

class UnitTower;
struct BuildInfo;
struct UnitStat;

class GreedyBot {
 public:
  /// What the bot has done so far.
  struct Tally {
    std::map<std::string, int> actions;  // accepted commands by kind name
    std::vector<int> spent;              // resources paid for builds and upgrades, one amount per resource type
    int refused = 0;                     // commands the game refused (each changed nothing)
  };

  /// A move on offer: the command, how much closer it brings the defence to covering what comes, what it costs in
  /// all (a sale: the replacement beyond the refund), and what the command itself charges.
  struct Move {
    PlayerCommand command;
    float gain = 0;
    std::vector<int> cost;
    std::vector<int> charged;
  };

  /// A barracks' defenders holding the ground attackers at its rally point, where the towers in reach go on
  /// shooting them.
  struct Hold {
    const UnitTower* tower;  // valid during one think
    engine::Vec3 rally;
    float seconds = 0;    // the longest one attacker is held
    float dps = 0;        // what the defenders deal it meanwhile
    float defenders = 0;  // how many attackers it holds at once
  };

  /// `thinkEvery`: frames between two looks at the field (at least 1). `onlyKind`: when not empty, the one tower
  /// kind (see KindOf) the bot may build; it upgrades what it built along its own line.
  static constexpr int kThinkEvery = 15;
  explicit GreedyBot(int thinkEvery = kThinkEvery, std::string onlyKind = {});

  /// Call after every frame: every thinkEvery frames the bot looks and makes at most one move.
  void AfterFrame();
  const Tally& tally() const { return tally_; }
  /// Live towers in play (not samples, not being replaced) of the current world.
  static int TowersStanding();
  /// The same, counted by kind.
  static std::map<std::string, int> TowersStandingByKind();
  /// A tower's kind: the name of its line, its template's name without the level ("Pa_Rock_3" is "Pa_Rock",
  /// "Whare_Toa" is itself).
  static std::string KindOf(const UnitTower& tower);

 private:
  /// One kind of attacker coming along one path: what it takes to stop them.
  struct Threat {
    std::vector<engine::Vec3> route;  // points every kSampleStep along its path, in the ground plane
    float hitPoints = 0;              // hit points and shield of one
    int armorType = 0;
    float speed = 1;
    bool flying = false;
    bool immuneToSlow = false;  // the wind's gusts do not hold it
    bool immuneToDot = false;   // poison does not take hold of it
    float count = 0;
    float interval = 1;  // seconds between two of them
    float lifeCost = 1;  // life lost when one gets through
  };
  /// A tower's reach: where it stands and what one stat level of it deals.
  struct Reach {
    const UnitTower* tower;  // for its kind, damage type and target mode; valid during one think
    const UnitStat* stat;
    engine::Vec3 position;
  };


  void Think();
  std::vector<Move> MovesOnOffer() const;
  /// Calls `offer` with every tower the bot may build on a free build point: its index in the build list, the
  /// build point, the sample tower and what the build point offers.
  void ForEachFreeBuild(const std::function<void(int tower, int point, const UnitTower& sample, const BuildInfo& info)>&
                            offer) const;
  bool MayBuild(const UnitTower& sample) const;
  void OfferBuilds(std::vector<Move>& moves) const;
  void OfferUpgrades(std::vector<Move>& moves) const;
  /// A sale, when another tower on the same build point would cover what comes better than this one.
  void OfferSales(std::vector<Move>& moves) const;
  /// A barracks on a free build point, its rally point where it keeps most life.
  void OfferBarracks(std::vector<Move>& moves) const;
  /// A standing barracks' rally point moved to where it keeps more life.
  void OfferRallies(std::vector<Move>& moves) const;
  /// An ability cast at the attackers the defence would let through, when there is energy for it.
  void OfferAbilities(std::vector<Move>& moves) const;
  /// The wave calls: start when the level waits for it, Round calls, and early calls when it is safe.
  bool CallWave();
  bool Do(const PlayerCommand& command, const std::vector<int>& charged);

  /// The attackers of the wave in progress and the next one, and the reach of the standing towers.
  void ReadField();
  /// Damage the towers of `defence` deal one attacker of `threat` on its way: each point of its route counts for
  /// the seconds it takes to cross it, longer where a tower slows it.
  static float Dealt(const std::vector<Reach>& defence, const std::vector<Hold>& holds, const Threat& threat);
  /// How much of what comes `defence` and `holds` cover, in life kept.
  float Coverage(const std::vector<Reach>& defence, const std::vector<Hold>& holds) const;
  /// The best rally point within reach of `centre` for a barracks holding like `hold` (which it replaces when
  /// standing), and the life it keeps; false when no attacker path is in reach.
  bool BestRally(const engine::Vec3& centre, float radius, Hold hold, engine::Vec3& rally, float& covered) const;
  /// How much of what comes the standing towers cover, with `without` (a standing tower) taken away and `with`
  /// added.
  float Covered(const Reach* without, const Reach* with) const;
  /// Every coming attacker meets at least `margin` times the damage it takes to stop it.
  bool CoveredBy(float margin) const;

  int thinkEvery_;
  std::string onlyKind_;
  int framesToThink_ = 0;
  std::vector<Threat> threats_;
  std::vector<Reach> defence_;  // the standing towers; valid during one think
  std::vector<Hold> holds_;     // the standing barracks; valid during one think
  // Builds refused at a build point (a tower would close the way) are not tried there again until the next wave.
  std::vector<std::pair<int, int>> refusedBuilds_;
  int refusedForWave_ = -2;
  Tally tally_;
};

}  // namespace Vantor
