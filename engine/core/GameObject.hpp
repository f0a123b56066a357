#pragma once
// A named object in the world with a layer, a transform, ordered children (which it owns) and components.
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class World;

class GameObject final : public Object {
 public:
  /// A free-standing object outside any world: a template (prefab). Templates are never in play.
  static std::unique_ptr<GameObject> CreateTemplate(std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  /// Physics layer, 0..31.
  int layer() const { return layer_; }
  void SetLayer(int layer);
  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor, and in a world (templates never are).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation calls OnEnable/OnDisable on every component of the affected subtree; deactivation stops routines.
  void SetActive(bool value);
  /// The world this object lives in; nullptr for templates.
  World* world() const { return world_; }
  bool isTemplate() const { return world_ == nullptr; }
  bool destroyRequested() const { return destroyRequested_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  /// Moves this object under `parent` (nullptr: to the world root), optionally keeping its world pose.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  /// Appends `child`, a template root, as the last child of this template; both must be templates (loaders).
  GameObject* AdoptTemplateChild(std::unique_ptr<GameObject> child);

  /// Adds a component; on an active object its Awake and OnEnable run inside this call.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  /// Adds an already built component (loaders and template copies).
  Component* AttachComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) found.push_back(typed);
    return found;
  }
  /// Depth first, this object first; inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  /// This object first, then each ancestor.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (!includeInactive && !o->activeInHierarchy_ && !o->isTemplate()) continue;
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Kept when a new scene loads (only on root objects).
  void SetDontDestroyOnLoad(bool value) { dontDestroyOnLoad_ = value; }
  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
  /// Which loaded scene made this object (empty for objects made by code).
  const std::string& sceneName() const { return sceneName_; }
  void SetSceneName(std::string name) { sceneName_ = std::move(name); }

 private:
  friend class World;
  friend class Component;
  friend class Scheduler;
  explicit GameObject(std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) out.push_back(typed);
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  void PropagateActive(bool parentActive);
  void EnterWorld(World* world);
  std::unique_ptr<GameObject> DetachChild(GameObject* child);

  /// Sets the parent pointer and the transform's copy of it together.
  void SetParentPointer(GameObject* parent) {
    parent_ = parent;
    transform_.parent_ = parent ? &parent->transform_ : nullptr;
  }

  // The transform first and the fields a frame reads next to it: a creep's step touches few cache lines.
  Transform transform_{*this};
  World* world_ = nullptr;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool dontDestroyOnLoad_ = false;
  bool freeing_ = false;  // collected for freeing at the end of this frame
  int layer_ = 0;
  uint32_t routineHead_ = 0;  // first of this object's routines in the scheduler's list
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_;
  std::string sceneName_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
