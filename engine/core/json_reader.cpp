#include "engine/core/json_reader.h"

namespace engine {

namespace {
const nlohmann::json& EmptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}
}  // namespace

JsonReader::JsonReader(std::string file, const nlohmann::json& json)
    : _state(std::make_shared<State>(State{std::move(file), {}})), _json(&json) {}

void JsonReader::Fail(const std::string& field, const std::string& problem) const {
  if (!_state->error.empty()) return;
  _state->error = _state->file + ": field '" + FieldPath(field) + "': " + problem;
}

const nlohmann::json* JsonReader::Find(const std::string& field, bool required) const {
  if (!_json->is_object()) {
    if (required) Fail(field, "missing (the enclosing value is not an object)");
    return nullptr;
  }
  auto found = _json->find(field);
  if (found == _json->end()) {
    if (required) Fail(field, "missing");
    return nullptr;
  }
  return &*found;
}

bool JsonReader::Has(const std::string& field) const { return _json->is_object() && _json->contains(field); }

JsonReader JsonReader::Object(const std::string& field) const {
  const nlohmann::json* value = Find(field, true);
  if (value && !value->is_object()) {
    Fail(field, "expected an object");
    value = nullptr;
  }
  return JsonReader(_state, value ? value : &EmptyObject(), FieldPath(field));
}

std::vector<JsonReader> JsonReader::Array(const std::string& field) const {
  std::vector<JsonReader> elements;
  const nlohmann::json* value = Find(field, true);
  if (!value) return elements;
  if (!value->is_array()) {
    Fail(field, "expected an array");
    return elements;
  }
  for (std::size_t i = 0; i < value->size(); ++i)
    elements.push_back(JsonReader(_state, &(*value)[i], FieldPath(field) + "[" + std::to_string(i) + "]"));
  return elements;
}

}  // namespace engine
