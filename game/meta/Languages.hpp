#pragma once
// The game's two languages and the one language manager: it holds the current language for the whole run, stores
// it in the saved progress and tells every listener when it changes. Every player-visible text exists in both.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

class Languages : public engine::Component {
  ENGINE_COMPONENT(Languages)
  enum class Language { English = 0, Maori = 1 };

  /// The manager made first; later ones remove themselves.
  static inline engine::Ref<Languages> Instance;
  /// Raised with the new language after every SetLanguage; texts on screen follow it at once.
  static inline engine::Event<Language> UpdateLanguage;

  /// The current language: the manager's, else the stored one (English when none or unknown).
  static Language SelectedLanguage();
  /// Makes `newLanguage` current, stores it and raises UpdateLanguage. Works without a manager too (tools, tests).
  static void SetLanguage(Language newLanguage);

  /// Becomes Instance and lives across scene loads, or removes its object when a manager exists already.
  void Awake() override;
  void OnDestroy() override;

 private:
  Language selected_ = Language::English;
};
