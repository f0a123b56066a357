#pragma once
// Base of every behaviour attached to a game object. The world calls the lifecycle hooks in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first frame it takes part in),
// then each frame FixedUpdate (per fixed step), Update and LateUpdate; OnDisable when it or its object stops being
// active; OnDestroy once when it is destroyed (at the end of the frame in which destruction was asked for).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Fields;
class GameObject;
class Transform;
class World;

/// Bits naming the per-frame hooks a component type overrides; the frame visits a component only in those passes.
struct ComponentPasses {
  static constexpr uint8_t Start = 1;
  static constexpr uint8_t Update = 2;
  static constexpr uint8_t LateUpdate = 4;
  static constexpr uint8_t FixedUpdate = 8;
};

class Component : public Object {
 public:
  Component() = default;
  /// A copy belongs to no object yet and has not been awoken; fields are copied by the derived class.
  Component(const Component& other);
  ~Component() override = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

  /// A copy of this component with every field (template copies). Declared by ENGINE_COMPONENT.
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  /// The registered type name, as written in data files.
  virtual std::string_view TypeName() const = 0;
  /// The ComponentPasses bits of the hooks this type (or a base between it and Component) overrides. Declared by
  /// ENGINE_COMPONENT, decided at compile time.
  virtual uint8_t OverriddenPasses() const = 0;
  /// Describes the fields for loading, saving and remapping references; call the base class's first.
  virtual void Reflect(Fields&) {}
  /// Adds the asset paths this component loads when it starts that no field of its own names (a clip it picks from
  /// another object's list, say), so that a scene's preload can make them before its first frame.
  virtual void AssetsAtStart(std::vector<std::string>&) const {}

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  World* world() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool destroyRequested() const { return destroyRequested_; }

  /// 0 for a hook still Component's own (`&T::Update` then has Component's type), else `bit`; see ENGINE_COMPONENT.
  static constexpr uint8_t PassIfOverridden(void (Component::*)(), uint8_t) { return 0; }
  template <class C>
  static constexpr uint8_t PassIfOverridden(void (C::*)(), uint8_t bit) {
    return bit;
  }

  /// Runs the routine up to its first wait now; it belongs to this object and stops with its deactivation.
  /// On an inactive object nothing starts (a warning is logged) and the handle is "none".
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  /// Stops every routine this component started.
  void StopAllCoroutines();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

 private:
  friend class GameObject;
  friend class World;
  void Activate();    // object became active: Awake if needed, then OnEnable if enabled
  void Deactivate();  // object became inactive: OnDisable if OnEnable was called

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  // Started, enabled (OnEnable called), not destroyed, on an object active in the hierarchy: a pass reads this one
  // flag, next to the component's vtable pointer, instead of four flags spread over component and object.
  // RefreshInPlay follows every change of those four.
  bool inPlay_ = false;
  bool InPlayFromSources() const;
  void RefreshInPlay() { inPlay_ = InPlayFromSources(); }
};

}  // namespace engine

/// Declares a component type's copy, type name and the frame passes it takes part in; place it first in the class
/// body of every concrete component type (a type that inherits these from another would be visited in its base's
/// passes only). Leaves access public.
#define ENGINE_COMPONENT(Type)                                                                      \
 public:                                                                                            \
  std::unique_ptr<engine::Component> CloneComponent() const override {                              \
    return std::make_unique<Type>(*this);                                                           \
  }                                                                                                 \
  std::string_view TypeName() const override { return #Type; }                                      \
  static constexpr std::string_view StaticTypeName() { return #Type; }                              \
  uint8_t OverriddenPasses() const override {                                                       \
    using P = engine::ComponentPasses;                                                              \
    return PassIfOverridden(&Type::Start, P::Start) | PassIfOverridden(&Type::Update, P::Update) |  \
           PassIfOverridden(&Type::LateUpdate, P::LateUpdate) |                                     \
           PassIfOverridden(&Type::FixedUpdate, P::FixedUpdate);                                    \
  }
