#pragma once
// JSON records: plain structs with public fields, written as objects whose members follow the
// declaration order (nlohmann::ordered_json keeps insertion order).
//
//   struct AssetItem { int id = 0; std::string file; int version = 1; uint32_t crc = 0; };
//   ENGINE_JSON_RECORD(AssetItem, id, file, version, crc)   // at namespace scope, beside the struct
//
// Reading: a missing member keeps the field's default, unknown members are ignored, a null list
// (or map) reads as empty and a null in any other field keeps its default. A member of the wrong
// type (a boolean or fraction for an integer, a null list element, a number that does not fit,
// also inside lists and maps) makes the whole record unreadable, as does a record that is null
// itself: JsonFromText gives none and logs why.
// For a struct nested inside a class, ENGINE_JSON_RECORD_FRIEND(Type, ...) goes inside its body.
//
// Numbers are written the way nlohmann writes them: integers exactly; floating values in the
// shortest form that reads back to the same double, so a float field is widened first
// (0.1f is written 0.10000000149011612, and reads back as 0.1f).
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {

using OrderedJson = nlohmann::ordered_json;

namespace json_detail {

template <class T>
inline constexpr bool kIsJson = nlohmann::detail::is_basic_json<T>::value;

// Lists and maps: what a JSON null stands for when a writer had no entries.
template <class T>
concept ListLike = !kIsJson<T> && !std::is_convertible_v<const T&, std::string_view> && requires(T t) {
  t.clear();
  t.begin();
  t.end();
};

template <class J>
void RequireObject(const J& j, const char* type) {
  if (!j.is_object()) throw std::invalid_argument(std::string(type) + " needs an object, not " + j.type_name());
}

// A number that does not fit its field would be cut to garbage (or be undefined for a floating
// value), so it makes the record unreadable like a member of the wrong type.
template <class T, class J>
void RequireInRange(const J& j) {
  using Limits = std::numeric_limits<T>;
  bool fits = true;
  if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      fits = j.template get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
    } else if (j.is_number_integer()) {
      const int64_t v = j.template get<int64_t>();
      if constexpr (std::is_signed_v<T>)
        fits = v >= static_cast<int64_t>(Limits::min()) && v <= static_cast<int64_t>(Limits::max());
      else
        fits = v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(Limits::max());
    } else if (j.is_number_float()) {
      const double d = j.template get<double>();
      fits = std::isfinite(d) && d > static_cast<double>(Limits::min()) - 1.0 &&
             d < static_cast<double>(Limits::max()) + 1.0;
    }
  } else if (j.is_number_float()) {
    const double d = j.template get<double>();
    fits = !std::isfinite(d) || std::fabs(d) <= static_cast<double>(Limits::max());
  }
  if (!fits) throw std::out_of_range("number " + j.dump() + " does not fit its field");
}

template <class T>
concept SequenceLike = ListLike<T> && requires(T t, typename T::value_type v) { t.push_back(v); };
template <class T>
concept StringKeyMap = ListLike<T> && requires { typename T::mapped_type; } &&
                       std::is_convertible_v<typename T::key_type, std::string>;

// Integers come from integral numbers only: a boolean, a fraction or text is a wrong member, not
// a number to cut down.
template <class T, class J>
void RequireNumber(const J& j) {
  // Other non-numbers are refused by the library's own conversion, with its message.
  if (j.is_boolean()) throw std::invalid_argument("number needed, not boolean");
  if constexpr (std::is_integral_v<T>) {
    if (j.is_number_float()) {
      const double d = j.template get<double>();
      if (std::isfinite(d) && d != std::trunc(d))
        throw std::invalid_argument("whole number needed, not " + j.dump());
    }
  }
}

template <class J, class T>
void ReadValue(const J& j, T& value);

// Elements go through the same checks as fields; a null element is no element.
template <class J, class T>
void ReadElement(const J& j, T& value) {
  if (j.is_null()) throw std::invalid_argument("null in a list");
  ReadValue(j, value);
}

template <class J, class T>
void ReadValue(const J& j, T& value) {
  if constexpr (kIsJson<T>) {
    value = j;
  } else if (j.is_null()) {
    if constexpr (ListLike<T>) value.clear();
  } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    RequireNumber<T>(j);
    RequireInRange<T>(j);
    j.get_to(value);
  } else if constexpr (SequenceLike<T>) {
    if (!j.is_array()) return j.get_to(value), void();  // throws the library's own message
    T out;
    for (const auto& element : j) {
      typename T::value_type item{};
      ReadElement(element, item);
      out.push_back(std::move(item));
    }
    value = std::move(out);
  } else if constexpr (StringKeyMap<T>) {
    if (!j.is_object()) throw std::invalid_argument(std::string("map needed, not ") + j.type_name());
    T out;
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::mapped_type item{};
      ReadElement(it.value(), item);
      out[typename T::key_type(it.key())] = std::move(item);
    }
    value = std::move(out);
  } else {
    j.get_to(value);
  }
}

template <class J, class T>
void ReadField(const J& j, const char* name, T& field) {
  auto it = j.find(name);
  if (it != j.end()) ReadValue(*it, field);
}

}  // namespace json_detail

// One record (or list of records, or any value nlohmann knows) as compact JSON text.
// Empty text only when the value cannot be written (logged).
template <class T>
std::string JsonToText(const T& value) {
  try {
    OrderedJson j = value;
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
  } catch (const std::exception& e) {
    Log::Warning(std::string("JSON: cannot write record: ") + e.what());
    return {};
  }
}

// Deeper text is refused before it is parsed: copying or destroying a deep tree recurses once per
// level, and nothing the game stores or fetches nests anywhere near this.
inline constexpr int kJsonMaxDepth = 64;

// Parses text; none for malformed text or text nested deeper than kJsonMaxDepth, with the reason
// in error when given.
std::optional<OrderedJson> JsonParse(std::string_view text, std::string* error = nullptr);

// A record read from text; none (logged, message in error when given) for malformed text or a
// member of the wrong type. Never throws.
template <class T>
std::optional<T> JsonFromText(std::string_view text, std::string* error = nullptr) {
  std::string message;
  std::optional<OrderedJson> j = JsonParse(text, &message);
  if (j) {
    try {
      // A record stored as null was written by nothing the game has; its defaults would hide that.
      if (j->is_null()) throw std::invalid_argument("the record is null");
      T value{};
      json_detail::ReadValue(*j, value);
      return value;
    } catch (const std::exception& e) {
      message = e.what();
    }
  }
  Log::Warning("JSON: cannot read record: " + message);
  if (error) *error = message;
  return std::nullopt;
}

}  // namespace engine

// Internal: applies a macro to every argument (up to a few hundred).
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) ENGINE_JSON_EXPAND0(ENGINE_JSON_EXPAND0(ENGINE_JSON_EXPAND0(ENGINE_JSON_EXPAND0(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND0(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(macro, ...) __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_STEP

#define ENGINE_JSON_WRITE_FIELD(field) engineJson[#field] = engineRecord.field;
#define ENGINE_JSON_READ_FIELD(field) ::engine::json_detail::ReadField(engineJson, #field, engineRecord.field);

#define ENGINE_JSON_RECORD_FUNCTIONS(prefix, Type, ...)                                                 \
  template <class EngineJson, ::std::enable_if_t<::engine::json_detail::kIsJson<EngineJson>, int> = 0> \
  prefix void to_json(EngineJson& engineJson, const Type& engineRecord) {                              \
    engineJson = EngineJson::object();                                                                 \
    ENGINE_JSON_FOR_EACH(ENGINE_JSON_WRITE_FIELD, __VA_ARGS__)                                         \
    (void)engineRecord;                                                                                \
  }                                                                                                    \
  template <class EngineJson, ::std::enable_if_t<::engine::json_detail::kIsJson<EngineJson>, int> = 0> \
  prefix void from_json(const EngineJson& engineJson, Type& engineRecord) {                            \
    ::engine::json_detail::RequireObject(engineJson, #Type);                                           \
    ENGINE_JSON_FOR_EACH(ENGINE_JSON_READ_FIELD, __VA_ARGS__)                                          \
    (void)engineRecord;                                                                                \
  }

// Field list of a record, at namespace scope in the record's own namespace.
#define ENGINE_JSON_RECORD(Type, ...) ENGINE_JSON_RECORD_FUNCTIONS(inline, Type, __VA_ARGS__)
// The same inside the record's body (for records nested in classes).
#define ENGINE_JSON_RECORD_FRIEND(Type, ...) ENGINE_JSON_RECORD_FUNCTIONS(friend, Type, __VA_ARGS__)
