#pragma once
// Typed reads of JSON configuration with error messages that name the file and the field.
// The first problem is kept; later reads return defaults, so a loader can read every field and
// check Ok() once at the end.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/result.h"

namespace engine {

class JsonReader {
 public:
  JsonReader(std::string file, const nlohmann::json& json);

  // Required fields: a missing or mistyped one records an error and yields T{}. Numbers must fit
  // T: a whole number beyond an int is refused for an int, a number beyond a float for a float.
  template <class T>
  T Get(const std::string& field) const {
    const nlohmann::json* value = Find(field, true);
    T result{};
    if (value && Check<T>(*value, field)) result = value->get<T>();
    return result;
  }
  // Optional fields: missing yields `fallback`; present but mistyped is still an error.
  template <class T>
  T GetOr(const std::string& field, T fallback) const {
    const nlohmann::json* value = Find(field, false);
    if (value && Check<T>(*value, field)) return value->get<T>();
    return fallback;
  }
  bool Has(const std::string& field) const;
  // A nested object; an empty reader (with the error recorded) when missing or not an object.
  JsonReader Object(const std::string& field) const;
  // The elements of an array field.
  std::vector<JsonReader> Array(const std::string& field) const;
  // The elements of an array field that are plain values.
  template <class T>
  std::vector<T> ValueArray(const std::string& field) const {
    std::vector<T> values;
    const nlohmann::json* array = Find(field, true);
    if (!array) return values;
    if (!array->is_array()) {
      Fail(field, "expected an array");
      return values;
    }
    for (std::size_t i = 0; i < array->size(); ++i) {
      const std::string element = field + "[" + std::to_string(i) + "]";
      if (Check<T>((*array)[i], element)) values.push_back((*array)[i].get<T>());
    }
    return values;
  }

  // Records a problem found by the caller (a value out of range, say).
  void Fail(const std::string& field, const std::string& problem) const;
  bool Ok() const { return _state->error.empty(); }
  // "assets/config.json: field 'Coins.Start': expected a number"
  const std::string& Error() const { return _state->error; }
  const nlohmann::json& Json() const { return *_json; }
  // The whole path of the field read last ("Locations[1].WaterColor"); empty before any read.
  const std::string& LastField() const { return _state->lastField; }

 private:
  struct State {
    std::string file;
    std::string error;
    std::string lastField;
  };
  JsonReader(std::shared_ptr<State> state, const nlohmann::json* json, std::string path)
      : _state(std::move(state)), _json(json), _path(std::move(path)) {}

  const nlohmann::json* Find(const std::string& field, bool required) const;
  std::string FieldPath(const std::string& field) const { return _path.empty() ? field : _path + "." + field; }
  bool CheckKind(const std::string& field, bool ok, const char* expected) const {
    if (!ok) Fail(field, expected);
    return ok;
  }
  template <class T>
  bool CheckWholeNumber(const nlohmann::json& value, const std::string& field) const {
    if (!CheckKind(field, value.is_number_integer(), "expected a whole number")) return false;
    const bool fits = value.is_number_unsigned() ? std::in_range<T>(value.get<std::uint64_t>())
                                                 : std::in_range<T>(value.get<std::int64_t>());
    if (!fits)
      Fail(field, "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                      std::to_string(std::numeric_limits<T>::max()));
    return fits;
  }
  bool CheckFloat(const nlohmann::json& value, const std::string& field) const;
  template <class T>
  bool Check(const nlohmann::json& value, const std::string& field) const {
    if constexpr (std::is_same_v<T, bool>) return CheckKind(field, value.is_boolean(), "expected true or false");
    else if constexpr (std::is_integral_v<T>) return CheckWholeNumber<T>(value, field);
    else if constexpr (std::is_same_v<T, float>) return CheckFloat(value, field);
    else if constexpr (std::is_floating_point_v<T>) return CheckKind(field, value.is_number(), "expected a number");
    else if constexpr (std::is_same_v<T, std::string>) return CheckKind(field, value.is_string(), "expected a text");
    else return true;
  }

  std::shared_ptr<State> _state;
  const nlohmann::json* _json;
  std::string _path;
};

// "<file>: field '<field>': <problem>", or "<file>: <problem>" without a field, always one line:
// control characters taken from the file (a key, a text) are written as escapes.
std::string FieldError(const std::string& file, const std::string& field, const std::string& problem);

// Parses JSON text. Any failure of the parser (bad syntax, a number beyond a double such as 1e400)
// comes back as one line naming `file` and the field it stopped in:
// "assets/config.json: field 'CubeHealth.Start': not valid JSON (...)".
Result<nlohmann::json> ParseJson(const std::string& file, const std::string& text);

// Reads a record type that has `static T FromJson(const JsonReader&)` from parsed JSON. A bad
// field, or an exception of the JSON library thrown while reading, comes back as one line naming
// `file` and the field.
template <class T>
Result<T> ReadRecord(const std::string& file, const nlohmann::json& json) {
  JsonReader reader(file, json);
  try {
    T value = T::FromJson(reader);
    if (!reader.Ok()) return Failure{reader.Error()};
    return value;
  } catch (const nlohmann::json::exception& error) {
    return Failure{FieldError(file, reader.LastField(), error.what())};
  }
}

}  // namespace engine
