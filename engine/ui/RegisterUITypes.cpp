/*
 * Passes the module's concrete component types to the ComponentRegistry, one template call per
 * type, with no state kept here. A new component type needs both its include and its own line in
 * the function to be registered by this call. The shared bases LayoutGroup and Selectable are not
 * in the list; LayoutGroup has pure virtual functions, so no object of it could be created from
 * data anyway.
 */
#include "engine/ui/RegisterUITypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/KeyboardNavigation.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

namespace engine {

void RegisterUITypes() {
  ComponentRegistry::Register<Button>();
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<CanvasGroup>();
  ComponentRegistry::Register<CanvasScaler>();
  ComponentRegistry::Register<GridLayoutGroup>();
  ComponentRegistry::Register<HorizontalLayoutGroup>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<Mask>();
  ComponentRegistry::Register<RectTransform>();
  ComponentRegistry::Register<Slider>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<Toggle>();
  ComponentRegistry::Register<KeyboardNavigation>();
  ComponentRegistry::Register<ToggleGroup>();
  ComponentRegistry::Register<VerticalLayoutGroup>();
}

}  // namespace engine
