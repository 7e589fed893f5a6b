#pragma once
// How the upgrade levels are stored in "Params.dat": an ordered list of ParamData records (Name,
// Level), laid out as the system's generic list with its item array, size and version.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "framework/services/service_save_data.h"

namespace org::vandrel::corvath {

struct ParamsFile {
  struct Entry {
    std::string name;
    int level = 1;

    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;
  // The list's item-array length and change count, as a list grown by one Add per entry has them.
  int capacity = 0;
  int version = 0;

  // The shape a list gets when `count` entries are added one by one to an empty list.
  static ParamsFile Grown(std::vector<Entry> entries);

  bool operator==(const ParamsFile&) const = default;
};

}  // namespace org::vandrel::corvath

namespace engine::nrbf {
struct ClassObject;
}

namespace org::vandrel::framework::services {

template <>
struct SaveRecord<corvath::ParamsFile> {
  // Exactly the bytes the reference serialiser writes for such a list. A capacity below the number
  // of entries is taken as that number.
  static std::string Encode(const corvath::ParamsFile& file);
  // Each item must be a ParamData class (any namespace and library) with Name (text) and Level
  // (32-bit), by plain or automatic-property field names.
  static engine::Result<corvath::ParamsFile> Decode(std::string_view bytes);

  // The same bytes as Encode, into a buffer the caller keeps, from an object graph kept between
  // encodes: while the list keeps its length and capacity, a warm encode allocates nothing. One
  // per saver; not for use from two threads at once.
  class Encoder {
   public:
    // Replaces what `out` holds, keeping its storage.
    void Encode(const corvath::ParamsFile& file, std::string& out);

   private:
    void Rebuild(const corvath::ParamsFile& file);

    std::shared_ptr<engine::nrbf::ClassObject> _list;  // the root; remade when the shape changes
    std::vector<std::shared_ptr<engine::nrbf::ClassObject>> _items;
    int _capacity = 0;
  };
};

}  // namespace org::vandrel::framework::services
