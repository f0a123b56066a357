#pragma once
// One description of a type's fields serves loading from data, saving, and remapping references in template
// copies. A component or record declares `void Reflect(engine::Fields& f)` and lists its fields in its .cpp:
//     void Walker::Reflect(engine::Fields& f) { f("speed", speed)("target", target)("stats", stats); }
// Supported field types: anything nlohmann-json converts (numbers, bools, texts, enums, math types), weak handles
// (Ref<T>), nested types that have Reflect, and std::vector of those.
//
// This header only declares Fields, so that headers stay cheap to include. The bodies of its templates read and
// write JSON and live in engine/core/FieldsJson.hpp: a .cpp that defines a Reflect includes that one.
#include <nlohmann/json_fwd.hpp>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {

class Fields;
class GameObject;

/// What a reference field may point at: a test that an object is of the handle's target type, and that type's
/// name for messages ("GameObject", a component's registered name, or "component").
struct RefTarget {
  bool (*accepts)(const Object* object);
  std::string_view typeName;
};

/// The target description of Ref<T>. T must be a complete type where the field is reflected.
template <class T>
const RefTarget& RefTargetOf() {
  static const RefTarget target{[](const Object* object) { return dynamic_cast<const T*>(object) != nullptr; },
                                [] {
                                  if constexpr (std::is_same_v<T, GameObject>) return std::string_view("GameObject");
                                  else if constexpr (requires { T::StaticTypeName(); }) return T::StaticTypeName();
                                  else return std::string_view("component");
                                }()};
  return target;
}

template <class T>
concept Reflectable = requires(T& value, Fields& fields) { value.Reflect(fields); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/// One problem found while loading: where (a JSON pointer) and what was expected.
struct FieldError {
  std::string pointer;
  std::string message;
};

class Fields {
 public:
  enum class Mode { Load, Save, RemapRefs };
  /// Called for each reference field met while loading, with what the field may point at; it records the text to
  /// resolve later.
  using RefResolver = std::function<void(RefBase& ref, const RefTarget& target, const nlohmann::json& value,
                                         const std::string& pointer)>;
  /// Turns a reference into its saved form.
  using RefWriter = std::function<nlohmann::json(const RefBase& ref)>;
  /// Maps an identity inside a copied tree to its copy (identities outside the tree map to themselves).
  using RefRemapper = std::function<ObjectId(ObjectId)>;

  /// Reads fields from `source` (an object); missing keys keep their defaults; problems go to `errors`.
  static Fields ForLoad(const nlohmann::json& source, std::string pointer, std::vector<FieldError>& errors,
                        RefResolver resolver);
  static Fields ForSave(nlohmann::json& target, RefWriter writer);
  static Fields ForRemap(RefRemapper remapper);

  Mode mode() const { return mode_; }

  /// Describes one field: loads, saves or remaps `value` by mode. Chains: f("a", a)("b", b).
  template <class T>
  Fields& operator()(std::string_view name, T& value);

  /// An asset field: a data-relative path to a file (image, sound clip), read and written like a text. When loading,
  /// a path that is given must name an existing file inside the data folder (DataFolder::Resolve's rules), or it
  /// is an error at the field, like a reference to nothing.
  Fields& Asset(std::string_view name, std::string& path);
  /// A list of asset paths (a group of sound clips, say); each entry is checked like a single asset field.
  Fields& Asset(std::string_view name, std::vector<std::string>& paths);

  /// Loads a Reflectable from a JSON object, reporting keys that name no field.
  template <class T>
  static void LoadObject(const nlohmann::json& source, const std::string& pointer, T& value,
                         std::vector<FieldError>& errors, const RefResolver& resolver);

  /// Marks a key the enclosing format uses itself (a component entry's "type"): it is never an unknown key, and a
  /// field that `owner` (a type name, for the message) describes under that name is refused (an error when
  /// loading, left out when saving).
  void Reserve(std::string_view key, std::string_view owner) {
    reserved_.emplace_back(key);
    owner_ = owner;
    if (mode_ == Mode::Load) visited_.emplace_back(key);
  }

  /// Names of the fields a Load pass visited.
  const std::vector<std::string>& visited() const { return visited_; }
  /// Adds an error for every key of the source that no field claimed.
  void ReportUnknownKeys();
  void AddError(const std::string& pointer, std::string message) { errors_->push_back({pointer, std::move(message)}); }
  const std::string& pointer() const { return pointer_; }

 private:
  void CheckAssetPath(const std::string& at, const std::string& path);
  Fields() = default;
  bool IsReserved(std::string_view name) const {
    for (const auto& key : reserved_)
      if (key == name) return true;
    return false;
  }
  static std::string Describe(const std::exception& e);
  template <class T>
  static const RefTarget& TargetOf(const Ref<T>&) {
    return RefTargetOf<T>();
  }

  // nlohmann converts freely between booleans and numbers and truncates 2.5 to 2; data must say what it means.
  template <class T>
  bool CheckNumber(const nlohmann::json& j, const std::string& pointer);

  template <class T>
  void LoadValue(const nlohmann::json& j, const std::string& pointer, T& value);

  template <class T>
  void SaveValue(nlohmann::json& j, const T& value);

  template <class T>
  void RemapValue(T& value);

  Mode mode_ = Mode::Load;
  const nlohmann::json* source_ = nullptr;
  nlohmann::json* target_ = nullptr;
  std::string pointer_;
  std::vector<FieldError>* errors_ = nullptr;
  std::vector<std::string> visited_;
  std::vector<std::string> reserved_;
  std::string owner_;
  RefResolver resolver_;
  RefWriter writer_;
  RefRemapper remapper_;
};

}  // namespace engine
