#pragma once
// A device that draws nothing and remembers everything: the buffers alive with their contents,
// and the draws of each frame with the arguments they were given. Tests and headless runs use it.

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "engine/render/render_device.h"

namespace engine::render {

class HeadlessRenderDevice final : public RenderDevice {
 public:
  // Largest buffer the device accepts, in bytes.
  static constexpr std::uint64_t MAX_BUFFER_BYTES = std::uint64_t{1} << 31;

  struct BufferRecord {
    BufferDesc desc;
    std::vector<std::byte> data;  // desc.count × desc.stride bytes
    int uploads = 0;
  };
  // A draw as the device saw it when it was issued.
  struct RecordedDraw {
    IndirectDraw draw;
    // The arguments buffer's words at the time; empty when that buffer was not alive.
    std::optional<IndirectArgs> args;
    Material material;  // the material's properties at the time (a default one for none)
  };

  BufferId CreateBuffer(const BufferDesc& desc) override;
  void ReleaseBuffer(BufferId buffer) override;
  bool SetBufferData(BufferId buffer, std::span<const std::byte> bytes) override;
  void DrawMeshInstancedIndirect(const IndirectDraw& draw) override;
  void Present() override;

  // Null when `buffer` is not alive.
  const BufferRecord* FindBuffer(BufferId buffer) const;
  // The buffer's contents as elements of T; empty when it is not alive.
  template <class T>
  std::vector<T> Read(BufferId buffer) const {
    const BufferRecord* record = FindBuffer(buffer);
    if (!record) return {};
    std::vector<T> items(record->data.size() / sizeof(T));
    if (!items.empty()) std::memcpy(items.data(), record->data.data(), items.size() * sizeof(T));
    return items;
  }
  std::size_t LiveBufferCount() const { return _buffers.size(); }
  int CreatedBufferCount() const { return _created; }
  int ReleasedBufferCount() const { return _released; }

  // Draws of the last presented frame, in the order issued.
  const std::vector<RecordedDraw>& LastFrameDraws() const { return _lastFrame; }
  // Draws issued since the last Present.
  const std::vector<RecordedDraw>& PendingDraws() const { return _pending; }
  std::int64_t PresentedFrames() const { return _presented; }

 private:
  std::map<std::uint32_t, BufferRecord> _buffers;
  std::uint32_t _nextId = 1;
  int _created = 0;
  int _released = 0;
  std::vector<RecordedDraw> _pending;
  std::vector<RecordedDraw> _lastFrame;
  std::int64_t _presented = 0;
};

}  // namespace engine::render
