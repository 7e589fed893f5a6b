/*
 * Parses JSON text and hands out typed views of it whose errors name the field at fault. During
 * parsing a FieldTracker follows the parser's events, so that even a syntax error can be placed in
 * the document. Once parsed, a JsonReader looks fields up; the readers it makes for nested objects
 * and array elements share its State, so an error deep in the document also shows in the root
 * reader's Ok(). Readers only point into the parsed document, so it must outlive them.
 */
#include "engine/core/json_reader.h"

#include <cmath>

namespace engine {

namespace {

// Static, because a reader keeps a bare pointer to its JSON: a local object would be gone once
// Object() returned.
const nlohmann::json& EmptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

// Follows the parser through the document, so that a failure can name the field it stopped in:
// the key last read in each open object, the element count in each open array.
class FieldTracker {
 public:
  bool OnEvent(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start: _levels.push_back({false, {}, 0}); break;
      case Event::array_start: _levels.push_back({true, {}, 0}); break;
      case Event::key: _levels.back().key = parsed.get<std::string>(); break;
      case Event::object_end:
      case Event::array_end:
        _levels.pop_back();
        ValueDone();
        break;
      case Event::value: ValueDone(); break;
    }
    // False would make the parser discard the value just seen.
    return true;
  }

  // "Locations[1].WaterColor"; empty at the top level.
  std::string Path() const {
    std::string path;
    for (const Level& level : _levels) {
      if (level.array) {
        path += "[" + std::to_string(level.index) + "]";
      } else if (!level.key.empty()) {
        if (!path.empty()) path += ".";
        path += level.key;
      }
    }
    return path;
  }

 private:
  struct Level {
    bool array;
    std::string key;    // objects: the key whose value is being read, empty between entries
    std::size_t index;  // arrays: the element being read
  };

  // Runs when a value is complete; for an object or array its own level is already popped, so this
  // moves the enclosing one on. In {"A": [1, x the 1 raises the index to 1, and the failure at x
  // is placed at A[1]. A value at the top has no enclosing level.
  void ValueDone() {
    if (_levels.empty()) return;
    if (_levels.back().array) ++_levels.back().index;
    else _levels.back().key.clear();
  }

  std::vector<Level> _levels;
};

}  // namespace

Result<nlohmann::json> ParseJson(const std::string& file, const std::string& text) {
  FieldTracker tracker;
  try {
    return nlohmann::json::parse(text, [&tracker](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
      return tracker.OnEvent(event, parsed);
    });
  } catch (const nlohmann::json::exception& error) {
    return Failure{FieldError(file, tracker.Path(), std::string("not valid JSON (") + error.what() + ")")};
  }
}

std::string FieldError(const std::string& file, const std::string& field, const std::string& problem) {
  std::string text = file + (field.empty() ? "" : ": field '" + field + "'") + ": " + problem;
  std::string line;
  for (char c : text) {
    // Unsigned, so that bytes from 0x80 up do not turn negative and count as control characters;
    // UTF-8 text passes unchanged. The byte 0x1b is written as \x1b.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') line += "\\n";
    else if (c == '\t') line += "\\t";
    else if (byte < 0x20 || byte == 0x7F) line += "\\x" + std::string{"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
    else line += c;
  }
  return line;
}

JsonReader::JsonReader(std::string file, const nlohmann::json& json)
    : _state(std::make_shared<State>(State{std::move(file), {}, {}})), _json(&json) {}

void JsonReader::Fail(const std::string& field, const std::string& problem) const {
  // Object() returns an empty reader after a failure, and required fields read from that fail as
  // missing; keeping the first error preserves the cause.
  if (!_state->error.empty()) return;
  _state->error = FieldError(_state->file, FieldPath(field), problem);
}

bool JsonReader::CheckFloat(const nlohmann::json& value, const std::string& field) const {
  if (!CheckKind(field, value.is_number(), "expected a number")) return false;
  // Converting a larger double to float is undefined.
  const bool fits = std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
  if (!fits) Fail(field, "expected a number from -3.4e38 to 3.4e38");
  return fits;
}

const nlohmann::json* JsonReader::Find(const std::string& field, bool required) const {
  // Noted before the lookup, so that ReadRecord can name this field if the JSON library throws
  // while its value is converted.
  _state->lastField = FieldPath(field);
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

// An empty result can mean a failure as well as an empty array; only Ok() tells them apart.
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
