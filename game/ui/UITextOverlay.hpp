#pragma once
// The floating texts: each text rises from its level point for textDuration seconds of game time, zooming up and
// back in its first half and fading out in its second. A pool of 20 texts (the first from the layout, its first
// child with a Text; clones named "Text " + i) grows when all are in use.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

namespace Vantor {

struct TextOverlay;

class UITextOverlay : public engine::Component {
  ENGINE_COMPONENT(UITextOverlay)
  static inline engine::Ref<UITextOverlay> instance;
  static constexpr int kPoolSize = 20;
  /// The player's setting for floating texts; off, no text shows.
  bool enableTextOverlay = true;
  std::vector<engine::Ref<engine::Text>> textOverlayList;
  /// Taken from the first text at start.
  engine::Color defaultColor{1, 1, 1, 1};
  float defaultFontSize = 16;
  /// Seconds of game time a text shows.
  float textDuration = 0.5f;
  float durationMultiplier = 2;
  /// Upward drift in interface units per second of game time.
  static constexpr float kRiseSpeed = 7.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  /// Handler of TextOverlay::onTextOverlayE.
  void NewTextOverlay(const TextOverlay& overlayInstance);
  /// The font size of a text `scale` times the default: rounded to the nearest whole size, halves to even.
  float FontSizeFor(float scale) const;
  /// Where `worldPos` shows on the overlay.
  engine::Vec2 GetScreenPos(const engine::Vec3& worldPos) const;
  /// The first empty text, cloned when there is none.
  int GetUnusedTextOverlay();

 private:
  engine::Routine TextOverlayRoutine(engine::Vec3 pos, engine::Ref<engine::Text> txt);
  engine::Routine ZoomEffect(engine::Ref<engine::Text> txt);
  engine::SubscriptionId subscription_{};
  // The texts' scatter comes from a generator of the overlay's own, so that showing texts never shifts the draws
  // of the game's rules from the shared one.
  engine::RandomGenerator scatter_{0x7e47u};
};

}  // namespace Vantor
