#pragma once
// The always-visible strip of the level: life, the wave counter ("3/10", or "3" with no known total), one item per
// resource, and the start, fast-forward, perk and menu buttons. Texts follow the hub's events.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/ui/UIButton.hpp"
#include "game/ui/UIObject.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Vantor {

class UIHUD : public engine::Component {
  ENGINE_COMPONENT(UIHUD)
  engine::Ref<engine::Text> txtLife;
  engine::Ref<engine::Text> txtWave;
  /// The first resource item, placed in the layout; the others are cloned from it at start.
  engine::Ref<engine::GameObject> rscItemObj;
  engine::Ref<engine::GameObject> butSpawnObj;
  engine::Ref<engine::GameObject> butFFObj;
  engine::Ref<engine::GameObject> butPerkMenuObj;
  engine::Ref<engine::GameObject> butMenuObj;

  /// One item per resource, in the resource table's order (built at start).
  std::vector<UIObject> rscItemList;
  UIButton butSpawn;
  UIButton butFF;

  static inline engine::Ref<UIHUD> instance;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  void OnSpawnButton();
  void OnFFButton();
  void OnPerkButton();
  void OnMenuButton();

  void OnLife(int changedvalue);
  void OnNewWave(int waveID);
  void OnResourceChanged(const std::vector<int>& valueChangedList);
  void OnFastForward(bool flag);

  /// The wave counter's text: "3/10", or "3" when the total is below 1.
  static std::string WaveText(int waveID, int totalWaveCount);

 private:
  void RefreshResources();
};

}  // namespace Vantor
