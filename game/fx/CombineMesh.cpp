/*
 * Bakes the child meshes into one mesh, once, in Start. The object is first moved to the origin
 * unturned, then the pieces are gathered and hidden, and last the rotation is put back. The object
 * itself stays at the origin, since the combined vertices already hold the placement.
 */
#include "game/fx/CombineMesh.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"

void CombineMesh::Start() {
  engine::Transform& own = transform();
  const engine::Quat rotation = own.localRotation();
  // The children keep their place in the level while the parent moves to the origin unturned, so that every
  // piece's local-to-world matrix is its placement in the combined mesh.
  const engine::Vec3 ownPosition = own.position();
  for (int i = 0; i < own.childCount(); ++i) {
    engine::Transform* child = own.GetChild(i);
    // Cancels the parent's coming move: with the parent at x = 10, a child at 12 goes to 22 and
    // returns to 12.
    child->SetPosition(child->position() + ownPosition);
  }
  own.SetPosition(engine::Vec3(0));
  own.SetRotation(engine::Quaternion::identity);

  const std::vector<engine::MeshFilter*> holders = gameObject()->GetComponentsInChildren<engine::MeshFilter>();
  std::vector<engine::Mesh::CombineInstance> parts;
  for (engine::MeshFilter* holder : holders) {
    if (!holder->sharedMesh) continue;
    parts.push_back({holder->sharedMesh, holder->transform().localToWorldMatrix()});
    if (auto* renderer = holder->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
  }
  engine::MeshFilter* ownHolder = GetComponent<engine::MeshFilter>();
  if (!ownHolder) ownHolder = gameObject()->AddComponent<engine::MeshFilter>();
  ownHolder->SetMesh(engine::Mesh::Combine(parts));

  engine::MeshRenderer* ownRenderer = GetComponent<engine::MeshRenderer>();
  if (!ownRenderer) ownRenderer = gameObject()->AddComponent<engine::MeshRenderer>();
  // The size check keeps index 1 in range; otherwise the renderer keeps its own material.
  if (holders.size() > 1)
    if (auto* first = holders[1]->GetComponent<engine::MeshRenderer>()) ownRenderer->material = first->material;
  // Needed in case the loop above hid this renderer too.
  ownRenderer->SetEnabled(true);
  // Turns the combined mesh back, undoing the reset made before the matrices were read.
  own.SetLocalRotation(rotation);
}
