#pragma once
// The data table handed to a menu before it shows and to a scene after it loads: values of any
// type under text keys. A table travels by shared pointer because a scene change keeps it across
// frames; null means "no table", which is what every call in the game passes.
//
//   auto data = std::make_shared<DataTable>();
//   (*data)["stage"] = 3;
//   if (const int* stage = GetValue<int>(data.get(), "stage")) ...

#include <any>
#include <memory>
#include <string>
#include <unordered_map>

namespace org::vandrel::framework {

using DataTable = std::unordered_map<std::string, std::any>;
// May be null.
using DataTableRef = std::shared_ptr<const DataTable>;

// The value under `key` when it is a T; null when the table is absent, the key is missing or the
// value has another type.
template <class T>
const T* GetValue(const DataTable* table, const std::string& key) {
  if (!table) return nullptr;
  auto found = table->find(key);
  return found == table->end() ? nullptr : std::any_cast<T>(&found->second);
}

}  // namespace org::vandrel::framework
