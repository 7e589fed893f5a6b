/*
 * Maps bools to integers in the running engine's store; without an engine, reads give the default
 * and writes do nothing.
 */
#include "framework/core/key_value_store_extensions.h"

#include "engine/core/engine.h"

namespace org::vandrel::framework::extensions {

bool KeyValueStoreExtensions::GetBool(const std::string& key, bool defaultValue) {
  if (!engine::Engine::HasCurrent()) return defaultValue;
  // A stored 2 reads as false, even with a true default.
  return engine::Engine::Current().Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void KeyValueStoreExtensions::SetBool(const std::string& key, bool value) {
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine::Current().Store().SetInt(key, value ? 1 : 0);
}

}  // namespace org::vandrel::framework::extensions
