#pragma once
// The narrow interface the game draws through. A device makes and frees GPU buffers, takes their
// contents, and draws; one backend per file implements it (headless here; windowed ones beside it).
// Draws issued between two Present calls make up one frame.

#include <cstddef>
#include <optional>
#include <span>

#include "engine/render/gpu_buffer.h"
#include "engine/render/indirect_draw.h"
#include "engine/render/texture.h"

namespace engine::render {

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // A buffer of `desc.count` elements of `desc.stride` bytes, its contents unset until written.
  // An empty or oversized description is logged and gives the invalid id.
  virtual BufferId CreateBuffer(const BufferDesc& desc) = 0;
  // Frees the buffer; an unknown, released or invalid id is ignored.
  virtual void ReleaseBuffer(BufferId buffer) = 0;
  // Writes `bytes` from the start of the buffer. Refused (logged, false) for an unknown buffer or
  // more bytes than it holds.
  virtual bool SetBufferData(BufferId buffer, std::span<const std::byte> bytes) = 0;
  // The buffer's first `bytes` bytes, for the caller to fill in place instead of handing over a
  // copy: large per-instance data is then written once. The caller writes every byte of the span
  // and calls EndWrite before the buffer is drawn, written or released again. Empty (and logged)
  // for an unknown buffer or more bytes than it holds.
  virtual std::span<std::byte> BeginWrite(BufferId buffer, std::size_t bytes) = 0;
  virtual void EndWrite(BufferId buffer) = 0;
  // Writes `bytes` into the buffer from byte `offset` on, leaving the rest of it as it was, so a
  // small change to a large buffer costs only its own bytes. Refused (logged, false) for an unknown
  // buffer or a range past its end. A device that cannot update part of a buffer refuses every
  // call without a word, and the caller writes the whole buffer instead.
  virtual bool SetBufferSubData(BufferId /*buffer*/, std::size_t /*offset*/, std::span<const std::byte> /*bytes*/) {
    return false;
  }
  // Draws `draw.mesh`'s sub-mesh once per instance named by the arguments in `draw.argsBuffer`.
  virtual void DrawMeshInstancedIndirect(const IndirectDraw& draw) = 0;
  // Ends the frame: what was drawn since the last call is shown.
  virtual void Present() = 0;
  // Waits until the device has done all the work sent to it (a GPU's drawing); nothing to wait for
  // by default.
  virtual void Finish() {}
  // The last presented frame as an image (rows from the top), for screenshots; none from a
  // device that keeps no pixels, or before the first frame.
  virtual std::optional<Texture> CapturePresentedFrame() const { return std::nullopt; }

  template <class T>
  bool SetData(BufferId buffer, std::span<const T> items) {
    return SetBufferData(buffer, std::as_bytes(items));
  }
  // SetBufferSubData for `items`, placed from element `first` on.
  template <class T>
  bool SetDataAt(BufferId buffer, std::size_t first, std::span<const T> items) {
    return SetBufferSubData(buffer, first * sizeof(T), std::as_bytes(items));
  }
  // BeginWrite for `count` elements of T, a plain type; devices hand out storage aligned for it.
  template <class T>
  std::span<T> BeginWrite(BufferId buffer, std::size_t count) {
    std::span<std::byte> bytes = BeginWrite(buffer, count * sizeof(T));
    return {reinterpret_cast<T*>(bytes.data()), bytes.size() / sizeof(T)};
  }
};

}  // namespace engine::render
