#pragma once
// Position, rotation and scale of a game object relative to its parent. The hierarchy itself (parent, ordered
// children) lives on GameObject, which owns its children; Transform answers the spatial questions about it.
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  // Local state, relative to the parent.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return Quaternion::EulerAngles(localRotation_); }
  void SetLocalPosition(const Vec3& value);
  void SetLocalRotation(const Quat& value);
  void SetLocalScale(const Vec3& value);
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  // World state.
  Vec3 position() const;
  Quat rotation() const;
  /// Scale in world space, approximated componentwise (exact without rotated non-uniform parents).
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return Quaternion::EulerAngles(rotation()); }
  void SetPosition(const Vec3& value);
  void SetRotation(const Quat& value);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

  Vec3 forward() const { return rotation() * Vector::forward; }
  Vec3 right() const { return rotation() * Vector::right; }
  Vec3 up() const { return rotation() * Vector::up; }

  /// Local point to world point (scale, rotation and position of this transform and its parents).
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  /// Local direction to world direction (rotation only).
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
  /// Local vector to world vector (rotation and scale, no position).
  Vec3 TransformVector(const Vec3& local) const;

  /// Moves by `offset` in world space.
  void Translate(const Vec3& offset) { SetPosition(position() + offset); }
  /// Turns by Euler angles in degrees about the local axes.
  void Rotate(const Vec3& degrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(degrees)); }
  /// Turns so that forward points at `target`.
  void LookAt(const Vec3& target, const Vec3& worldUp = Vector::up);

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  // Hierarchy helpers (forwarded to the owning objects).
  Transform* parent() const { return parent_; }
  int childCount() const;
  Transform* GetChild(int index) const;
  /// Child found by name; "a/b" walks down a path of names. nullptr if absent.
  Transform* Find(std::string_view path) const;
  /// Moves under a new parent (nullptr: to the world root); keeps the world pose when worldPositionStays.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;

  /// Copies the local pose of another transform (template copies).
  void CopyLocalFrom(const Transform& other);

  /// Asks the world to note this object's moves, and its ancestors' (World::DrainMoved); counted, so undo each
  /// call with UnwatchMoves. Objects nobody watches move without being noted, and so do subtrees without any.
  void WatchMoves() { AddWatchesUpward(1); }
  void UnwatchMoves() { AddWatchesUpward(-1); }
  /// Watched objects in this subtree, this one included.
  int watchedInSubtree() const { return watchedInSubtree_; }

 private:
  friend class GameObject;
  friend class World;  // DrainMoved clears inMovedList_
  /// After a change of the local pose: notes the move and marks the subtree dirty.
  void MarkMoved();
  /// Marks this and its descendants dirty; stops at a dirty one, whose subtree is dirty already.
  void MarkDirty();
  void AddWatchesUpward(int delta);
  void UpdateWorld() const;

  // What a creep's step reads and writes (owner, parent, local position, flags) comes first, so that it shares a
  // cache line with the start of the owning object; the cached world pose follows.
  GameObject* owner_;
  Transform* parent_ = nullptr;  // the parent object's transform, kept by GameObject with its own parent pointer
  Vec3 localPosition_{0, 0, 0};
  // Invariant: a dirty transform's descendants are dirty too, so marking can stop at a dirty node. A clean one
  // only becomes clean through UpdateWorld, which cleans its ancestors first.
  mutable bool worldDirty_ = true;
  bool inMovedList_ = false;
  int watchedInSubtree_ = 0;
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 localToWorld_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace engine
