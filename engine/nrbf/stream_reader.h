#pragma once
// Reads a whole binary record stream into its object graph.

#include <string_view>

#include "engine/core/result.h"
#include "engine/nrbf/record.h"

namespace engine::nrbf {

// The root object with every reference resolved. Any input is safe: truncated, hostile or cyclic
// data gives a failure that says what is wrong and where, never a crash or an unbounded allocation.
// Bytes after the message end are ignored, as the format's reference reader does.
Result<Value> ReadStream(std::string_view bytes);

}  // namespace engine::nrbf
