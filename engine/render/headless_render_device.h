#pragma once
// A device that draws nothing and remembers everything: the buffers alive with their contents
// (unwritten bytes read as zero), and the draws of each frame with the arguments they were given.
// Asked to, it also builds each frame's description as a drawing device does, for the engine's
// screen size, so tests can check what would be drawn. Tests and headless runs use it.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/render_device.h"

namespace engine::render {

class FrameBuilder;

class HeadlessRenderDevice final : public RenderDevice {
 public:
  // Largest buffer the device accepts, in bytes.
  static constexpr std::uint64_t MAX_BUFFER_BYTES = std::uint64_t{1} << 31;

  // Byte storage that grows without zeroing: what is handed out for writing is written anyway.
  template <class T>
  struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
      using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) {}
    template <class U>
    void construct(U* place) noexcept {
      ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args) {
      ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
  };
  using Storage = std::vector<std::byte, UninitializedAllocator<std::byte>>;

  struct BufferRecord {
    BufferDesc desc;
    // The bytes written so far, from the start; the rest of the buffer reads as zero.
    Storage data;
    int uploads = 0;  // whole or partial writes
    bool writing = false;  // between BeginWrite and EndWrite
    std::size_t Bytes() const { return std::size_t{desc.count} * desc.stride; }
  };
  // A draw as the device saw it when it was issued. Its material is the caller's, shared: the draw
  // contract keeps it unchanged until the frame is presented, so it is not copied.
  struct RecordedDraw {
    IndirectDraw draw;
    // The arguments buffer's words at the time; empty when that buffer was not alive.
    std::optional<IndirectArgs> args;
  };

  HeadlessRenderDevice();
  ~HeadlessRenderDevice() override;
  HeadlessRenderDevice(const HeadlessRenderDevice&) = delete;
  HeadlessRenderDevice& operator=(const HeadlessRenderDevice&) = delete;

  BufferId CreateBuffer(const BufferDesc& desc) override;
  void ReleaseBuffer(BufferId buffer) override;
  bool SetBufferData(BufferId buffer, std::span<const std::byte> bytes) override;
  std::span<std::byte> BeginWrite(BufferId buffer, std::size_t bytes) override;
  void EndWrite(BufferId buffer) override;
  bool SetBufferSubData(BufferId buffer, std::size_t offset, std::span<const std::byte> bytes) override;
  using RenderDevice::BeginWrite;
  void DrawMeshInstancedIndirect(const IndirectDraw& draw) override;
  void Present() override;

  // Null when `buffer` is not alive.
  const BufferRecord* FindBuffer(BufferId buffer) const;
  // The buffer's contents as elements of T; empty when it is not alive.
  template <class T>
  std::vector<T> Read(BufferId buffer) const {
    const BufferRecord* record = FindBuffer(buffer);
    if (!record) return {};
    std::vector<T> items(record->Bytes() / sizeof(T));
    if (!record->data.empty()) std::memcpy(items.data(), record->data.data(), std::min(record->data.size(), items.size() * sizeof(T)));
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

  // Off at first: a headless run that shows nothing pays nothing for laying out its frames.
  void SetRecordFrames(bool record) { _recordFrames = record; }
  // The description of the last presented frame while recording; empty before.
  const Frame& LastFrame() const { return _frame; }

 private:
  using BufferMap = std::map<std::uint32_t, BufferRecord>;
  BufferMap _buffers;
  // Released buffers' entries, storage and all, reused by the next ones: a drawer that rebuilds its
  // buffer every few frames then costs one copy per upload, not fresh allocations and page faults.
  std::vector<BufferMap::node_type> _spare;
  std::uint32_t _nextId = 1;
  int _created = 0;
  int _released = 0;
  std::vector<RecordedDraw> _pending;
  std::vector<RecordedDraw> _lastFrame;
  std::int64_t _presented = 0;
  bool _recordFrames = false;
  std::unique_ptr<FrameBuilder> _builder;
  std::vector<IndirectDraw> _frameDraws;
  Frame _frame;
};

}  // namespace engine::render
