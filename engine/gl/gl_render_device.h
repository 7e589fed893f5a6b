#pragma once
// The render device on GL: OpenGL 3.3 core on the desktop, WebGL2 (OpenGL ES 3.0) in the browser,
// with one code path for both. Structured buffers are GL vertex buffers written through a copy on
// the CPU (WebGL2 cannot map a buffer for writing); argument buffers live on the CPU only, since the
// draw reads their words there anyway. Meshes are uploaded on first draw. Draws are collected during
// the frame; at Present the engine's frame description is built (render/frame_builder.h) and drawn
// as it says; then the anti-aliased picture is resolved, copied to the default framebuffer, and
// kept for ReadPixels.
//
// Instanced draws all go through the voxel program, whatever the material's shader name: it reads
// the buffer bound as "positionBuffer" (x, y, z, scale per instance) as a per-instance attribute,
// and the colour "_Color". The start instance must be 0.
//
// A draw uses its buffers' contents and the material's bindings as they stand at Present; a draw
// whose buffers were released by then is dropped. Released buffers' GL storage is kept a while for
// the next buffer of that size. Needs a current GL context for its whole life, from construction to
// destruction.
//
// A context can be lost (a browser takes WebGL away from a page under memory pressure, a GPU
// reset) and come back empty. Every buffer's contents therefore stay on the CPU too; meshes, the
// programs and the font atlas are made again from their sources on the next draw.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/gl/gl_buffer_pool.h"
#include "engine/render/frame.h"
#include "engine/render/frame_builder.h"
#include "engine/render/render_device.h"

namespace engine::gl {

class GlMeshCache;
class GlScenePass;
class GlUiPass;
class ProgramLibrary;

struct FrameStats {
  int instancedDraws = 0;      // drawn (not dropped or culled)
  std::int64_t instances = 0;  // copies drawn by them
  int droppedDraws = 0;        // refused: buffers gone, arguments out of range
  int meshDraws = 0;
  int particles = 0;
  int uiQuads = 0;
  int views = 0;  // cameras drawn through
};

class GlRenderDevice final : public render::RenderDevice {
 public:
  struct Def {
    int msaaSamples = 4;  // 0 or 1 for none; capped at what the GL offers
  };
  // Largest buffer the device accepts, in bytes.
  static constexpr std::uint64_t MAX_BUFFER_BYTES = std::uint64_t{1} << 31;

  GlRenderDevice();
  explicit GlRenderDevice(Def def);
  ~GlRenderDevice() override;
  GlRenderDevice(const GlRenderDevice&) = delete;
  GlRenderDevice& operator=(const GlRenderDevice&) = delete;

  render::BufferId CreateBuffer(const render::BufferDesc& desc) override;
  void ReleaseBuffer(render::BufferId buffer) override;
  bool SetBufferData(render::BufferId buffer, std::span<const std::byte> bytes) override;
  bool SetBufferSubData(render::BufferId buffer, std::size_t offset, std::span<const std::byte> bytes) override;
  std::span<std::byte> BeginWrite(render::BufferId buffer, std::size_t bytes) override;
  void EndWrite(render::BufferId buffer) override;
  using RenderDevice::BeginWrite;
  void DrawMeshInstancedIndirect(const render::IndirectDraw& draw) override;
  void Present() override;

  // The drawable's size in pixels; the window sets it when it opens and on every resize.
  void SetTargetSize(int width, int height);
  int TargetWidth() const { return _width; }
  int TargetHeight() const { return _height; }
  // Called at the end of Present with the frame in the default framebuffer: the window swaps there.
  void SetPresentHook(std::function<void()> hook) { _presentHook = std::move(hook); }
  // Waits until the GPU has finished every command sent so far.
  void Finish() override;

  // The context's GL objects are gone: the device frees what it holds (calls a lost context
  // ignores), then draws nothing and sends nothing to the GL; buffers are still made, written and
  // released. Frames are built again once the context is back.
  void ContextLost();
  // The context is back with nothing in it: every live buffer gets GL storage again with its
  // contents, and the next frame remakes the rest.
  void ContextRestored();
  bool IsContextLost() const { return _lost; }
  // Frames drawn to the window so far (none while the context is lost).
  std::uint64_t FramesDrawn() const { return _framesDrawn; }

  // The last presented frame, RGBA with 8 bits a channel, rows from the bottom up; empty when
  // nothing was presented or the area leaves the frame.
  std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height) const;
  std::optional<render::Texture> CapturePresentedFrame() const override;
  const FrameStats& LastFrameStats() const { return _lastStats; }
  std::size_t LiveBufferCount() const { return _buffers.size(); }
  // GL buffers made so far: a rebuilt buffer of a size seen before makes none.
  std::uint64_t GlBuffersMade() const { return _glBuffersMade; }

 private:
  struct Buffer {
    render::BufferDesc desc;
    GlBufferPool::Slot gl;  // none for argument buffers
    bool writing = false;  // between BeginWrite and EndWrite
    std::size_t writeBytes = 0;  // of that write
    // What BeginWrite hands out; argument buffers keep their words here, read when drawn.
    std::vector<std::byte> copy;
    std::uint64_t Bytes() const { return std::uint64_t{desc.count} * desc.stride; }
  };
  Buffer* Find(render::BufferId buffer);
  void Upload(const Buffer& buffer, std::size_t bytes);
  void Recycle(GlBufferPool::Slot slot);
  bool MakeStorage(Buffer& buffer);
  void MakePasses();
  void FreeGlObjects();
  void EnsureTargets();
  void FreeTargets();
  void DrawFrame();
  void ClearView(const render::FrameView& view, bool first);
  void DrawInstanced(const render::FrameView& view);

  Def _def;
  std::map<std::uint32_t, Buffer> _buffers;
  std::uint32_t _nextId = 1;
  GlBufferPool _pool;
  std::uint64_t _glBuffersMade = 0;
  std::vector<render::IndirectDraw> _pending;
  render::FrameBuilder _builder;
  render::Frame _frame;

  std::unique_ptr<ProgramLibrary> _programs;
  std::unique_ptr<GlMeshCache> _meshes;
  std::unique_ptr<GlScenePass> _scene;
  std::unique_ptr<GlUiPass> _ui;

  int _width = 0, _height = 0;
  int _targetWidth = 0, _targetHeight = 0;  // what the framebuffers were made for
  int _samples = 0;
  // GL names.
  std::uint32_t _msaaFramebuffer = 0, _msaaColor = 0, _msaaDepth = 0;
  std::uint32_t _resolveFramebuffer = 0, _resolveColor = 0;
  bool _presentedOnce = false;
  bool _lost = false;
  std::uint64_t _framesDrawn = 0;
  std::function<void()> _presentHook;
  FrameStats _stats, _lastStats;
};

}  // namespace engine::gl
