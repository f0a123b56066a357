/*
 * Keeps a tree of owned objects consistent while it is being edited. Each parent owns its children
 * through children_, while a root in a world is handed over and taken back through the World. The
 * effective active flag is derived from the parent's, so SetActive and SetParent both end in
 * PropagateActive, which runs the component callbacks and walks down the subtree. Reparenting
 * takes ownership out of the old place before putting it into the new one, and then refreshes the
 * pose and the active state.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Members die in reverse order of declaration, which would take components_ before children_, so
// the explicit clears are needed. The transform and the name still exist while both run.
GameObject::~GameObject() {
  // Children first, then components: the reverse of how they were put together.
  children_.clear();
  components_.clear();
}

// The constructor is private, so std::make_unique cannot reach it.
std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
  return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

// A layer out of range is logged and the old one stays.
void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer {} of \"{}\" is outside 0..31", layer, name_);
    return;
  }
  layer_ = layer;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

// An object without a parent counts as having an active one as soon as it is in a world.
void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : world_ != nullptr;
  PropagateActive(parentActive);
}

void GameObject::PropagateActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && world_ != nullptr && !destroyRequested_;
  // Children depend on this object only through activeInHierarchy_, so an unchanged flag ends the
  // walk here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto& component : components_) component->RefreshInPlay();
  // Index loops: callbacks may add components or children; those added here are handled by their own calls.
  size_t componentCount = components_.size();
  if (now) {
    for (size_t i = 0; i < componentCount && i < components_.size(); ++i) components_[i]->Activate();
  } else {
    world_->scheduler().StopAll(*this);
    for (size_t i = 0; i < componentCount && i < components_.size(); ++i) components_[i]->Deactivate();
  }
  size_t count = children_.size();
  // Passes the current flag, not `now`: a callback above may have switched this object again, and
  // the children must follow the latest state.
  for (size_t i = 0; i < count && i < children_.size(); ++i) children_[i]->PropagateActive(activeInHierarchy_);
}

// The owner is set before any call on the component, and the component is in the list before
// Activate, so its callbacks can already find it there.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->RefreshInPlay();
  components_.push_back(std::move(component));
  if (world_) {
    world_->RegisterComponent(*raw);
    if (activeInHierarchy_) raw->Activate();
  }
  return raw;
}

// Links and registers the subtree but leaves activeInHierarchy_ alone; activation takes a separate
// PropagateActive.
void GameObject::EnterWorld(World* world) {
  world_ = world;
  for (auto& c : components_) world->RegisterComponent(*c);
  transform_.inMovedList_ = false;
  transform_.MarkMoved();
  for (auto& child : children_) child->EnterWorld(world);
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  owned->SetParentPointer(nullptr);
  return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // The walk starts at newParent itself, so making an object its own parent is refused too.
  for (GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("\"{}\" cannot become a child of its own descendant", name_);
      return;
    }
  }
  if (newParent && newParent->world_ != world_) {
    Log::Error("\"{}\" and \"{}\" are not in the same world", name_, newParent->name_);
    return;
  }
  // The world pose must be read before the parent pointer changes, because it depends on the
  // ancestors.
  Vec3 worldPosition = transform_.position();
  Quat worldRotation = transform_.rotation();
  Vec3 worldScale = transform_.lossyScale();

  GameObject* oldParent = parent_;
  std::unique_ptr<GameObject> owned;
  if (parent_) {
    owned = parent_->DetachChild(this);
  } else if (world_) {
    owned = world_->ReleaseRoot(this);
  }
  if (!owned) return;  // a template root is owned by its holder and cannot be moved
  // The watched objects of this subtree now count under the new ancestors instead of the old.
  const int watched = transform_.watchedInSubtree_;
  if (oldParent && watched) oldParent->transform_.AddWatchesUpward(-watched);
  if (newParent) {
    owned->SetParentPointer(newParent);
    newParent->children_.push_back(std::move(owned));
  } else {
    world_->AdoptRoot(std::move(owned));
  }
  if (newParent && watched) newParent->transform_.AddWatchesUpward(watched);

  if (worldPositionStays) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3(1);
    // Divides by the size of the parent's scale and puts its sign back: world scale 2 under a
    // parent of -4 gives -0.5. A parent scale of 0 gives 0 instead of a division by zero.
    transform_.SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale));
  }
  transform_.MarkMoved();
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : world_ != nullptr;
  PropagateActive(parentActive);
}

GameObject* GameObject::AdoptTemplateChild(std::unique_ptr<GameObject> child) {
  assert(child && isTemplate() && child->isTemplate() && !child->parent_);
  child->SetParentPointer(this);
  children_.push_back(std::move(child));
  return children_.back().get();
}

int GameObject::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int current = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (index == current) return;
  std::unique_ptr<GameObject> self = std::move(siblings[static_cast<size_t>(current)]);
  // After the erase, `index` counts positions without this object, so it ends up exactly there:
  // moving A to 2 in A, B, C leaves B, C and inserts at the end.
  siblings.erase(siblings.begin() + current);
  siblings.insert(siblings.begin() + index, std::move(self));
}

}  // namespace engine
