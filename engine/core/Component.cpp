/*
 * Drives a component through its lifecycle hooks by means of a few flags. SetEnabled, Activate and
 * Deactivate choose between OnEnable and OnDisable, and enableCalled_ pairs the two, so that
 * neither runs twice in a row. RefreshInPlay follows a change of that flag before the hook is
 * called, so code inside the hook already sees the new state. Routines go to the world's scheduler
 * with this component as their owner.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

// Needs an owning object: unlike world(), it does not test gameObject_ for null.
Transform& Component::transform() const { return gameObject_->transform(); }

World* Component::world() const { return gameObject_ ? gameObject_->world() : nullptr; }

bool Component::InPlayFromSources() const {
  return started_ && enableCalled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy_;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
  if (value) {
    Activate();
  } else if (enableCalled_) {
    enableCalled_ = false;
    RefreshInPlay();
    OnDisable();
  }
}

void Component::Activate() {
  if (destroyed_) return;
  if (!awoken_) {
    // Set before the call, so that an activation from within Awake does not run Awake again.
    awoken_ = true;
    Awake();
    if (!gameObject_->activeInHierarchy()) return;  // Awake may deactivate its own object
  }
  // Awake may have changed enabled_. A SetEnabled(true) there has already run OnEnable through a
  // nested Activate, and enableCalled_ prevents a second one.
  if (enabled_ && !enableCalled_) {
    enableCalled_ = true;
    RefreshInPlay();
    if (!started_ && !startQueued_) {
      if (World* w = world()) w->QueueStart(*this);
    }
    OnEnable();
  }
}

void Component::Deactivate() {
  if (enableCalled_) {
    enableCalled_ = false;
    RefreshInPlay();
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  World* w = world();
  if (!w || !gameObject_->activeInHierarchy() || destroyed_) {
    Log::Warning("Routine not started: \"{}\" is inactive", gameObject_ ? gameObject_->name() : std::string("?"));
    return {};
  }
  return w->scheduler().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (World* w = world()) w->scheduler().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (World* w = world()) w->scheduler().StopAll(*this);
}

}  // namespace engine
