#pragma once
// Released GL buffers kept for reuse. An instance buffer that is rebuilt is released and asked for
// again at about the same size; giving back the old storage spares the driver a fresh allocation
// each time. Sizes are rounded up to a power of two, so a buffer that grows a little still fits.
// The pool only keeps names: the device makes and deletes the GL objects.

#include <cstdint>
#include <vector>

namespace engine::gl {

class GlBufferPool {
 public:
  struct Slot {
    std::uint32_t name = 0;     // GL name; 0 for none
    std::uint64_t capacity = 0;  // bytes of storage
  };
  // Frames a kept buffer waits for reuse before it is deleted.
  static constexpr int MAX_IDLE_FRAMES = 120;
  // Most bytes kept at once; beyond that a released buffer is deleted at once.
  static constexpr std::uint64_t MAX_KEPT_BYTES = std::uint64_t{64} << 20;

  // The storage a request of `bytes` is given: the next power of two, at least 256.
  static std::uint64_t CapacityFor(std::uint64_t bytes);

  // A kept buffer of CapacityFor(bytes), taken out of the pool; a zero name when none is kept.
  Slot Take(std::uint64_t bytes);
  // Keeps a released buffer; false when it is not kept (the caller deletes it).
  bool Give(Slot slot);
  // Once a frame: ages the kept buffers and hands back the names idle too long, for deletion.
  std::vector<std::uint32_t> Expire();
  // Every kept name, emptying the pool (when the device goes).
  std::vector<std::uint32_t> TakeAll();

  std::uint64_t KeptBytes() const { return _keptBytes; }

 private:
  struct Kept {
    Slot slot;
    int idleFrames = 0;
  };
  std::vector<Kept> _kept;
  std::uint64_t _keptBytes = 0;
};

}  // namespace engine::gl
