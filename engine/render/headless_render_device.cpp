/*
 * Keeps each buffer as a map entry whose byte vector holds just the front part written so far, and
 * each draw as a record in the pending list. Uploads check the id and the buffer's size first; a
 * refused one logs an error and leaves the contents alone. Present can have the frame builder
 * describe the pending draws, then makes them the last frame's. A released entry may wait among
 * the spares until CreateBuffer gives it a new id.
 */
#include "engine/render/headless_render_device.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/frame_builder.h"

namespace engine::render {

namespace {
void ReportError(const std::string& text) {
  if (Engine::HasCurrent()) Engine::Current().Log().Error(text);
}
}  // namespace

// Defaulted here, not in the header, because destroying the FrameBuilder pointer needs the
// complete type, which the header only forward-declares.
HeadlessRenderDevice::HeadlessRenderDevice() = default;
HeadlessRenderDevice::~HeadlessRenderDevice() = default;

BufferId HeadlessRenderDevice::CreateBuffer(const BufferDesc& desc) {
  // Widened before multiplying: 65536 elements of 65536 bytes would wrap to 0 in 32 bits, but here
  // give 4294967296 and are refused as too large.
  const std::uint64_t bytes = std::uint64_t{desc.count} * desc.stride;
  if (bytes == 0 || bytes > MAX_BUFFER_BYTES) {
    ReportError("HeadlessRenderDevice.CreateBuffer: refused a buffer of " + std::to_string(desc.count) +
                " elements of " + std::to_string(desc.stride) + " bytes");
    return {};
  }
  const BufferId id{_nextId++};
  if (_spare.empty()) {
    _buffers[id.value] = BufferRecord{.desc = desc};
  } else {
    // A node's key can change only while it is outside the map. Clearing the bytes keeps their
    // capacity but drops the size to zero, so the old buffer's contents count as unwritten.
    BufferMap::node_type node = std::move(_spare.back());
    _spare.pop_back();
    node.key() = id.value;
    Storage data = std::move(node.mapped().data);
    data.clear();
    node.mapped() = BufferRecord{.desc = desc, .data = std::move(data)};
    _buffers.insert(std::move(node));
  }
  ++_created;
  return id;
}

void HeadlessRenderDevice::ReleaseBuffer(BufferId buffer) {
  constexpr std::size_t SPARE_KEPT = 4;
  auto found = _buffers.find(buffer.value);
  if (found == _buffers.end()) return;
  if (_spare.size() < SPARE_KEPT) _spare.push_back(_buffers.extract(found));
  else _buffers.erase(found);
  ++_released;
}

bool HeadlessRenderDevice::SetBufferData(BufferId buffer, std::span<const std::byte> bytes) {
  auto found = _buffers.find(buffer.value);
  if (found == _buffers.end()) {
    ReportError("HeadlessRenderDevice.SetBufferData: no buffer " + std::to_string(buffer.value));
    return false;
  }
  BufferRecord& record = found->second;
  if (bytes.size() > record.Bytes()) {
    ReportError("HeadlessRenderDevice.SetBufferData: " + std::to_string(bytes.size()) + " bytes do not fit in " +
                std::to_string(record.Bytes()));
    return false;
  }
  // A shorter upload overwrites only the front: after 100 bytes, an upload of 40 leaves bytes 40
  // to 99 as they were.
  if (bytes.size() >= record.data.size()) {
    // Headroom, so reused storage still fits a buffer that grows a little from one rebuild to the next.
    if (bytes.size() > record.data.capacity()) record.data.reserve(bytes.size() + bytes.size() / 8);
    record.data.assign(bytes.begin(), bytes.end());
  } else {
    std::copy(bytes.begin(), bytes.end(), record.data.begin());
  }
  ++record.uploads;
  return true;
}

std::span<std::byte> HeadlessRenderDevice::BeginWrite(BufferId buffer, std::size_t bytes) {
  auto found = _buffers.find(buffer.value);
  if (found == _buffers.end() || bytes > found->second.Bytes()) {
    ReportError("HeadlessRenderDevice.BeginWrite: " + std::to_string(bytes) + " bytes do not fit in buffer " +
                std::to_string(buffer.value));
    return {};
  }
  BufferRecord& record = found->second;
  if (bytes > record.data.capacity()) record.data.reserve(bytes + bytes / 8);
  // Bytes added here are not zeroed, so the caller has to fill the whole span. Another write that
  // grows this buffer may move the storage under it.
  if (record.data.size() < bytes) record.data.resize(bytes);
  record.writing = true;
  return {record.data.data(), bytes};
}

void HeadlessRenderDevice::EndWrite(BufferId buffer) {
  auto found = _buffers.find(buffer.value);
  if (found == _buffers.end() || !found->second.writing) {
    ReportError("HeadlessRenderDevice.EndWrite: buffer " + std::to_string(buffer.value) + " is not being written");
    return;
  }
  found->second.writing = false;
  ++found->second.uploads;
}

bool HeadlessRenderDevice::SetBufferSubData(BufferId buffer, std::size_t offset, std::span<const std::byte> bytes) {
  auto found = _buffers.find(buffer.value);
  // The offset is checked first so the subtraction cannot wrap. In a 64-byte buffer, 8 bytes at 60
  // are refused because only 4 remain.
  if (found == _buffers.end() || offset > found->second.Bytes() || bytes.size() > found->second.Bytes() - offset) {
    ReportError("HeadlessRenderDevice.SetBufferSubData: " + std::to_string(bytes.size()) + " bytes at " +
                std::to_string(offset) + " do not fit in buffer " + std::to_string(buffer.value));
    return false;
  }
  BufferRecord& record = found->second;
  const std::size_t end = offset + bytes.size();
  if (record.data.size() < end) {
    // Bytes never written read as zero, the gap before this range too.
    const std::size_t written = record.data.size();
    record.data.resize(end);
    std::fill(record.data.begin() + static_cast<std::ptrdiff_t>(written),
              record.data.begin() + static_cast<std::ptrdiff_t>(offset), std::byte{0});
  }
  std::copy(bytes.begin(), bytes.end(), record.data.begin() + static_cast<std::ptrdiff_t>(offset));
  ++record.uploads;
  return true;
}

void HeadlessRenderDevice::DrawMeshInstancedIndirect(const IndirectDraw& draw) {
  RecordedDraw recorded{.draw = draw};
  // The words are copied now, so later uploads to the arguments buffer do not change this record.
  // If only 8 of the 20 bytes were written, the last three words stay zero.
  if (const BufferRecord* args = FindBuffer(draw.argsBuffer); args && args->Bytes() >= sizeof(IndirectArgs)) {
    IndirectArgs words;
    if (!args->data.empty()) std::memcpy(&words, args->data.data(), std::min(args->data.size(), sizeof(words)));
    recorded.args = words;
  }
  _pending.push_back(std::move(recorded));
}

void HeadlessRenderDevice::Present() {
  if (_recordFrames && Engine::HasCurrent()) {
    if (!_builder) _builder = std::make_unique<FrameBuilder>();
    _frameDraws.clear();
    for (const RecordedDraw& recorded : _pending) _frameDraws.push_back(recorded.draw);
    Engine& engine = Engine::Current();
    _builder->Build(engine, engine.App().screenWidth, engine.App().screenHeight, _frameDraws, _frame);
  }
  // Comes after the pending draws are copied for Build. The swap hands the older frame's storage
  // to the pending list, and clearing keeps its capacity.
  _lastFrame.swap(_pending);
  _pending.clear();
  ++_presented;
}

const HeadlessRenderDevice::BufferRecord* HeadlessRenderDevice::FindBuffer(BufferId buffer) const {
  auto found = _buffers.find(buffer.value);
  return found == _buffers.end() ? nullptr : &found->second;
}

}  // namespace engine::render
