#pragma once
// Hand-made record streams for reader tests: the few records they need, by their codes, so a test
// can build exactly the broken or unusual layout it is about.

#include <string>
#include <string_view>

#include "engine/nrbf/byte_writer.h"

namespace engine::nrbf::testing {

class StreamBuilder {
 public:
  StreamBuilder& Byte(int value) {
    _out.WriteByte(static_cast<std::uint8_t>(value));
    return *this;
  }
  StreamBuilder& Int(std::int32_t value) {
    _out.WriteInt32(value);
    return *this;
  }
  StreamBuilder& Text(std::string_view value) {
    _out.WriteString(value);
    return *this;
  }
  StreamBuilder& Header(std::int32_t root = 1, std::int32_t major = 1) { return Byte(0).Int(root).Int(-1).Int(major).Int(0); }
  StreamBuilder& Library(std::int32_t id = 2, std::string_view name = "Lib") { return Byte(12).Int(id).Text(name); }
  // A class "Node" with one member "next" declared as Object, in library 2; its value follows.
  StreamBuilder& Node(std::int32_t id) { return Byte(5).Int(id).Text("Node").Int(1).Text("next").Byte(2).Int(2); }
  // A class "Leaf" with one Int32 member "value", in library 2, with its value.
  StreamBuilder& Leaf(std::int32_t id, std::int32_t value = 7) {
    return Byte(5).Int(id).Text("Leaf").Int(1).Text("value").Byte(0).Byte(8).Int(2).Int(value);
  }
  StreamBuilder& Reference(std::int32_t id) { return Byte(9).Int(id); }
  StreamBuilder& End() { return Byte(11); }
  std::string Bytes() const { return _out.Bytes(); }

 private:
  ByteWriter _out;
};

}  // namespace engine::nrbf::testing
