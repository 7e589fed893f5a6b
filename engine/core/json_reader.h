#pragma once
// Typed reads of JSON configuration with error messages that name the file and the field.
// The first problem is kept; later reads return defaults, so a loader can read every field and
// check Ok() once at the end.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader {
 public:
  JsonReader(std::string file, const nlohmann::json& json);

  // Required fields: a missing or mistyped one records an error and yields T{}.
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

 private:
  struct State {
    std::string file;
    std::string error;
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
  bool Check(const nlohmann::json& value, const std::string& field) const {
    if constexpr (std::is_same_v<T, bool>) return CheckKind(field, value.is_boolean(), "expected true or false");
    else if constexpr (std::is_integral_v<T>) return CheckKind(field, value.is_number_integer(), "expected a whole number");
    else if constexpr (std::is_floating_point_v<T>) return CheckKind(field, value.is_number(), "expected a number");
    else if constexpr (std::is_same_v<T, std::string>) return CheckKind(field, value.is_string(), "expected a text");
    else return true;
  }

  std::shared_ptr<State> _state;
  const nlohmann::json* _json;
  std::string _path;
};

}  // namespace engine
