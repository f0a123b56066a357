#pragma once
// A function of one interface element (valid during the call), as pointer enter and exit hand it over.
#include <functional>

namespace engine {
class GameObject;
}

namespace Vantor {

using Callback = std::function<void(engine::GameObject* element)>;

}  // namespace Vantor
