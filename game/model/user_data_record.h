#pragma once
// How the player record is stored in "User.dat": one UserData class object with Coins (double),
// Level and Stage (32-bit) and StageProgress (single), in that order.

#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "framework/services/service_save_data.h"
#include "game/model/user_data.h"

namespace org::vandrel::framework::services {

template <>
struct SaveRecord<pellmoor::models::UserData> {
  // Exactly the bytes the reference serialiser writes for a UserData with these values, whatever
  // they are (repairs happen on load).
  static std::string Encode(const pellmoor::models::UserData& data);
  // Needs a root class named UserData (any namespace and library) with those four members, by
  // plain or automatic-property field names.
  static engine::Result<pellmoor::models::UserData> Decode(std::string_view bytes);
};

}  // namespace org::vandrel::framework::services
