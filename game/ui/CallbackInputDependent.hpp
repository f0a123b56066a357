#pragma once
// A function of one interface element (valid during the call) and the pointer that acted on it (-1 the mouse, else
// the finger id), as pointer down and up hand it over.
#include <functional>

namespace engine {
class GameObject;
}

namespace Vantor {

using CallbackInputDependent = std::function<void(engine::GameObject* element, int pointerID)>;

}  // namespace Vantor
