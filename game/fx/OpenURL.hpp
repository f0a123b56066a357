#pragma once
// A button that sends the player to a web page.
#include <string>

#include "engine/core/Component.hpp"

class OpenURL : public engine::Component {
  ENGINE_COMPONENT(OpenURL)
  std::string URL;

  /// Asks the platform to show URL in the system browser. The engine has no browser service yet, so the request is
  /// only logged.
  void OpenLink();
  void Reflect(engine::Fields& f) override;
};
