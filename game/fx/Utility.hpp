#pragma once
// Small operations on object hierarchies: world scale, and colliders, materials and renderers of every descendant
// (the root's own are left alone).
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Utility {
 public:
  Utility() = delete;
  /// The product, per axis, of the local scales of `t` and all its parents.
  static engine::Vec3 GetWorldScale(const engine::Transform& t);
  /// Removes every descendant's colliders (at the end of the frame).
  static void DestroyColliderRecursively(engine::GameObject& root);
  static void DisableColliderRecursively(engine::GameObject& root);
  /// Names the material of every descendant's renderer after the shader `materialName`.
  static void SetMatRecursively(engine::GameObject& root, std::string_view materialName);
  /// Sets the colour property `colorName` of every descendant's renderer's material.
  static void SetMatColorRecursively(engine::GameObject& root, std::string_view colorName, const engine::Color& color);
  static void DisableAllChildRendererRecursively(engine::GameObject& root);
  static void EnbleAllChildRendererRecursively(engine::GameObject& root);
};
