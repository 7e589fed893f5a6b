/*
 * Parsing yields a flat table of raw objects keyed by id; this code then walks that table depth
 * first from the root and turns ids into values. Resolve looks up one object and hands it to
 * ResolveClass or ResolveArray, whose members or items pass through Convert, which calls Resolve
 * again for a reference. Finished nodes are kept so later references share them, and the first
 * problem stops the walk and becomes the result's failure.
 */
#include "engine/nrbf/stream_reader.h"

#include <unordered_set>

#include "engine/nrbf/record_parser.h"
#include "engine/nrbf/record_type.h"

namespace engine::nrbf {

namespace {

// Turns object ids into shared nodes. An object referenced twice becomes one node; a reference back
// to an object still being resolved is a cycle, which plain values cannot hold.
class Resolver {
 public:
  explicit Resolver(const RawStream& raw) : _raw(raw) {}

  Result<Value> Run() {
    Value root;
    if (!Resolve(_raw.rootId, 0, root)) return Failure{_error};
    return root;
  }

 private:
  bool Fail(std::string problem) {
    _error = std::move(problem);
    return false;
  }

  bool Resolve(std::int32_t id, int depth, Value& out) {
    // Depth is 0 at the root and grows by one per reference followed, so this also bounds the
    // recursion on the call stack.
    if (depth > MAX_DEPTH) return Fail("objects refer to each other too deeply");
    auto done = _done.find(id);
    if (done != _done.end()) {
      out = done->second;
      return true;
    }
    auto raw = _raw.objects.find(id);
    if (raw == _raw.objects.end()) return Fail("a reference to unknown object " + std::to_string(id));
    if (const auto* text = std::get_if<std::string>(&raw->second)) {
      // A string is copied for each reference to it, so its size counts again each time, and
      // before the copy: 1,000 bytes referenced 50 times count as 50,000.
      _textBytes += text->size();
      if (_textBytes > MAX_TEXT_BYTES) return Fail("the strings add up to more than the text limit");
      out = *text;
      return true;
    }
    // With 1 -> 2 -> 1, id 1 is still open on its second visit, so the insert fails. A finished id
    // does not get this far, because _done answers first.
    if (!_open.insert(id).second) return Fail("object " + std::to_string(id) + " is part of a reference cycle");
    const bool ok = std::holds_alternative<RawClass>(raw->second)
                        ? ResolveClass(std::get<RawClass>(raw->second), depth, out)
                        : ResolveArray(std::get<RawArray>(raw->second), depth, out);
    if (!ok) return false;
    _open.erase(id);
    _done.emplace(id, out);
    return true;
  }

  bool ResolveClass(const RawClass& raw, int depth, Value& out) {
    auto object = std::make_shared<ClassObject>();
    object->name = raw.shape->name;
    object->library = raw.shape->library;
    object->members.resize(raw.values.size());
    for (std::size_t i = 0; i < raw.values.size(); ++i) {
      Member& member = object->members[i];
      // Indexed by value position, so the shape must have at least as many names and types as
      // there are values.
      member.name = raw.shape->memberNames[i];
      member.type = raw.shape->memberTypes[i];
      if (!Convert(raw.values[i], depth, member.value)) return false;
    }
    out = std::move(object);
    return true;
  }

  bool ResolveArray(const RawArray& raw, int depth, Value& out) {
    auto array = std::make_shared<ArrayObject>();
    array->element = raw.element;
    array->items.resize(raw.items.size());
    for (std::size_t i = 0; i < raw.items.size(); ++i) {
      if (!Convert(raw.items[i], depth, array->items[i])) return false;
    }
    out = std::move(array);
    return true;
  }

  bool Convert(const RawValue& raw, int depth, Value& out) {
    if (const auto* primitive = std::get_if<Primitive>(&raw)) {
      out = *primitive;
      return true;
    }
    if (const auto* reference = std::get_if<ObjectId>(&raw)) return Resolve(reference->id, depth + 1, out);
    out = Null{};
    return true;
  }

  const RawStream& _raw;
  std::unordered_map<std::int32_t, Value> _done;
  std::unordered_set<std::int32_t> _open;
  std::size_t _textBytes = 0;
  std::string _error;
};

}  // namespace

Result<Value> ReadStream(std::string_view bytes) {
  Result<RawStream> raw = ParseRecords(bytes);
  if (!raw) return Failure{raw.Error()};
  return Resolver(raw.Value()).Run();
}

}  // namespace engine::nrbf
