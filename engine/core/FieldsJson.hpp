/*
 * Dispatches on the mode first and on the field's type second: a type's Reflect calls operator()
 * for each field, which hands the value to LoadValue, SaveValue or RemapValue. These recurse
 * through nested Reflect types and lists until they reach references or plain values. Loading
 * collects problems in one shared error list instead of stopping, so one pass can report several.
 */
#pragma once
// The bodies of Fields' templates: how each kind of field is read from JSON, written to it, and remapped. Include
// this (and not only engine/core/Fields.hpp) in a .cpp that defines a Reflect or loads with Fields; it brings in the
// JSON library, so headers include the light engine/core/Fields.hpp instead.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Fields.hpp"
#include "engine/core/Json.hpp"

namespace engine {

template <class T>
Fields& Fields::operator()(std::string_view name, T& value) {
  // Remapping skips this test because it touches no JSON keys, so a reference under a reserved
  // name is still remapped.
  if (mode_ != Mode::RemapRefs && IsReserved(name)) {
    if (mode_ == Mode::Load)
      AddError(pointer_ + "/" + std::string(name),
               owner_ + " describes a field named \"" + std::string(name) + "\", a key the file format keeps " +
                   "for itself; " + owner_ + " must describe that field under another name");
    return *this;
  }
  switch (mode_) {
    case Mode::Load:
      // Recorded before the lookup, so the name counts as visited even when the data leaves it out
      // and `value` keeps its default.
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

template <class T>
void Fields::LoadObject(const nlohmann::json& source, const std::string& pointer, T& value,
                        std::vector<FieldError>& errors, const RefResolver& resolver) {
  if (!source.is_object()) {
    errors.push_back({pointer, "expected an object"});
    return;
  }
  Fields fields = ForLoad(source, pointer, errors, resolver);
  value.Reflect(fields);
  fields.ReportUnknownKeys();
}

// True when `j` can be read into T without changing its value's kind or overflowing; otherwise
// reports the error. For an int, 3000000000 exceeds 2147483647 and is refused, and 3.0 is refused
// because JSON holds it as a floating-point number.
template <class T>
bool Fields::CheckNumber(const nlohmann::json& j, const std::string& pointer) {
  if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean()) return true;
    errors_->push_back({pointer, "expected true or false"});
    return false;
  } else if constexpr (std::is_integral_v<T>) {
    bool fits = false;
    // Unsigned is tested first because is_number_integer() also accepts unsigned values. Below,
    // negative numbers skip the cast to uint64_t, which would turn -1 into a huge value.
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
    // Other kinds pass unchecked; LoadValue catches what their conversion throws.
    return true;
  }
}

// A value that fails its check keeps what it held, and loading goes on with the next one.
// vector<bool> is read whole, since its packed elements cannot bind to a T&.
template <class T>
void Fields::LoadValue(const nlohmann::json& j, const std::string& pointer, T& value) {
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
    // Sized before any entry loads, so entries do not move while the resolver is handed references
    // to them. The third entry of "/stats" reports at "/stats/2".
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
void Fields::SaveValue(nlohmann::json& j, const T& value) {
  if constexpr (std::is_base_of_v<RefBase, T>) {
    j = writer_ ? writer_(value) : nlohmann::json();
  } else if constexpr (Reflectable<T>) {
    j = nlohmann::json::object();
    Fields nested = ForSave(j, writer_);
    // Reflect is non-const because loading shares it; in Save mode the fields are only read.
    const_cast<T&>(value).Reflect(nested);
  } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
    j = nlohmann::json::array();
    for (const auto& element : value) SaveValue(j.emplace_back(), element);
  } else {
    j = value;
  }
}

template <class T>
void Fields::RemapValue(T& value) {
  if constexpr (std::is_base_of_v<RefBase, T>) {
    value.SetId(remapper_(value.id()));
  } else if constexpr (Reflectable<T>) {
    // Passes this same Fields on, since remapping needs no JSON position of its own for a nested
    // object.
    value.Reflect(*this);
  } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
    for (auto& element : value) RemapValue(element);
  }
}

}  // namespace engine
