#include "game/model/user_data_record.h"

#include "engine/nrbf/user_record.h"

namespace org::vandrel::framework::services {

using pellmoor::models::UserData;

std::string SaveRecord<UserData>::Encode(const UserData& data) {
  return engine::nrbf::WriteUserRecord({.coins = data.Coins(), .level = data.Level(), .stage = data.Stage(),
                                        .stageProgress = data.StageProgress()});
}

engine::Result<UserData> SaveRecord<UserData>::Decode(std::string_view bytes) {
  engine::Result<engine::nrbf::UserRecord> record = engine::nrbf::ReadUserRecord(bytes);
  if (!record) return engine::Failure{record.Error()};
  return UserData::FromValues(record->coins, record->level, record->stage, record->stageProgress);
}

}  // namespace org::vandrel::framework::services
