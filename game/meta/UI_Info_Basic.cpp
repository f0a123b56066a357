/*
 * Selects the first entry in Start, after Awake loaded the table.
 */
#include "game/meta/UI_Info_Basic.hpp"

void UI_Info_Basic::Start() {
  if (!_info.empty()) SetDisplay(_info.front());
}
