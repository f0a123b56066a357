/*
 * Lets an animation event deactivate the object that carries this component.
 */
#include "game/fx/AnimatedSetActive.hpp"

#include "engine/core/GameObject.hpp"

void AnimatedSetActive::SetObjectActive() { gameObject()->SetActive(false); }
