/*
 * Moves described fields between C++ values and JSON, or walks their references, depending on the
 * mode set by the factory that made the Fields. EnterField points slot_ at one key, and the value
 * methods (Leaf, EnumValue, RefValue, BeginObject, BeginArray) then read or write through that
 * slot. Problems found in the data are added to the caller's error list with a pointer to the
 * place, so one load can report many. EnterField also records the names it saw, which is why
 * ReportUnknownKeys has to come after the last field.
 */
#include "engine/core/Fields.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Json.hpp"

namespace engine {

namespace {

// nlohmann converts freely between booleans and numbers and truncates 2.5 to 2; data must say what it means.
template <class T>
bool CheckNumber(const nlohmann::json& j, const std::string& pointer, std::vector<FieldError>& errors) {
  // bool is an integral type as well, so it must be handled before the branch below, which would
  // take it for a number.
  if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean()) return true;
    errors.push_back({pointer, "expected true or false"});
    return false;
  } else if constexpr (std::is_integral_v<T>) {
    bool fits = false;
    // Both signs are compared without wrapping: a negative number is tested against the minimum
    // alone, since cast to uint64_t it would look huge. For an unsigned T, -5 fails against the
    // minimum 0; for a 32-bit int, 2147483648 fails against the maximum 2147483647. A number with
    // a fraction, such as 2.5, reaches neither test and is refused.
    if (j.is_number_unsigned()) fits = j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    else if (j.is_number_integer())
      fits = j.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
             (j.get<int64_t>() < 0 || static_cast<uint64_t>(j.get<int64_t>()) <=
                                          static_cast<uint64_t>(std::numeric_limits<T>::max()));
    if (fits) return true;
    errors.push_back({pointer, "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                                   " to " + std::to_string(std::numeric_limits<T>::max())});
    return false;
  } else if constexpr (std::is_floating_point_v<T>) {
    // 1e39 read into a float is infinity, which cannot even be saved again.
    if (j.is_number() && std::isfinite(static_cast<T>(j.get<double>()))) return true;
    errors.push_back({pointer, j.is_number() ? "expected a finite number" : "expected a number"});
    return false;
  } else {
    // Strings, vectors, colours and enumerations pass here; their conversion in LoadLeaf finds a
    // wrong type.
    return true;
  }
}

// An enumeration without names, read and written as nlohmann does any enum: through its number.
enum class AnyEnum : int64_t {};

}  // namespace

// An infinite bound counts as no bound and is left out of the text. With min 0 and max 1 the
// answer is "from 0 to 1"; with min 0 excluded and max infinite it is "greater than 0".
std::string Range::Describe() const {
  auto text = [](double bound) { return fmt::format("{}", bound); };
  bool low = std::isfinite(min), high = std::isfinite(max);
  if (excludesMin && !high) return "greater than " + text(min);
  if (excludesMin) return "greater than " + text(min) + " and at most " + text(max);
  if (low && high) return "from " + text(min) + " to " + text(max);
  if (low) return "at least " + text(min);
  if (high) return "at most " + text(max);
  return "any number";
}

// A null object, or one that is not a GameObject, fails the cast and holds nothing.
bool ObjectHolds(const Object* object, bool (*holds)(const Object* component)) {
  const auto* gameObject = dynamic_cast<const GameObject*>(object);
  if (!gameObject) return false;
  for (const auto& component : gameObject->components())
    if (holds(component.get())) return true;
  return false;
}

// A missing key and an explicit null count as the same. Reads source_, so it is for loading only.
bool Fields::IsNull(std::string_view name) const {
  auto it = source_->find(name);
  return it == source_->end() || it->is_null();
}

bool Fields::IsNumber(const nlohmann::json& j) { return j.is_number(); }

bool Fields::SlotIsArrayOf(size_t count) const { return slot_.in->is_array() && slot_.in->size() == count; }

// Answers true only when it replaced `number`, so the caller knows there is a new value to store.
// With a clamping range from 0 to 1, 1.5 becomes 1, the message ends in "; 1 is used" and the
// result is true. Without clamping, 1.5 is reported and left as it is.
bool Fields::CheckNumberRange(double& number, const Range& range) {
  if (range.Contains(number)) return false;
  std::string message = "expected a number " + range.Describe() + ", not " + fmt::format("{}", number);
  if (!range.clamps) {
    AddError(slot_.pointer, std::move(message));
    return false;
  }
  number = number < range.min || (range.excludesMin && number <= range.min) ? range.min : range.max;
  errors_->push_back({slot_.pointer, message + "; " + fmt::format("{}", number) + " is used", true});
  return true;
}

void Fields::CheckLength(size_t count, const Length& length) {
  if (count >= length.min && count <= length.max) return;
  std::string expected = count < length.min ? "at least " + std::to_string(length.min)
                                            : "at most " + std::to_string(length.max);
  AddError(slot_.pointer, "expected " + expected + (length.min == 1 && count < 1 ? " entry" : " entries") +
                              ", not " + std::to_string(count));
}

// Handles the path as a plain string first, then shows it to the visitor, if there is one. The
// file is checked only when loading and only if the data itself holds a string under this key, so
// a default path already in the field is not reported against data that never named it. An empty
// path means no asset and passes.
Fields& Fields::Asset(std::string_view name, std::string& path) {
  (*this)(name, path);
  if (assetVisitor_ && !path.empty()) assetVisitor_(path);
  if (mode_ != Mode::Load || IsReserved(name)) return *this;
  auto it = source_->find(std::string(name));
  if (it == source_->end() || !it->is_string() || path.empty()) return *this;
  CheckAssetPath(pointer_ + "/" + std::string(name), path);
  return *this;
}

Fields& Fields::Asset(std::string_view name, std::vector<std::string>& paths) {
  (*this)(name, paths);
  if (assetVisitor_)
    for (const std::string& path : paths)
      if (!path.empty()) assetVisitor_(path);
  if (mode_ != Mode::Load || IsReserved(name)) return *this;
  auto it = source_->find(std::string(name));
  if (it == source_->end() || !it->is_array()) return *this;
  // The index goes into the pointer, so the error names the exact entry: the third path of "clips"
  // is reported at ".../clips/2".
  for (size_t i = 0; i < paths.size(); ++i)
    if (!paths[i].empty()) CheckAssetPath(pointer_ + "/" + std::string(name) + "/" + std::to_string(i), paths[i]);
  return *this;
}

// Reports either why the path is not allowed or that no regular file is there, never both.
void Fields::CheckAssetPath(const std::string& at, const std::string& path) {
  std::string problem;
  std::optional<std::filesystem::path> file = DataFolder::Resolve(path, &problem);
  std::error_code ec;
  if (!file) AddError(at, problem);
  else if (!std::filesystem::is_regular_file(*file, ec)) AddError(at, "no file \"" + path + "\" in the data folder");
}

// Keeps the addresses of `source` and `errors`, so both must outlive the returned Fields.
Fields Fields::ForLoad(const nlohmann::json& source, std::string pointer, std::vector<FieldError>& errors,
                       RefResolver resolver) {
  Fields fields;
  fields.mode_ = Mode::Load;
  fields.source_ = &source;
  fields.pointer_ = std::move(pointer);
  fields.errors_ = &errors;
  fields.resolver_ = std::move(resolver);
  return fields;
}

Fields Fields::ForSave(nlohmann::json& target, RefWriter writer) {
  Fields fields;
  fields.mode_ = Mode::Save;
  fields.target_ = &target;
  fields.writer_ = std::move(writer);
  return fields;
}

Fields Fields::ForRemap(RefRemapper remapper) {
  Fields fields;
  fields.mode_ = Mode::RemapRefs;
  fields.remapper_ = std::move(remapper);
  return fields;
}

// A remap that answers the id it was given, so the walk leaves references as they were. Null ids
// are not passed on, and either callback may be empty.
Fields Fields::ForVisit(std::function<void(ObjectId)> onRef, std::function<void(const std::string&)> onAsset) {
  Fields fields = ForRemap([onRef = std::move(onRef)](ObjectId id) {
    if (onRef && id) onRef(id);
    return id;
  });
  fields.assetVisitor_ = std::move(onAsset);
  return fields;
}

void Fields::ReportUnknownKeys() {
  if (mode_ != Mode::Load || !source_->is_object()) return;
  for (const auto& [key, unused] : source_->items()) {
    // Called too early, this would report fields that simply have not been described yet.
    if (std::find(visited_.begin(), visited_.end(), key) == visited_.end())
      errors_->push_back({pointer_ + "/" + key, "unknown field \"" + key + "\""});
  }
}

bool Fields::IsObject(const nlohmann::json& source, const std::string& pointer, std::vector<FieldError>& errors) {
  if (source.is_object()) return true;
  errors.push_back({pointer, "expected an object"});
  return false;
}

// False means there is no slot to use, so the caller must not go on to a value method. When
// loading, an absent key is no error: the field keeps the value it had.
bool Fields::EnterField(std::string_view name) {
  // Remapping touches no file keys, so a reserved name matters only for loading and saving. Saving
  // leaves the field out; loading also reports it.
  if (mode_ != Mode::RemapRefs && IsReserved(name)) {
    if (mode_ == Mode::Load)
      AddError(pointer_ + "/" + std::string(name),
               owner_ + " describes a field named \"" + std::string(name) + "\", a key the file format keeps " +
                   "for itself; " + owner_ + " must describe that field under another name");
    return false;
  }
  switch (mode_) {
    case Mode::Load: {
      visited_.emplace_back(name);
      auto it = source_->find(name);
      if (it == source_->end()) return false;
      slot_.in = &*it;
      slot_.pointer = pointer_ + "/" + std::string(name);
      return true;
    }
    case Mode::Save:
      // Creates the key if it is absent, holding null until a value method fills it.
      slot_.out = &(*target_)[std::string(name)];
      return true;
    case Mode::RemapRefs:
      return true;
  }
  return false;
}

// Moves the slot from an array to one of its elements and answers the array's slot, which the
// caller must put back before entering the next element. Loading needs an index below the count
// from BeginArray, since it is not checked here. Saving ignores the index and appends, so elements
// must be entered in order; growing the array may move earlier elements, so their addresses must
// not be kept.
Fields::Slot Fields::EnterElement(size_t index) {
  Slot outer = slot_;
  if (mode_ == Mode::Load) {
    slot_.in = &(*outer.in)[index];
    slot_.pointer = outer.pointer + "/" + std::to_string(index);
  } else if (mode_ == Mode::Save) {
    slot_.out = &outer.out->emplace_back();
  }
  return outer;
}

// Any mode but Load is treated as saving, so this must not be called while remapping, when there
// is no slot. The nested Fields shares the error list and the resolver but records its own visited
// names, so unknown keys are judged object by object.
bool Fields::BeginObject(Fields& nested) {
  if (mode_ == Mode::Load) {
    if (!IsObject(*slot_.in, slot_.pointer, *errors_)) return false;
    nested = ForLoad(*slot_.in, slot_.pointer, *errors_, resolver_);
  } else {
    *slot_.out = nlohmann::json::object();
    nested = ForSave(*slot_.out, writer_);
  }
  return true;
}

// Sets `count` only when loading. Saving starts from an empty array, and remapping leaves
// everything as it is, because the elements already in memory are the ones to walk.
bool Fields::BeginArray(size_t& count) {
  if (mode_ == Mode::Load) {
    if (!slot_.in->is_array()) {
      errors_->push_back({slot_.pointer, "expected an array"});
      return false;
    }
    count = slot_.in->size();
  } else if (mode_ == Mode::Save) {
    *slot_.out = nlohmann::json::array();
  }
  return true;
}

// Without a resolver a load leaves the reference unchanged, and without a writer a save stores
// null. Remapping has no such fallback and needs a remapper.
void Fields::RefValue(RefBase& ref, const RefTarget& target) {
  switch (mode_) {
    case Mode::Load:
      if (resolver_) resolver_(ref, target, *slot_.in, slot_.pointer);
      break;
    case Mode::Save:
      *slot_.out = writer_ ? writer_(ref) : nlohmann::json();
      break;
    case Mode::RemapRefs:
      ref.SetId(remapper_(ref.id()));
      break;
  }
}

// Answers true only if a value was read from the data into `number`; saving and remapping always
// answer false, and a failed load leaves `number` unchanged.
bool Fields::EnumValue(int64_t& number, const EnumTable* names) {
  if (mode_ == Mode::RemapRefs) return false;
  if (!names) {
    AnyEnum value = static_cast<AnyEnum>(number);
    if (mode_ == Mode::Save) {
      SaveLeaf(value);
      return false;
    }
    // LoadLeaf returns nothing, so success is recognised by the error list not having grown.
    size_t errors = errors_->size();
    LoadLeaf(value);
    number = static_cast<int64_t>(value);
    return errors_->size() == errors;
  }
  if (mode_ == Mode::Save) {
    for (size_t i = 0; i < names->count; ++i)
      if (names->number(i) == number) {
        *slot_.out = names->name(i);
        return false;
      }
    *slot_.out = number;  // a value without a name
    return false;
  }
  const nlohmann::json& j = *slot_.in;
  std::string choices;
  for (size_t i = 0; i < names->count; ++i) {
    bool named = j.is_string() && j.get_ref<const std::string&>() == names->name(i);
    bool numbered = j.is_number_integer() && j.get<int64_t>() == names->number(i);
    if (named || numbered) {
      number = names->number(i);
      return true;
    }
    // Gathered during the search, so that a miss can list all names: with A and B, "expected one
    // of A, B".
    choices += (i ? ", " : "") + std::string(names->name(i));
  }
  errors_->push_back({slot_.pointer, "expected one of " + choices});
  return false;
}

// These overloads give LoadLeaf and SaveLeaf their types, so a new leaf type needs one here as
// well as a JSON conversion. Any mode but Load saves, so they must not be reached while remapping.
void Fields::Leaf(bool& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(int& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(unsigned& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(long& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(unsigned long& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(long long& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(unsigned long long& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(float& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(double& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(std::string& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(glm::vec2& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(glm::vec3& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(glm::vec4& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(glm::quat& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(Color& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }
void Fields::Leaf(std::map<std::string, Color>& value) { mode_ == Mode::Load ? LoadLeaf(value) : SaveLeaf(value); }

template <class T>
void Fields::LoadLeaf(T& value) {
  const nlohmann::json& j = *slot_.in;
  if (!CheckNumber<T>(j, slot_.pointer, *errors_)) return;
  try {
    // The conversion finishes before the assignment, so if it throws, the field keeps its earlier
    // value.
    value = j.get<T>();
  } catch (const std::exception& e) {
    // nlohmann prefixes its messages with "[json.exception.type_error.302] "; the rest says what was expected.
    std::string text = e.what();
    // Only a message that starts with the prefix is cut; the text of any other exception is
    // reported whole.
    if (auto close = text.find("] "); text.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      text = text.substr(close + 2);
    errors_->push_back({slot_.pointer, text});
  }
}

template <class T>
void Fields::SaveLeaf(const T& value) {
  *slot_.out = value;
}

}  // namespace engine
