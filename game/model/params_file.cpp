#include "game/model/params_file.h"

#include "engine/nrbf/param_list.h"

namespace org::vandrel::corvath {

ParamsFile ParamsFile::Grown(std::vector<Entry> entries) {
  ParamsFile file;
  file.capacity = engine::nrbf::CapacityAfterAdds(entries.size());
  file.version = static_cast<int>(entries.size());  // one change per Add
  file.entries = std::move(entries);
  return file;
}

}  // namespace org::vandrel::corvath

namespace org::vandrel::framework::services {

using corvath::ParamsFile;

std::string SaveRecord<ParamsFile>::Encode(const ParamsFile& file) {
  engine::nrbf::ParamList list{.capacity = file.capacity, .version = file.version};
  for (const ParamsFile::Entry& entry : file.entries) list.params.push_back({entry.name, entry.level});
  return engine::nrbf::WriteParamList(list);
}

engine::Result<ParamsFile> SaveRecord<ParamsFile>::Decode(std::string_view bytes) {
  engine::Result<engine::nrbf::ParamList> list = engine::nrbf::ReadParamList(bytes);
  if (!list) return engine::Failure{list.Error()};
  ParamsFile file{.capacity = list->capacity, .version = list->version};
  for (const engine::nrbf::ParamRecord& param : list->params) file.entries.push_back({param.name, param.level});
  return file;
}

}  // namespace org::vandrel::framework::services
