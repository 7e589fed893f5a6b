/*
 * Looks up members and values in the object graph and answers with pointers into it, or null when
 * the thing asked for is absent or of another kind. Nothing is copied, so a result lasts only as
 * long as the graph it points into.
 */
#include "engine/nrbf/record.h"

namespace engine::nrbf {

namespace {

// "<Coins>k__BackingField" names the field behind the automatic property Coins.
bool IsBackingFieldOf(std::string_view field, std::string_view name) {
  constexpr std::string_view SUFFIX = ">k__BackingField";
  // For Level the field has 5 + 16 + 1 = 22 characters; testing the size first keeps both substr
  // calls in range.
  return field.size() == name.size() + SUFFIX.size() + 1 && field.front() == '<' &&
         field.substr(1, name.size()) == name && field.substr(1 + name.size()) == SUFFIX;
}

}  // namespace

const Member* ClassObject::Find(std::string_view name) const {
  for (const Member& member : members) {
    if (member.name == name || IsBackingFieldOf(member.name, name)) return &member;
  }
  return nullptr;
}

const Primitive* ClassObject::FindPrimitive(std::string_view name, PrimitiveType type) const {
  const Member* member = Find(name);
  return member ? AsPrimitive(member->value, type) : nullptr;
}

const Primitive* AsPrimitive(const Value& value, PrimitiveType type) {
  const Primitive* primitive = std::get_if<Primitive>(&value);
  // The type must match exactly: an Int16 is not handed out as an Int32.
  return primitive && primitive->type == type ? primitive : nullptr;
}

const std::string* AsString(const Value& value) { return std::get_if<std::string>(&value); }

const ClassObject* AsClass(const Value& value) {
  const auto* object = std::get_if<std::shared_ptr<ClassObject>>(&value);
  return object ? object->get() : nullptr;
}

const ArrayObject* AsArray(const Value& value) {
  const auto* array = std::get_if<std::shared_ptr<ArrayObject>>(&value);
  return array ? array->get() : nullptr;
}

bool IsClassNamed(std::string_view fullName, std::string_view shortName) {
  if (fullName == shortName) return true;
  // The size test keeps the index from wrapping, and the dot keeps "a.MyParamData" from passing as
  // "ParamData".
  return fullName.size() > shortName.size() && fullName.ends_with(shortName) &&
         fullName[fullName.size() - shortName.size() - 1] == '.';
}

}  // namespace engine::nrbf
