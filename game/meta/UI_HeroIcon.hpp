#pragma once
// The chosen hero's picture on the menus.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
}

class UI_HeroIcon : public engine::Component {
  ENGINE_COMPONENT(UI_HeroIcon)
  static inline engine::Ref<UI_HeroIcon> Instance;

  engine::Ref<engine::Image> _heroIconImage;
  /// Six pictures in hero order: Tane, Mahuika, Tawhirimatea, Hine, Whiro, Ruaumoko.
  std::vector<std::string> _heroIcons;
  std::string _selectedHeroID;

  /// Shows the picture of `heroID`; an ID that is not one of the six leaves the picture as it was.
  void SetHeroIcon(const std::string& heroID);
  void SetHeroIcon(int heroIconIndex);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;
};
