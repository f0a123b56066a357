#pragma once
// Merges the meshes below it into one mesh on its own object before the first frame, so a prop of many pieces draws
// as one. Its own mesh holder is expected to start empty; the pieces' renderers are hidden and the first child's
// material is used.
#include "engine/core/Component.hpp"

class CombineMesh : public engine::Component {
  ENGINE_COMPONENT(CombineMesh)
  void Start() override;
};
