#include "engine/core/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {

// Bit for bit: a set that changes nothing (the same value written again, as a flip each frame does) is no move.
// -0 and 0 differ here, so a sign change still lands.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Transform::SetLocalPosition(const Vec3& value) {
  if (SameBits(localPosition_, value)) return;
  localPosition_ = value;
  MarkMoved();
}

void Transform::SetLocalRotation(const Quat& value) {
  const Quat normalized = glm::normalize(value);
  if (SameBits(localRotation_, normalized)) return;
  localRotation_ = normalized;
  MarkMoved();
}

void Transform::SetLocalScale(const Vec3& value) {
  if (SameBits(localScale_, value)) return;
  localScale_ = value;
  MarkMoved();
}

void Transform::MarkMoved() {
  // Only the moved object is noted: whoever drains the list looks at the watched ones under it.
  if (watchedInSubtree_ > 0 && !inMovedList_) {
    if (World* world = owner_->world()) {
      inMovedList_ = true;
      world->NoteMoved(*owner_);
    }
  }
  MarkDirty();
}

void Transform::MarkDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  for (int i = 0; i < owner_->childCount(); ++i) owner_->GetChild(i)->transform().MarkDirty();
}

void Transform::AddWatchesUpward(int delta) {
  for (Transform* t = this; t; t = t->parent()) t->watchedInSubtree_ += delta;
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  if (const Transform* p = parent()) {
    localToWorld_ = p->localToWorldMatrix() * local;
    worldRotation_ = p->rotation() * localRotation_;
    worldScale_ = p->lossyScale() * localScale_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldDirty_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

// A root's world pose is its local pose, exactly (the matrix's translation column is the position unchanged), so
// reading it builds no matrix.
Vec3 Transform::position() const {
  const Transform* p = parent_;
  if (!p) return localPosition_;
  // The translation column of parent * local, with the sums in the order the matrix product makes them (so the
  // result is the same to the bit), without building this transform's own matrix.
  // The local matrix's column is the position plus zeros, which turns a -0 into 0: so does the + 0 here.
  const Vec3 local = localPosition_ + Vec3(0.0f);
  const Mat4& m = p->localToWorldMatrix();
  return Vec3(m[0]) * local.x + Vec3(m[1]) * local.y + Vec3(m[2]) * local.z + Vec3(m[3]);
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  UpdateWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  UpdateWorld();
  return worldScale_;
}

void Transform::SetPosition(const Vec3& value) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quat& value) {
  const Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1.0f));
}

Vec3 Transform::TransformVector(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 0.0f)); }

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 direction = target - position();
  if (Vector::SqrMagnitude(direction) < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

int Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::GetChild(int index) const {
  GameObject* child = owner_->GetChild(index);
  return child ? &child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (int i = 0; i < current->childCount(); ++i) {
      if (current->GetChild(i)->gameObject()->name() == name) {
        next = current->GetChild(i);
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  owner_->SetParent(newParent ? newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const { return owner_->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { owner_->SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

void Transform::CopyLocalFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  MarkMoved();
}

}  // namespace engine
