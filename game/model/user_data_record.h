#pragma once
// How the player record is stored in "User.dat": one UserData class object with Coins (double),
// Level and Stage (32-bit) and StageProgress (single), in that order.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "framework/services/service_save_data.h"
#include "game/model/user_data.h"

namespace engine::nrbf {
struct ClassObject;
}

namespace org::vandrel::framework::services {

template <>
struct SaveRecord<pellmoor::models::UserData> {
  // Exactly the bytes the reference serialiser writes for a UserData with these values, whatever
  // they are (repairs happen on load).
  static std::string Encode(const pellmoor::models::UserData& data);
  // Needs a root class named UserData (any namespace and library) with those four members, by
  // plain or automatic-property field names.
  static engine::Result<pellmoor::models::UserData> Decode(std::string_view bytes);

  // For a record saved many times a minute: the same bytes as Encode, into a buffer the caller
  // keeps, from an object graph kept between encodes, so a warm encode allocates nothing. One per
  // saver; not for use from two threads at once.
  class Encoder {
   public:
    // Replaces what `out` holds, keeping its storage.
    void Encode(const pellmoor::models::UserData& data, std::string& out);

   private:
    std::shared_ptr<engine::nrbf::ClassObject> _object;  // made at the first encode
  };
};

}  // namespace org::vandrel::framework::services
