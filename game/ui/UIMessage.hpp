#pragma once
// The message line: short texts (a refusal such as "More Kura required!") that pop in over the level, hold and
// fade, counted in real time so that they also run during a pause. Each message takes a free element of the line;
// when every element is showing one, the template is cloned again ("TextMessage" + n). Panels show their managers'
// answers here, and the game's own messages (onGameMessageE) arrive while the line is enabled.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Vantor {

/// One element of the message line.
struct UIMsgItem {
  engine::Ref<engine::GameObject> rootObj;
  engine::Ref<engine::RectTransform> rectT;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::CanvasGroup> canvasG;

  UIMsgItem() = default;
  explicit UIMsgItem(engine::GameObject* element) : rootObj(element) { Init(); }
  virtual ~UIMsgItem() = default;
  UIMsgItem(const UIMsgItem&) = default;
  UIMsgItem& operator=(const UIMsgItem&) = default;
  /// Finds the rectangle, the text (on the element or below) and the fade group (added when missing).
  virtual void Init();
  bool IsShowing() const;
  static UIMsgItem Clone(const engine::GameObject& srcObj, std::string_view name);
};

class UIMessage : public engine::Component {
  ENGINE_COMPONENT(UIMessage)
  /// The template element of one message, in the layout.
  engine::Ref<engine::GameObject> messageObj;
  engine::Vec3 scale{1, 1, 1};
  engine::Vec3 scaleZoomed{1.25f, 1.25f, 1.25f};
  /// The line's elements; the newest message first.
  std::vector<UIMsgItem> msgList;

  static inline engine::Ref<UIMessage> instance;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  /// Shows `msg` on the level's line (an empty text shows nothing); nothing without a message line.
  static void DisplayMessage(const std::string& msg);
  void _DisplayMessage(const std::string& msg);
  /// The newest message still showing, "" when none.
  static std::string CurrentMessage();
  /// Index in msgList of a hidden element; a new clone's when every element is showing.
  int GetUnusedTextIndex();

 private:
  void BuildItems();
  engine::Routine DisplayItemRoutine(UIMsgItem item);
  static engine::Routine ScaleRectTRoutine(engine::Ref<engine::RectTransform> rectt, float dur, engine::Vec3 startS,
                                           engine::Vec3 endS);
};

}  // namespace Vantor
