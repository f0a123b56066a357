#pragma once
// The message line: one short text (a refusal such as "More Kura required!") shown over the level for a few seconds
// of real time. Panels show their managers' answers here; the text is never a game event.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Text;
}

namespace Vantor {

class UIMessage : public engine::Component {
  ENGINE_COMPONENT(UIMessage)
  /// Seconds of real time a message stays.
  float duration = 2.5f;
  /// The label it writes; the Text on its own object when unset.
  engine::Ref<engine::Text> label;

  static inline engine::Ref<UIMessage> instance;

  void Awake() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  /// Shows `msg` (an empty text shows nothing); nothing without a message line.
  static void DisplayMessage(const std::string& msg);
  /// The text on show now, "" when none.
  static std::string CurrentMessage();

 private:
  engine::Routine ClearAfter(int serial);
  int serial_ = 0;
};

}  // namespace Vantor
