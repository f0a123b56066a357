/*
 * Each enabling starts a coroutine that waits out the duration and then unspawns or destroys the
 * object.
 */
#include "game/fx/SelfDeactivator.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/World.hpp"
#include "game/core/ObjectPoolManager.hpp"

// Starting here gives an object reused from the pool a new countdown every time it is enabled.
void SelfDeactivator::OnEnable() { StartCoroutine(Expire()); }

engine::Routine SelfDeactivator::Expire() {
  co_await engine::WaitForSeconds{duration};
  if (useObjectPool) Vantor::ObjectPoolManager::Unspawn(gameObject());
  else engine::Destroy(gameObject());
}

void SelfDeactivator::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("useObjectPool", useObjectPool)("duration", duration);
}
