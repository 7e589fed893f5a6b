// Feeds arbitrary bytes to the readers. Beyond not crashing: whatever the generic reader accepts
// must write and read back to the same bytes, and an accepted save record must come back equal
// after a write and a read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/nrbf/param_list.h"
#include "engine/nrbf/stream_reader.h"
#include "engine/nrbf/stream_writer.h"
#include "engine/nrbf/user_record.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Compares by bits, so a NaN read from the input still equals itself.
bool SameBits(const engine::nrbf::UserRecord& a, const engine::nrbf::UserRecord& b) {
  return std::memcmp(&a.coins, &b.coins, sizeof a.coins) == 0 && a.level == b.level && a.stage == b.stage &&
         std::memcmp(&a.stageProgress, &b.stageProgress, sizeof a.stageProgress) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::nrbf;
  using engine::Result;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  if (Result<Value> graph = ReadStream(bytes)) {
    Result<std::string> written = WriteStream(graph.Value());
    Check(written.Ok());
    Result<Value> again = ReadStream(written.Value());
    Check(again.Ok());
    Result<std::string> rewritten = WriteStream(again.Value());
    Check(rewritten.Ok() && rewritten.Value() == written.Value());
  }
  if (Result<UserRecord> user = ReadUserRecord(bytes)) {
    Result<UserRecord> back = ReadUserRecord(WriteUserRecord(user.Value()));
    Check(back.Ok() && SameBits(back.Value(), user.Value()));
  }
  if (Result<ParamList> params = ReadParamList(bytes)) {
    Result<ParamList> back = ReadParamList(WriteParamList(params.Value()));
    Check(back.Ok() && back.Value() == params.Value());
  }
  return 0;
}
