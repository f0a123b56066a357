#pragma once
// The level's resources: current amounts, gains with perk multipliers, costs (never below 0), the sufficiency test,
// regeneration over game time and amounts carried from one level to the next. Every change raises OnResource.
//
// Resource lists: exactly one whole number per resource type, in the resource table's order; a list of another
// length is refused (gains and costs do nothing, the test answers -99).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/Rsc.hpp"

namespace Vantor {

class ResourceManager : public engine::Component {
  ENGINE_COMPONENT(ResourceManager)
  /// Start with the amounts remembered from the previous level instead of startingValueList.
  bool carryFromLastScene = false;
  /// Amounts to carry into the next level started (process-wide).
  static inline std::vector<int> lastLevelValueList;
  /// Amounts the current level started with (process-wide).
  static inline std::vector<int> initialValueList;
  bool enableRscGen = false;
  /// Per resource type, amount regenerated per second of game time.
  std::vector<float> rscGenRateList;
  /// Per resource type, the starting amount; types beyond its length keep the table's value.
  std::vector<int> startingValueList;
  /// The live entries of this level.
  std::vector<Rsc> rscList;

  /// The manager of the current level; none outside a level.
  static inline engine::Ref<ResourceManager> instance;

  /// Level start: registers as instance, clones the table, sets the starting amounts, starts regeneration.
  void Init();
  void OnEnable() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  /// Number of resource types (0 without a manager).
  static int GetResourceCount();
  /// The live entries (an empty list without a manager); valid during this call only.
  static const std::vector<Rsc>& GetResourceList();
  /// -1 when every amount covers the cost; else the first short type's index; -99 (logged) for a wrong length.
  static int HasSufficientResource(const std::vector<int>& rscL);
  /// Takes the costs (amounts never go below 0). `rscL` ends up holding the applied change (negative).
  static void SpendResource(std::vector<int>& rscL);
  static void SpendResource(std::vector<int>&& rscL) { SpendResource(rscL); }
  /// Pays the gains; with useMul each amount becomes trunc((1 + perk gain multiplier + mulL[i]) * amount).
  /// `rscL` ends up holding the applied change. An empty mulL means none.
  static void GainResource(std::vector<int>& rscL, const std::vector<float>& mulL = {}, bool useMul = true);
  static void GainResource(std::vector<int>&& rscL, const std::vector<float>& mulL = {}, bool useMul = true) {
    GainResource(rscL, mulL, useMul);
  }
  /// Pays `resourceGain` of one type without multipliers; an index out of range is logged and ignored.
  static void GainResource(int resourceIndex, int resourceGain);
  /// A won level remembers its end amounts for the next level.
  static void OnGameOver(bool flag);
  /// A restart carries the amounts the current level started with.
  static void OnRestartLevel();

 private:
  void ApplyChange(std::vector<int>& rscL, const std::vector<float>& mulL, bool useMul, int sign);
  engine::Routine RegenerateRoutine();

  bool regenerationPending_ = false;
};

}  // namespace Vantor
