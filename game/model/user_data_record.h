#pragma once
// How the player record is stored in "User.dat".

#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "framework/services/service_save_data.h"
#include "game/model/user_data.h"

namespace org::vandrel::framework::services {

template <>
struct SaveRecord<pellmoor::models::UserData> {
  static std::string Encode(const pellmoor::models::UserData& data);
  static engine::Result<pellmoor::models::UserData> Decode(std::string_view bytes);
};

}  // namespace org::vandrel::framework::services
