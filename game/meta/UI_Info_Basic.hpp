#pragma once
// An info display that opens on the first entry of its table (an encyclopedia page).
#include "game/meta/UI_InfoDisplay.hpp"

class UI_Info_Basic : public UI_InfoDisplay {
  ENGINE_COMPONENT(UI_Info_Basic)
  void Start() override;
};
