#pragma once
// One description of a type's fields serves loading from data, saving, and remapping references in template
// copies. A component or record lists its fields in `void Reflect(engine::Fields& f)`:
//     void Reflect(engine::Fields& f) { f("speed", speed)("target", target)("stats", stats); }
// Supported field types: anything nlohmann-json converts (numbers, bools, texts, enums, math types), weak handles
// (Ref<T>), nested types that have Reflect, and std::vector of those.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Json.hpp"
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

  template <class T>
  Fields& operator()(std::string_view name, T& value) {
    if (mode_ != Mode::RemapRefs && IsReserved(name)) {
      if (mode_ == Mode::Load)
        AddError(pointer_ + "/" + std::string(name),
                 owner_ + " describes a field named \"" + std::string(name) + "\", a key the file format keeps " +
                     "for itself; " + owner_ + " must describe that field under another name");
      return *this;
    }
    switch (mode_) {
      case Mode::Load:
        visited_.emplace_back(name);
        if (source_->contains(name)) LoadValue((*source_)[std::string(name)], pointer_ + "/" + std::string(name), value);
        break;
      case Mode::Save:
        SaveValue((*target_)[std::string(name)], value);
        break;
      case Mode::RemapRefs:
        RemapValue(value);
        break;
    }
    return *this;
  }

  /// An asset field: a data-relative path to a file (image, sound clip), read and written like a text. When loading,
  /// a path that is given must name an existing file inside the data folder (DataFolder::Resolve's rules), or it
  /// is an error at the field, like a reference to nothing.
  Fields& Asset(std::string_view name, std::string& path);
  /// A list of asset paths (a group of sound clips, say); each entry is checked like a single asset field.
  Fields& Asset(std::string_view name, std::vector<std::string>& paths);

  /// Loads a Reflectable from a JSON object, reporting keys that name no field.
  template <class T>
  static void LoadObject(const nlohmann::json& source, const std::string& pointer, T& value,
                         std::vector<FieldError>& errors, const RefResolver& resolver) {
    if (!source.is_object()) {
      errors.push_back({pointer, "expected an object"});
      return;
    }
    Fields fields = ForLoad(source, pointer, errors, resolver);
    value.Reflect(fields);
    fields.ReportUnknownKeys();
  }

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
  bool CheckNumber(const nlohmann::json& j, const std::string& pointer) {
    if constexpr (std::is_same_v<T, bool>) {
      if (j.is_boolean()) return true;
      errors_->push_back({pointer, "expected true or false"});
      return false;
    } else if constexpr (std::is_integral_v<T>) {
      bool fits = false;
      if (j.is_number_unsigned()) fits = j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
      else if (j.is_number_integer())
        fits = j.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
               (j.get<int64_t>() < 0 || static_cast<uint64_t>(j.get<int64_t>()) <=
                                            static_cast<uint64_t>(std::numeric_limits<T>::max()));
      if (fits) return true;
      errors_->push_back({pointer, "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                                       " to " + std::to_string(std::numeric_limits<T>::max())});
      return false;
    } else if constexpr (std::is_floating_point_v<T>) {
      // 1e39 read into a float is infinity, which cannot even be saved again.
      if (j.is_number() && std::isfinite(static_cast<T>(j.get<double>()))) return true;
      errors_->push_back({pointer, j.is_number() ? "expected a finite number" : "expected a number"});
      return false;
    } else {
      return true;
    }
  }

  template <class T>
  void LoadValue(const nlohmann::json& j, const std::string& pointer, T& value) {
    if constexpr (std::is_base_of_v<RefBase, T>) {
      if (resolver_) resolver_(value, TargetOf(value), j, pointer);
    } else if constexpr (Reflectable<T>) {
      LoadObject(j, pointer, value, *errors_, resolver_);
    } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
      if (!j.is_array()) {
        errors_->push_back({pointer, "expected an array"});
        return;
      }
      value.clear();
      value.resize(j.size());
      for (size_t i = 0; i < j.size(); ++i) LoadValue(j[i], pointer + "/" + std::to_string(i), value[i]);
    } else {
      if (!CheckNumber<T>(j, pointer)) return;
      try {
        value = j.get<T>();
      } catch (const std::exception& e) {
        errors_->push_back({pointer, Describe(e)});
      }
    }
  }

  template <class T>
  void SaveValue(nlohmann::json& j, const T& value) {
    if constexpr (std::is_base_of_v<RefBase, T>) {
      j = writer_ ? writer_(value) : nlohmann::json();
    } else if constexpr (Reflectable<T>) {
      j = nlohmann::json::object();
      Fields nested = ForSave(j, writer_);
      const_cast<T&>(value).Reflect(nested);
    } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
      j = nlohmann::json::array();
      for (const auto& element : value) SaveValue(j.emplace_back(), element);
    } else {
      j = value;
    }
  }

  template <class T>
  void RemapValue(T& value) {
    if constexpr (std::is_base_of_v<RefBase, T>) {
      value.SetId(remapper_(value.id()));
    } else if constexpr (Reflectable<T>) {
      value.Reflect(*this);
    } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
      for (auto& element : value) RemapValue(element);
    }
  }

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
