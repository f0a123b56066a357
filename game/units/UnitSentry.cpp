/*
 * Takes the tower layer before the unit's creation, then starts two endless routines sharing
 * `target`: one chooses it, the other shoots at it.
 */
#include "game/units/UnitSentry.hpp"

#include "engine/core/GameObject.hpp"
#include "game/core/Vantor.hpp"
#include "game/units/AnimatedDefender.hpp"


namespace Vantor {

void UnitSentry::Awake() {
  gameObject()->SetLayer(Vantor::GetLayerTower());
  Unit::Awake();
}

void UnitSentry::Start() {
  Init();
  StartCoroutine(ScanForTargetRoutine());
  StartCoroutine(TurretRoutine());
}

void UnitSentry::Update() {
  Unit::Update();
  TurnShootersToTarget();
}

}  // namespace Vantor
