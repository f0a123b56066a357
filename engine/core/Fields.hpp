#pragma once
// One description of a type's fields serves loading from data, saving, and remapping references in template
// copies. A component or record declares `void Reflect(engine::Fields& f)` and lists its fields in its .cpp:
//     void Walker::Reflect(engine::Fields& f) { f("speed", speed)("target", target)("stats", stats); }
// Supported field types: numbers, bools, texts, enums (by name when they have names, engine/core/EnumNames.hpp),
// the math types (Vec2, Vec3, Vec4, Quat, Color), maps of texts to colours, weak handles (Ref<T>), nested types
// that have Reflect, and std::vector of those. A field may declare the range its meaning has (Range, Length,
// ObjectWith); loading checks it (engine/scene/README.md).
//
// Cheap to include: the templates here only walk a type's fields; every JSON value is read and written by the
// functions of Fields.cpp, so neither this header nor a Reflect body needs the JSON library.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/fwd.hpp>

#include "engine/core/EnumNames.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Fields;
class GameObject;
struct Color;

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

/// One problem found while loading: where (a JSON pointer) and what was expected. A warning is a value the loader
/// brought into its range itself (a Range marked Clamped); the load still succeeds.
struct FieldError {
  std::string pointer;
  std::string message;
  bool warning = false;
};

/// The values a number field may take, checked when loading: bounds are inclusive, except that Positive excludes 0.
/// A value outside is a load error at the field; with Clamped, where the game's rules take any value, it is
/// brought to the nearest bound with a warning instead.
struct Range {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool excludesMin = false;
  bool clamps = false;

  static Range NonNegative() { return AtLeast(0); }
  static Range AtLeast(double min) { return {min}; }
  static Range Positive() { return {0.0, std::numeric_limits<double>::infinity(), true}; }
  static Range AtMost(double max) { return {-std::numeric_limits<double>::infinity(), max}; }
  static Range Between(double min, double max) { return {min, max}; }
  /// The same range, clamped to instead of refused (for ranges that include their bounds: not Positive).
  Range Clamped() const {
    Range range = *this;
    range.clamps = true;
    return range;
  }
  bool Contains(double value) const { return (excludesMin ? value > min : value >= min) && value <= max; }
  /// "at least 0", "greater than 0", "from 0 to 1", "at most 10000".
  std::string Describe() const;
};

/// How many entries a list field may have, checked when loading; inclusive bounds.
struct Length {
  size_t min = 0;
  size_t max = std::numeric_limits<size_t>::max();

  static Length AtLeast(size_t min) { return {min}; }
  static Length AtMost(size_t max) { return {0, max}; }
};

/// Whether a reference field may be left out (or null) in data.
enum class Presence { Optional, Required };

/// Answers whether `object` is a GameObject with a component that `holds` accepts.
bool ObjectHolds(const Object* object, bool (*holds)(const Object* component));

/// The target of a Ref<GameObject> field that must name an object carrying a T component (a creep kind must be a
/// creep). Messages name T.
template <class T>
const RefTarget& ObjectWith() {
  static const RefTarget target{[](const Object* object) { return ObjectHolds(object, RefTargetOf<T>().accepts); },
                                RefTargetOf<T>().typeName};
  return target;
}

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
  /// Walks without changing anything: `onRef` is told every reference's identity, `onAsset` every asset path.
  static Fields ForVisit(std::function<void(ObjectId)> onRef, std::function<void(const std::string&)> onAsset);

  Mode mode() const { return mode_; }

  /// Describes one field: loads, saves or remaps `value` by mode. Chains: f("a", a)("b", b).
  template <class T>
  Fields& operator()(std::string_view name, T& value) {
    if (EnterField(name)) {
      Value(value);
      LeaveField();
    }
    return *this;
  }

  /// A number field with a declared range; a list of numbers has the range on every entry.
  template <class T>
  Fields& operator()(std::string_view name, T& value, const Range& range) {
    if (EnterField(name)) {
      Value(value);
      if (mode_ == Mode::Load) CheckRange(value, range);
      LeaveField();
    }
    return *this;
  }

  /// A list field with a declared number of entries (a path needs a waypoint). A list left out keeps its default.
  template <class T>
  Fields& operator()(std::string_view name, std::vector<T>& list, const Length& length) {
    if (EnterField(name)) {
      Value(list);
      if (mode_ == Mode::Load && SlotIsArrayOf(list.size())) CheckLength(list.size(), length);
      LeaveField();
    }
    return *this;
  }

  /// A reference field whose target must pass `target` (see ObjectWith); a Required one left out or null is an
  /// error at the field.
  template <class T>
  Fields& operator()(std::string_view name, Ref<T>& ref, const RefTarget& target, Presence presence) {
    bool given = EnterField(name);
    if (given) {
      RefValue(ref, target);
      LeaveField();
    }
    if (mode_ == Mode::Load && presence == Presence::Required && !IsReserved(name) && (!given || IsNull(name)))
      AddError(pointer_ + "/" + std::string(name), "expected a reference to a " + std::string(target.typeName) +
                                                       "; this field cannot be left empty");
    return *this;
  }

  /// When loading: the data gives `name` a value other than null (false in the other modes).
  bool Gives(std::string_view name) const { return mode_ == Mode::Load && !IsNull(name); }

  /// A rule between loaded values that no single field's range says (a level must be able to start a wave): when
  /// loading and `holds` is false, an error at `at` (a pointer below this object's, "" for the object itself).
  void Rule(bool holds, std::string_view at, std::string message) {
    if (mode_ == Mode::Load && !holds)
      AddError(at.empty() ? pointer_ : pointer_ + "/" + std::string(at), std::move(message));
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
    if (!IsObject(source, pointer, errors)) return;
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
  bool IsNull(std::string_view name) const;
  static bool IsNumber(const nlohmann::json& j);
  // The value being loaded is an array of `count` entries.
  bool SlotIsArrayOf(size_t count) const;
  // Range checks of a loaded value: a number, or each entry of a list of numbers.
  template <class T>
  void CheckRange(T& value, const Range& range) {
    if constexpr (IsVector<T>::value) {
      if (!SlotIsArrayOf(value.size())) return;
      for (size_t i = 0; i < value.size(); ++i) {
        Slot outer = EnterElement(i);
        CheckRange(value[i], range);
        slot_ = std::move(outer);
      }
    } else {
      static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a range needs a number field");
      if (!IsNumber(*slot_.in)) return;  // already reported as the wrong kind of value
      double number = static_cast<double>(value);
      if (CheckNumberRange(number, range)) value = static_cast<T>(number);
    }
  }
  /// True with `number` moved to the nearest bound when the range clamps it; otherwise reports any value outside.
  bool CheckNumberRange(double& number, const Range& range);
  void CheckLength(size_t count, const Length& length);
  // The value being described: the JSON read from (Load; nullptr when the data does not give it) or written to
  // (Save), and its JSON pointer for messages. Remapping needs neither.
  struct Slot {
    const nlohmann::json* in = nullptr;
    nlohmann::json* out = nullptr;
    std::string pointer;
  };

  Fields() = default;
  bool IsReserved(std::string_view name) const {
    for (const auto& key : reserved_)
      if (key == name) return true;
    return false;
  }
  static bool IsObject(const nlohmann::json& source, const std::string& pointer, std::vector<FieldError>& errors);
  template <class T>
  static const RefTarget& TargetOf(const Ref<T>&) {
    return RefTargetOf<T>();
  }

  // The walk over one value, by its kind. Containers recurse; every JSON value is handled by the non-template
  // functions below.
  template <class T>
  void Value(T& value) {
    if constexpr (std::is_base_of_v<RefBase, T>) {
      RefValue(value, TargetOf(value));
    } else if constexpr (Reflectable<T>) {
      if (mode_ == Mode::RemapRefs) {
        value.Reflect(*this);
        return;
      }
      Fields nested;
      if (!BeginObject(nested)) return;
      value.Reflect(nested);
      nested.ReportUnknownKeys();
    } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
      size_t count = value.size();
      if (!BeginArray(count)) return;
      if (mode_ == Mode::Load) {
        value.clear();
        value.resize(count);
      }
      for (size_t i = 0; i < count; ++i) {
        Slot outer = EnterElement(i);
        Value(value[i]);
        slot_ = std::move(outer);
      }
    } else if constexpr (std::is_enum_v<T>) {
      int64_t number = static_cast<int64_t>(value);
      const EnumTable* names = nullptr;
      if constexpr (NamedEnum<T>) names = &EnumTableOf<T>();
      if (EnumValue(number, names)) value = static_cast<T>(number);
    } else if (mode_ != Mode::RemapRefs) {
      Leaf(value);
    }
  }

  // Field and element slots. EnterField answers false when the field is not to be walked (a reserved name, or a
  // load whose data does not give it).
  bool EnterField(std::string_view name);
  void LeaveField() { slot_ = {}; }
  Slot EnterElement(size_t index);
  // Containers: false (with an error when loading) when the data is not of the right shape; BeginArray sets
  // `count` to the data's length when loading.
  bool BeginObject(Fields& nested);
  bool BeginArray(size_t& count);
  // Values.
  void RefValue(RefBase& ref, const RefTarget& target);
  // The names of a named enum, for the functions that do not know its type.
  struct EnumTable {
    size_t count;
    const char* (*name)(size_t index);
    int64_t (*number)(size_t index);
  };
  template <class E>
  static const EnumTable& EnumTableOf() {
    static const EnumTable table{EngineEnumNames(E{}).size(), [](size_t i) { return EngineEnumNames(E{})[i].name; },
                                 [](size_t i) { return static_cast<int64_t>(EngineEnumNames(E{})[i].value); }};
    return table;
  }
  /// The value of an enum as a number, with its names when it has them (nullptr: none); true with `number` set
  /// when loading read one.
  bool EnumValue(int64_t& number, const EnumTable* names);
  void Leaf(bool& value);
  void Leaf(int& value);
  void Leaf(unsigned& value);
  void Leaf(long& value);
  void Leaf(unsigned long& value);
  void Leaf(long long& value);
  void Leaf(unsigned long long& value);
  void Leaf(float& value);
  void Leaf(double& value);
  void Leaf(std::string& value);
  void Leaf(glm::vec2& value);
  void Leaf(glm::vec3& value);
  void Leaf(glm::vec4& value);
  void Leaf(glm::quat& value);
  void Leaf(Color& value);
  void Leaf(std::map<std::string, Color>& value);  // read and written whole, as one JSON object
  template <class T>
  void LoadLeaf(T& value);
  template <class T>
  void SaveLeaf(const T& value);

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
  std::function<void(const std::string&)> assetVisitor_;  // ForVisit only
  Slot slot_;
};

}  // namespace engine
