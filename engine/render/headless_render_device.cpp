#include "engine/render/headless_render_device.h"

#include <string>

#include "engine/core/engine.h"

namespace engine::render {

namespace {
void ReportError(const std::string& text) {
  if (Engine::HasCurrent()) Engine::Current().Log().Error(text);
}
}  // namespace

BufferId HeadlessRenderDevice::CreateBuffer(const BufferDesc& desc) {
  const std::uint64_t bytes = std::uint64_t{desc.count} * desc.stride;
  if (bytes == 0 || bytes > MAX_BUFFER_BYTES) {
    ReportError("HeadlessRenderDevice.CreateBuffer: refused a buffer of " + std::to_string(desc.count) +
                " elements of " + std::to_string(desc.stride) + " bytes");
    return {};
  }
  const BufferId id{_nextId++};
  _buffers[id.value] = BufferRecord{.desc = desc, .data = std::vector<std::byte>(bytes)};
  ++_created;
  return id;
}

void HeadlessRenderDevice::ReleaseBuffer(BufferId buffer) {
  if (_buffers.erase(buffer.value) != 0) ++_released;
}

bool HeadlessRenderDevice::SetBufferData(BufferId buffer, std::span<const std::byte> bytes) {
  auto found = _buffers.find(buffer.value);
  if (found == _buffers.end()) {
    ReportError("HeadlessRenderDevice.SetBufferData: no buffer " + std::to_string(buffer.value));
    return false;
  }
  BufferRecord& record = found->second;
  if (bytes.size() > record.data.size()) {
    ReportError("HeadlessRenderDevice.SetBufferData: " + std::to_string(bytes.size()) + " bytes do not fit in " +
                std::to_string(record.data.size()));
    return false;
  }
  if (!bytes.empty()) std::memcpy(record.data.data(), bytes.data(), bytes.size());
  ++record.uploads;
  return true;
}

void HeadlessRenderDevice::DrawMeshInstancedIndirect(const IndirectDraw& draw) {
  RecordedDraw recorded{.draw = draw, .material = draw.material ? *draw.material : Material()};
  if (const BufferRecord* args = FindBuffer(draw.argsBuffer); args && args->data.size() >= sizeof(IndirectArgs)) {
    IndirectArgs words;
    std::memcpy(&words, args->data.data(), sizeof(words));
    recorded.args = words;
  }
  _pending.push_back(std::move(recorded));
}

void HeadlessRenderDevice::Present() {
  _lastFrame.swap(_pending);
  _pending.clear();
  ++_presented;
}

const HeadlessRenderDevice::BufferRecord* HeadlessRenderDevice::FindBuffer(BufferId buffer) const {
  auto found = _buffers.find(buffer.value);
  return found == _buffers.end() ? nullptr : &found->second;
}

}  // namespace engine::render
