/*
 * Switches off a referenced object on request, checking first that the reference still resolves.
 */
#include "game/fx/Deactivate_Object.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"

void Deactivate_Object::DeactivateObject() {
  if (engine::GameObject* target = _objectToDeactivate.get()) target->SetActive(false);
}

void Deactivate_Object::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("_objectToDeactivate", _objectToDeactivate);
}
