#pragma once
// Flags in the engine's persistent key-value store, kept as integers: true is 1, false is 0, and on
// reading only exactly 1 is true. Writing to disk is left to the store.

#include <string>

namespace org::vandrel::framework::extensions {

class KeyValueStoreExtensions {
 public:
  KeyValueStoreExtensions() = delete;

  // `defaultValue` for a key never stored (or without a running engine).
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetBool(const std::string& key, bool value);
};

}  // namespace org::vandrel::framework::extensions
