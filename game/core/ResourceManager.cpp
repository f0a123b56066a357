/*
 * Keeps the level's resource amounts in rscList, which Init clones from the table and fills with
 * starting amounts; until Init has run, the static calls find no manager. Spending, gaining and
 * regeneration all end in ApplyChange, which scales or negates the amounts, adds them within
 * limits and then raises OnResource. The static value lists outlive the manager: OnGameOver or
 * OnRestartLevel fills lastLevelValueList, and a later Init reads it when carryFromLastScene is
 * set.
 */
#include "game/core/ResourceManager.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/ResourceDB.hpp"
#include "game/core/Vantor.hpp"

namespace Vantor {

namespace {
const std::vector<Rsc> kNoResources;

// Adds in 64 bits because signed int overflow is undefined; INT_MAX + 1 stays at INT_MAX.
int SaturatedAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// The whole part, truncated towards zero, of a scaled amount; an amount beyond the counter's range stops at its end.
int TruncatedAmount(float scaled) {
  // A double holds INT_MAX exactly, whereas a float would round it up to a value outside int's
  // range.
  double whole = std::trunc(static_cast<double>(scaled));
  // NaN would pass through the clamp, and converting it to int is undefined.
  if (std::isnan(whole)) return 0;
  return static_cast<int>(std::clamp<double>(whole, INT_MIN, INT_MAX));
}
}  // namespace

void ResourceManager::Init() {
  instance = this;
  // The level changes these clones, so the cached table keeps its authored values.
  rscList = ResourceDB::LoadClone();
  const size_t n = rscList.size();

  if (carryFromLastScene) {
    // Empty on the first level of the process: the table's values stay.
    for (size_t i = 0; i < lastLevelValueList.size() && i < n; ++i) rscList[i].value = lastLevelValueList[i];
  } else {
    for (size_t i = 0; i < startingValueList.size() && i < n; ++i) rscList[i].value = startingValueList[i];
  }

  // Taken after the starting amounts are set and before any gain or cost, so a restart can bring
  // back exactly these.
  initialValueList.clear();
  for (const Rsc& rsc : rscList) initialValueList.push_back(rsc.value);

  if (enableRscGen) {
    if (rscGenRateList.size() != n)
      engine::Log::Warning("ResourceManager: {} regeneration rates for {} resource types; missing rates are 0",
                           rscGenRateList.size(), n);
    // The level controller starts managers while the scene wakes, perhaps before this object is switched on.
    if (isActiveAndEnabled())
      StartCoroutine(RegenerateRoutine());
    else
      regenerationPending_ = true;
  }
}

void ResourceManager::OnEnable() {
  if (!regenerationPending_) return;
  // Cleared before starting, so that switching the object off and on again does not start a second
  // routine from here.
  regenerationPending_ = false;
  StartCoroutine(RegenerateRoutine());
}

void ResourceManager::OnDestroy() {
  // Another manager may have registered since; only this one's own registration is removed.
  if (instance.get() == this) instance.reset();
}

void ResourceManager::Reflect(engine::Fields& f) {
  f("carryFromLastScene", carryFromLastScene)("enableRscGen", enableRscGen)("rscGenRateList", rscGenRateList)(
      "startingValueList", startingValueList)("rscList", rscList);
}

int ResourceManager::GetResourceCount() {
  ResourceManager* manager = instance.get();
  return manager ? static_cast<int>(manager->rscList.size()) : 0;
}

const std::vector<Rsc>& ResourceManager::GetResourceList() {
  ResourceManager* manager = instance.get();
  return manager ? manager->rscList : kNoResources;
}

int ResourceManager::HasSufficientResource(const std::vector<int>& rscL) {
  const std::vector<Rsc>& held = GetResourceList();
  // Without a manager the held list is empty, so any non-empty cost answers -99.
  if (rscL.size() != held.size()) {
    engine::Log::Debug("error, resource number doesnt match!    {}     {}", held.size(), rscL.size());
    return -99;
  }
  // Holding {50, 10} against a cost of {40, 20}, type 0 is covered and type 1 is short, so the
  // answer is 1.
  for (size_t i = 0; i < held.size(); ++i)
    if (held[i].value < rscL[i]) return static_cast<int>(i);
  return -1;
}

void ResourceManager::SpendResource(std::vector<int>& rscL) {
  if (ResourceManager* manager = instance.get()) manager->ApplyChange(rscL, {}, false, -1);
}

void ResourceManager::GainResource(std::vector<int>& rscL, const std::vector<float>& mulL, bool useMul) {
  if (ResourceManager* manager = instance.get()) manager->ApplyChange(rscL, mulL, useMul, +1);
}

void ResourceManager::GainResource(int resourceIndex, int resourceGain) {
  ResourceManager* manager = instance.get();
  if (!manager) return;
  if (resourceIndex < 0 || resourceIndex >= static_cast<int>(manager->rscList.size())) {
    engine::Log::Warning("ResourceManager: no resource type {} (there are {})", resourceIndex,
                         manager->rscList.size());
    return;
  }
  // ApplyChange takes only full-length lists, so the other types get a change of 0.
  std::vector<int> gain(manager->rscList.size(), 0);
  gain[resourceIndex] = resourceGain;
  manager->ApplyChange(gain, {}, false, +1);
}

void ResourceManager::ApplyChange(std::vector<int>& rscL, const std::vector<float>& mulL, bool useMul, int sign) {
  const size_t n = rscList.size();
  if (rscL.size() != n) return;

  if (sign > 0 && useMul) {
    std::vector<float> multiplier = PerkManager::GetRscGain();
    multiplier.resize(n, 0.0f);  // no perk manager: an empty list, no bonus
    // Perk and caller bonuses add up before scaling: 0.25 and 0.5 turn a gain of 10 into
    // trunc(1.75 * 10) = 17.
    for (size_t i = 0; i < n && i < mulL.size(); ++i) multiplier[i] += mulL[i];
    for (size_t i = 0; i < n; ++i)
      rscL[i] = TruncatedAmount((1.0f + multiplier[i]) * static_cast<float>(rscL[i]));
  }
  if (sign < 0)
    for (int& amount : rscL) amount = -amount;

  // With 5 held and a change of -8 the amount stops at 0, while rscL still carries -8 to the
  // listeners.
  for (size_t i = 0; i < n; ++i) rscList[i].value = std::max(0, SaturatedAdd(rscList[i].value, rscL[i]));
  Vantor::OnResource(rscL);
}

engine::Routine ResourceManager::RegenerateRoutine() {
  // Fractions survive from one tick to the next: a rate of 0.4 reaches about 1.2 on the third
  // tick, pays 1 and keeps about 0.2.
  std::vector<float> accumulated;
  while (true) {
    co_await engine::WaitForSeconds{1.0f};
    const size_t n = rscList.size();
    // Read again each tick, so a changed perk rate counts from the next second.
    std::vector<float> perkRate = PerkManager::GetRscRegen();
    perkRate.resize(n, 0.0f);
    accumulated.resize(n, 0.0f);
    std::vector<int> gain(n, 0);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
      float rate = i < rscGenRateList.size() ? rscGenRateList[i] : 0.0f;
      accumulated[i] += rate + perkRate[i];
      while (accumulated[i] >= 1.0f) {
        accumulated[i] -= 1.0f;
        gain[i] += 1;
        any = true;
      }
    }
    // Regenerated units also get the perk gain multiplier; a tick without a whole unit raises no
    // event.
    if (any) ApplyChange(gain, {}, true, +1);
  }
}

void ResourceManager::OnGameOver(bool flag) {
  ResourceManager* manager = instance.get();
  // A lost level leaves the remembered amounts as they were.
  if (!flag || !manager) return;
  lastLevelValueList.clear();
  for (const Rsc& rsc : manager->rscList) lastLevelValueList.push_back(rsc.value);
}

void ResourceManager::OnRestartLevel() { lastLevelValueList = initialValueList; }

}  // namespace Vantor
