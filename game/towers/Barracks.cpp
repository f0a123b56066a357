#include "game/towers/Barracks.hpp"

#include "game/units/Unit.hpp"

void Barracks::Init(engine::Ref<Vantor::Unit> unit, int count, float respawn, float rally, float offset,
                    engine::Ref<engine::GameObject> /*rallyIndicator*/, float /*reticleScale*/) {
  unitTemplate = unit;
  unitCount = count;
  respawnTime = respawn;
  rallyRadius = rally;
  offsetRadius = offset;
  RallyEndPoint = transform().position();
}

void Barracks::AddUnit(engine::Ref<Vantor::Unit> /*unit*/, int /*count*/, float /*respawn*/) {}

void Barracks::SetRallyPoint(const engine::Vec3& point, const engine::Vec3& direction, int /*pointerID*/) {
  RallyEndPoint = point;
  RallyDirectionNormal = direction;
}
