#pragma once
// Writes an object graph as a binary record stream, laid out the way the format's reference
// serialiser lays it out, so other tools that speak the format read our files and get the same
// bytes for the same records.

#include <string>

#include "engine/core/result.h"
#include "engine/nrbf/record.h"

namespace engine::nrbf {

// `root` is a class object, an array or a string. Layout: ids in the order objects are met (the
// root is 1; libraries take ids from the same count); a library record just before the first
// record that needs it; nested objects as references, written after their parent in the order
// referenced; one full class record per distinct class layout, later ones by id; strings inline;
// runs of null array items folded. Each node (by identity) is written once. Fails when a value
// does not fit its declared type (a Primitive member holding text, say).
Result<std::string> WriteStream(const Value& root);
// The same bytes into `out`, replacing what it held but keeping its storage, so a caller that
// writes often into one buffer allocates nothing for the bytes once it is large enough. On failure
// `out` is empty.
Result<bool> WriteStream(const Value& root, std::string& out);

}  // namespace engine::nrbf
