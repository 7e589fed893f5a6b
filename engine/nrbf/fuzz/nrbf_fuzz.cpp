// Feeds arbitrary bytes to the generic reader. Beyond not crashing: whatever it accepts must write
// and read back to the same bytes, and a graph that reads as a generic list must read as one again
// after the write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/nrbf/generic_list.h"
#include "engine/nrbf/stream_reader.h"
#include "engine/nrbf/stream_writer.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::nrbf;
  using engine::Result;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  Result<Value> graph = ReadStream(bytes);
  if (!graph) return 0;
  Result<std::string> written = WriteStream(graph.Value());
  Check(written.Ok());
  Result<Value> again = ReadStream(written.Value());
  Check(again.Ok());
  Result<std::string> rewritten = WriteStream(again.Value());
  Check(rewritten.Ok() && rewritten.Value() == written.Value());

  if (Result<ClassList> list = ReadClassList(graph.Value())) {
    Result<ClassList> back = ReadClassList(again.Value());
    Check(back.Ok() && back->items.size() == list->items.size() && back->capacity == list->capacity &&
          back->version == list->version);
  }
  return 0;
}
