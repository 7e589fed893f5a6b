#pragma once
// GPU buffers as the game sees them: a device-made id, a kind, an element count and a stride.
// The device owns the memory; whoever created a buffer releases it.

#include <array>
#include <cstdint>

namespace engine::render {

enum class BufferKind {
  STRUCTURED,          // elements read by a shader by index (per-instance data)
  INDIRECT_ARGUMENTS,  // draw arguments read by the device when it draws
};

struct BufferDesc {
  BufferKind kind = BufferKind::STRUCTURED;
  std::uint32_t count = 0;   // elements
  std::uint32_t stride = 0;  // bytes per element
};

// Names a buffer of one device. The zero id names none, so a default id reads as "no buffer".
struct BufferId {
  std::uint32_t value = 0;

  constexpr bool IsValid() const { return value != 0; }
  explicit constexpr operator bool() const { return IsValid(); }
  friend constexpr bool operator==(BufferId a, BufferId b) = default;
};

// The five words of an indexed indirect draw, in the device's order.
inline constexpr std::uint32_t INDIRECT_ARGS_WORDS = 5;
inline constexpr std::uint32_t INDIRECT_ARGS_STRIDE = INDIRECT_ARGS_WORDS * sizeof(std::uint32_t);

struct IndirectArgs {
  std::uint32_t indexCountPerInstance = 0;
  std::uint32_t instanceCount = 0;
  std::uint32_t startIndex = 0;
  std::uint32_t baseVertex = 0;
  std::uint32_t startInstance = 0;

  std::array<std::uint32_t, INDIRECT_ARGS_WORDS> Words() const {
    return {indexCountPerInstance, instanceCount, startIndex, baseVertex, startInstance};
  }
  friend constexpr bool operator==(const IndirectArgs&, const IndirectArgs&) = default;
};
static_assert(sizeof(IndirectArgs) == INDIRECT_ARGS_STRIDE, "the arguments are uploaded as they lie in memory");

}  // namespace engine::render
