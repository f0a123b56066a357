#pragma once
// Keeps one text element in the current language: the English or the Maori text, with an optional suffix. Follows a
// change of language at once while enabled, and catches up when enabled again.
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/meta/Languages.hpp"

namespace engine {
class Text;
}

class MultiLanguageText : public engine::Component {
  ENGINE_COMPONENT(MultiLanguageText)
  /// Shown in place of a Maori text nobody has written yet.
  static constexpr std::string_view kMissingMaori = "PLEASE IMPLEMENT!";

  std::string _englishText;
  std::string _maoriText;
  /// Put after either text (a number, a unit); shown from the next update.
  std::string _textToAppend;
  /// The element it drives; the Text on its own object when none is set.
  engine::Ref<engine::Text> _textObject;

  /// The text for `language`, suffix included.
  std::string TextFor(Languages::Language language) const;
  /// Replaces both texts and shows the current one.
  void SetText(std::string english, std::string maori);
  /// Stores the suffix only; it shows with the next update.
  void SetAppendedText(std::string textToAppendWith);
  void UpdateToSelectedLanguage();
  /// Handler of Languages::UpdateLanguage.
  void LanguageUpdated(Languages::Language newLanguage);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::SubscriptionId subscription_{};
};
