/*
 * Holds every buffer as bytes on the CPU, with pooled GL storage beside them for those the GPU
 * reads, and turns the draws queued during a frame into one picture at Present. Writes land in the
 * CPU copy before the GL sees them, so ContextRestored can refill new storage from the copies.
 * Present builds the frame description, fits the targets to the window size, draws each view and
 * then the UI, and blits the result to the window before the hook runs. A zero GL name means that
 * there is no storage, and the paths that upload or draw test for it.
 */
#include "engine/gl/gl_render_device.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/gl/gl_api.h"
#include "engine/gl/gl_mesh_cache.h"
#include "engine/gl/gl_program.h"
#include "engine/gl/gl_scene_pass.h"
#include "engine/gl/gl_ui_pass.h"
#include "engine/gl/shader_sources.h"

namespace engine::gl {

using render::BufferDesc;
using render::BufferId;
using render::BufferKind;
using render::IndirectArgs;

namespace {

// With no current engine the text is dropped, so callers also signal failure by what they return
// where they can.
void ReportError(const std::string& text) {
  if (Engine::HasCurrent()) Engine::Current().Log().Error(text);
}

}  // namespace

GlRenderDevice::GlRenderDevice() : GlRenderDevice(Def{}) {}

// The GL context must already be current here, since the passes make GL objects as they are built.
GlRenderDevice::GlRenderDevice(Def def) : _def(def) {
  MakePasses();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // With a GL maximum of 8, a request for 16 gives 8, a request for 4 stays 4 and a negative one
  // becomes 0.
  _samples = std::clamp(_def.msaaSamples, 0, static_cast<int>(maxSamples));
  // Zero asks the GL for plain single-sampled storage, while a count of one may still give a
  // multisampled renderbuffer.
  if (_samples == 1) _samples = 0;
}

GlRenderDevice::~GlRenderDevice() {
  // After a loss everything is already freed and no context may be there to take the calls.
  if (!_lost) FreeGlObjects();
}

// The passes keep references to the program library and the mesh cache, so those two are made
// first. FreeGlObjects lets them go in the reverse order for the same reason.
void GlRenderDevice::MakePasses() {
  _programs = std::make_unique<ProgramLibrary>();
  _meshes = std::make_unique<GlMeshCache>();
  _scene = std::make_unique<GlScenePass>(*_programs, *_meshes);
  _ui = std::make_unique<GlUiPass>(*_programs);
}

// The entries in _buffers stay, with their ids and CPU copies; only their GL storage goes. That
// lets callers keep using their ids through a lost context.
void GlRenderDevice::FreeGlObjects() {
  for (auto& [id, buffer] : _buffers) {
    glDeleteBuffers(1, &buffer.gl.name);
    buffer.gl = {};
  }
  for (GLuint name : _pool.TakeAll()) glDeleteBuffers(1, &name);
  FreeTargets();
  // The passes and caches free their GL objects while the context still stands.
  _ui.reset();
  _scene.reset();
  _meshes.reset();
  _programs.reset();
  // The resolved picture went with the targets, so ReadPixels must return nothing until another
  // frame is drawn.
  _presentedOnce = false;
}

// From here until ContextRestored the passes and caches are null, which is why Present returns
// early on _lost before it reaches them.
void GlRenderDevice::ContextLost() {
  if (_lost) return;
  FreeGlObjects();
  _lost = true;
}

void GlRenderDevice::ContextRestored() {
  if (!_lost) return;
  _lost = false;
  MakePasses();
  for (auto& [id, buffer] : _buffers) {
    // Argument buffers have no GL storage to remake. A buffer whose storage cannot be made is
    // passed over with a zero name: writes still reach its copy, and instanced draws that need its
    // positions are dropped.
    if (buffer.desc.kind == BufferKind::INDIRECT_ARGUMENTS || !MakeStorage(buffer)) continue;
    // A write in progress is uploaded at its end.
    if (!buffer.writing) Upload(buffer, buffer.copy.size());
  }
}

// Tries the pool before asking the GL for a new buffer, and leaves the slot empty on failure. Only
// a newly made buffer adds to _glBuffersMade.
bool GlRenderDevice::MakeStorage(Buffer& buffer) {
  const std::uint64_t bytes = buffer.Bytes();
  if (buffer.gl = _pool.Take(bytes); buffer.gl.name) return true;
  // The pool chooses the capacity so that the slot can be handed on later. Range checks therefore
  // go by Bytes(), which is what the caller asked for, and not by the capacity.
  buffer.gl.capacity = GlBufferPool::CapacityFor(bytes);
  glGenBuffers(1, &buffer.gl.name);
  glBindBuffer(GL_ARRAY_BUFFER, buffer.gl.name);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.gl.capacity), nullptr, GL_DYNAMIC_DRAW);
  // glBufferData returns nothing, so running out of memory shows only in glGetError. The name is
  // deleted and cleared to keep a nonzero name meaning usable storage.
  if (glGetError() == GL_OUT_OF_MEMORY) {
    glDeleteBuffers(1, &buffer.gl.name);
    buffer.gl = {};
    ReportError("GlRenderDevice: out of GPU memory for " + std::to_string(bytes) + " bytes");
    return false;
  }
  ++_glBuffersMade;
  return true;
}

// The pointer stays good while other buffers are made or released, as a std::map does not move its
// entries. It ends when this buffer is erased.
GlRenderDevice::Buffer* GlRenderDevice::Find(BufferId buffer) {
  auto found = _buffers.find(buffer.value);
  return found == _buffers.end() ? nullptr : &found->second;
}

BufferId GlRenderDevice::CreateBuffer(const BufferDesc& desc) {
  // The product is taken in 64 bits: 65536 elements of 65536 bytes come to 4294967296 and are
  // refused, where 32 bits would wrap to 0.
  const std::uint64_t bytes = std::uint64_t{desc.count} * desc.stride;
  if (bytes == 0 || bytes > MAX_BUFFER_BYTES) {
    ReportError("GlRenderDevice.CreateBuffer: refused a buffer of " + std::to_string(desc.count) + " elements of " +
                std::to_string(desc.stride) + " bytes");
    return {};
  }
  // The contents kept on the CPU, for a lost context's return.
  Buffer buffer{.desc = desc, .copy = std::vector<std::byte>(bytes, std::byte{0})};
  // While the context is lost the storage waits for its return.
  if (desc.kind != BufferKind::INDIRECT_ARGUMENTS && !_lost && !MakeStorage(buffer)) return {};
  // Ids come from a counter and not from freed places in the map, so a stale id finds nothing
  // instead of a newer buffer.
  const BufferId id{_nextId++};
  _buffers.emplace(id.value, std::move(buffer));
  return id;
}

// A slot without a name, as argument buffers have, needs nothing. When the pool turns a slot down,
// ownership stays here and the GL buffer is deleted.
void GlRenderDevice::Recycle(GlBufferPool::Slot slot) {
  if (slot.name && !_pool.Give(slot)) glDeleteBuffers(1, &slot.name);
}

void GlRenderDevice::ReleaseBuffer(BufferId buffer) {
  auto found = _buffers.find(buffer.value);
  if (found == _buffers.end()) return;
  // The GL orders later writes to the storage after the draws already sent that read it.
  Recycle(found->second.gl);
  // The CPU copy goes with the entry, so a span handed out by BeginWrite must not be used after
  // this.
  _buffers.erase(found);
}

// Sends the first bytes of the CPU copy. Without GL storage it does nothing, which lets EndWrite
// serve argument buffers and a lost context unchanged.
void GlRenderDevice::Upload(const Buffer& buffer, std::size_t bytes) {
  if (!buffer.gl.name || bytes == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer.gl.name);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), buffer.copy.data());
}

// Data shorter than the buffer replaces only its front; the rest keeps its old contents. A buffer
// between BeginWrite and EndWrite is refused, because the caller is filling the same copy.
bool GlRenderDevice::SetBufferData(BufferId id, std::span<const std::byte> bytes) {
  Buffer* buffer = Find(id);
  if (!buffer || buffer->writing || bytes.size() > buffer->Bytes()) {
    ReportError("GlRenderDevice.SetBufferData: " + std::to_string(bytes.size()) + " bytes refused by buffer " +
                std::to_string(id.value) + (buffer ? (buffer->writing ? " (being written)" : " (too small)") : " (unknown)"));
    return false;
  }
  if (bytes.empty()) return true;
  std::memcpy(buffer->copy.data(), bytes.data(), bytes.size());
  // An argument buffer, or one made or kept while the context is lost, is complete once its copy
  // is written.
  if (!buffer->gl.name) return true;
  glBindBuffer(GL_ARRAY_BUFFER, buffer->gl.name);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
  return true;
}

bool GlRenderDevice::SetBufferSubData(BufferId id, std::size_t offset, std::span<const std::byte> bytes) {
  Buffer* buffer = Find(id);
  // The offset is tested first so that the subtraction cannot wrap. In a 64-byte buffer, 16 bytes
  // at offset 48 fit and 17 do not, while offset 80 is refused before 64 - 80 is ever computed.
  if (!buffer || buffer->writing || offset > buffer->Bytes() || bytes.size() > buffer->Bytes() - offset) {
    ReportError("GlRenderDevice.SetBufferSubData: " + std::to_string(bytes.size()) + " bytes at " + std::to_string(offset) +
                " refused by buffer " + std::to_string(id.value) +
                (buffer ? (buffer->writing ? " (being written)" : " (past its end)") : " (unknown)"));
    return false;
  }
  if (bytes.empty()) return true;
  std::memcpy(buffer->copy.data() + offset, bytes.data(), bytes.size());
  if (!buffer->gl.name) return true;
  glBindBuffer(GL_ARRAY_BUFFER, buffer->gl.name);
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes.size()), bytes.data());
  return true;
}

// The span shows the copy's present contents, so bytes the caller leaves alone keep their earlier
// values. It is valid until the buffer is released, and each successful call needs an EndWrite
// before the buffer can be written another way or drawn.
std::span<std::byte> GlRenderDevice::BeginWrite(BufferId id, std::size_t bytes) {
  Buffer* buffer = Find(id);
  if (!buffer || buffer->writing || bytes > buffer->Bytes()) {
    ReportError("GlRenderDevice.BeginWrite: " + std::to_string(bytes) + " bytes refused by buffer " + std::to_string(id.value));
    return {};
  }
  // Written on the CPU and uploaded at EndWrite; the copy stays for the buffer's next write.
  if (buffer->copy.size() < bytes) buffer->copy.resize(bytes);
  buffer->writing = true;
  buffer->writeBytes = bytes;
  return {buffer->copy.data(), bytes};
}

void GlRenderDevice::EndWrite(BufferId id) {
  Buffer* buffer = Find(id);
  if (!buffer || !buffer->writing) {
    ReportError("GlRenderDevice.EndWrite: buffer " + std::to_string(id.value) + " is not being written");
    return;
  }
  buffer->writing = false;
  // Only the length given to BeginWrite is sent, not the whole buffer.
  Upload(*buffer, buffer->writeBytes);
}

void GlRenderDevice::DrawMeshInstancedIndirect(const render::IndirectDraw& draw) {
  // A draw without a mesh or material is ignored here and does not count as dropped.
  if (!draw.mesh || !draw.material) return;
  _pending.push_back(draw);
}

// Only records the size, so it may be called while the context is lost; the targets follow at the
// next drawn frame. A size of 0 either way makes Present skip drawing.
void GlRenderDevice::SetTargetSize(int width, int height) {
  _width = std::max(0, width);
  _height = std::max(0, height);
}

// The GL ignores the name 0 in these calls, so this also works before any target was made. The
// names are cleared so that a second call cannot delete objects that reused them.
void GlRenderDevice::FreeTargets() {
  glDeleteFramebuffers(1, &_msaaFramebuffer);
  glDeleteRenderbuffers(1, &_msaaColor);
  glDeleteRenderbuffers(1, &_msaaDepth);
  glDeleteFramebuffers(1, &_resolveFramebuffer);
  glDeleteRenderbuffers(1, &_resolveColor);
  _msaaFramebuffer = _msaaColor = _msaaDepth = _resolveFramebuffer = _resolveColor = 0;
  _targetWidth = _targetHeight = 0;
}

void GlRenderDevice::EnsureTargets() {
  if (_targetWidth == _width && _targetHeight == _height && _resolveFramebuffer) return;
  FreeTargets();
  _targetWidth = _width;
  _targetHeight = _height;
  // The frame is drawn into a multisampled target, resolved into a plain one that stays readable
  // after the swap, and copied to the window from there.
  auto makeTarget = [&](GLuint& framebuffer, GLuint& color, GLuint* depth, int samples) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    // The two colour targets share format and size because OpenGL ES 3.0 demands both when a
    // multisampled picture is resolved by a blit.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) {
      glGenRenderbuffers(1, depth);
      glBindRenderbuffer(GL_RENDERBUFFER, *depth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, _width, _height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, *depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      ReportError("GlRenderDevice: the " + std::to_string(_width) + " x " + std::to_string(_height) +
                  " frame target is incomplete");
  };
  makeTarget(_msaaFramebuffer, _msaaColor, &_msaaDepth, _samples);
  // Nothing is depth-tested in the resolve target, so it has no depth buffer.
  makeTarget(_resolveFramebuffer, _resolveColor, nullptr, 0);
}

// Draws the whole instanced list through one view, taking the argument words from the CPU copy at
// this moment. Unusable draws are skipped and counted once for each view that meets them.
void GlRenderDevice::DrawInstanced(const render::FrameView& view) {
  if (_frame.instanced.empty()) return;
  GlProgram* program = _programs->Get(ProgramKind::VOXEL);
  if (!program) return;
  program->Use();
  ApplyView(*program, view, _frame.light);
  for (const render::InstancedDraw& draw : _frame.instanced) {
    const Buffer* args = Find(draw.argsBuffer);
    const Buffer* positions = Find(draw.positionBuffer);
    const GlMesh* mesh = _meshes->Get(draw.mesh);
    if (!args || !positions || !mesh || args->writing || positions->writing || !positions->gl.name ||
        args->copy.size() < sizeof(IndirectArgs)) {
      ++_stats.droppedDraws;
      continue;
    }
    IndirectArgs words;
    // Copied out because the byte vector holds no IndirectArgs object to point at.
    std::memcpy(&words, args->copy.data(), sizeof(words));
    // Arguments asking for no copies or no indices are valid and simply draw nothing, so they are
    // not counted as dropped.
    if (words.instanceCount == 0 || words.indexCountPerInstance == 0) continue;
    // Arguments past the mesh's indices or the buffer's entries would make the GPU read outside them.
    const std::uint64_t entries = positions->Bytes() / 16;
    if (!mesh->Covers(words.startIndex, words.indexCountPerInstance, static_cast<std::int32_t>(words.baseVertex)) ||
        words.instanceCount > entries || words.startInstance != 0) {
      ++_stats.droppedDraws;
      continue;
    }
    glUniform4f(program->Uniform("uColor"), draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    glBindVertexArray(mesh->vertexArray);
    // glVertexAttribPointer records whichever buffer is bound at the call, so this binding must
    // come before it.
    glBindBuffer(GL_ARRAY_BUFFER, positions->gl.name);
    glEnableVertexAttribArray(INSTANCE_ENTRY_ATTRIBUTE);
    glVertexAttribPointer(INSTANCE_ENTRY_ATTRIBUTE, 4, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribDivisor(INSTANCE_ENTRY_ATTRIBUTE, 1);
    // The GL wants the first index as a byte offset: startIndex 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(words.indexCountPerInstance), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(std::uintptr_t{words.startIndex} * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(words.instanceCount));
    // The mesh's array is shared with plain draws, which must not see an instance attribute.
    glDisableVertexAttribArray(INSTANCE_ENTRY_ATTRIBUTE);
    glVertexAttribDivisor(INSTANCE_ENTRY_ATTRIBUTE, 0);
    ++_stats.instancedDraws;
    _stats.instances += words.instanceCount;
  }
}

// Sets the viewport for the view's draws even when nothing is cleared.
void GlRenderDevice::ClearView(const render::FrameView& view, bool first) {
  const auto x = static_cast<GLint>(view.viewport.x), y = static_cast<GLint>(view.viewport.y);
  const auto width = static_cast<GLsizei>(view.viewport.width), height = static_cast<GLsizei>(view.viewport.height);
  glViewport(x, y, width, height);
  const bool wholeTarget = x == 0 && y == 0 && width == _width && height == _height;
  // The target's own clear already gave the first full-screen view its colour and depth.
  if (view.clear == render::CameraClear::NOTHING || (first && wholeTarget && view.clear == render::CameraClear::COLOR))
    return;
  // glClear ignores the viewport but obeys the scissor. Without it, a view covering half the
  // target would wipe the other half, drawn by an earlier view.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  // Any mode that reaches this point clears depth, so the view is not hidden by what earlier views
  // drew; colour is replaced only on request.
  GLbitfield bits = GL_DEPTH_BUFFER_BIT;
  if (view.clear == render::CameraClear::COLOR) {
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  glClear(bits);
  glDisable(GL_SCISSOR_TEST);
}

// Sets the shared GL state once, and the passes put back what they change, so each view starts
// from the same state. The UI comes last and lies over all views.
void GlRenderDevice::DrawFrame() {
  glBindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
  glViewport(0, 0, _width, _height);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // glClear leaves depth alone while the mask is off, so the mask is set before the clear.
  glDepthMask(GL_TRUE);
  // Scene triangles wind counter-clockwise about their outward normals; the view's z flip
  // (see render/view_math.h) turns that clockwise on screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  // Alpha has its own factors to keep the target opaque: a source alpha of 0.5 over 1 gives 0.5 +
  // 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glClearColor(_frame.clearColor.r, _frame.clearColor.g, _frame.clearColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (std::size_t i = 0; i < _frame.views.size(); ++i) {
    const render::FrameView& view = _frame.views[i];
    ClearView(view, i == 0);
    DrawInstanced(view);
    _scene->DrawMeshes(_frame, view, _stats);
    _scene->DrawParticles(_frame, view, _stats);
    ++_stats.views;
  }
  // The last view may have left a smaller viewport, and the UI is laid out over the whole target.
  glViewport(0, 0, _width, _height);
  _stats.uiQuads = _ui->Draw(_frame.ui, _width, _height);
  glBindVertexArray(0);

  // Blits obey the scissor test, so it must be off by now; ClearView and the UI pass both leave it
  // off.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderDevice::Present() {
  _stats = {};
  if (_lost) {
    // What was asked for this frame is let go, as a drawn frame would.
    _pending.clear();
    _lastStats = _stats;
    return;
  }
  // A window with no area draws nothing, but the queue is still emptied and the caches still age
  // below.
  if (_width > 0 && _height > 0 && Engine::HasCurrent()) {
    _builder.Build(Engine::Current(), _width, _height, _pending, _frame);
    EnsureTargets();
    DrawFrame();
    // Drawn: the meshes and materials it holds go back to their owners now.
    _frame.Clear();
    _presentedOnce = true;
    ++_framesDrawn;
    if (_presentHook) _presentHook();
  }
  _pending.clear();
  _meshes->Collect();
  for (GLuint name : _pool.Expire()) glDeleteBuffers(1, &name);
  // Copied last, so LastFrameStats gives a whole frame's counts even while the next one is being
  // drawn.
  _lastStats = _stats;
}

void GlRenderDevice::Finish() {
  if (!_lost) glFinish();
}

std::vector<std::uint8_t> GlRenderDevice::ReadPixels(int x, int y, int width, int height) const {
  // The area is checked against the size the targets were made for, since the window may have been
  // resized after the last frame. With a width of 800, x 700 and width 100 pass, and width 101
  // gives an empty result.
  if (!_presentedOnce || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > _targetWidth ||
      y + height > _targetHeight)
    return {};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFramebuffer);
  // The vector has no room for padding between rows: at an alignment of 8, a row of 3 pixels would
  // take 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return pixels;
}

std::optional<render::Texture> GlRenderDevice::CapturePresentedFrame() const {
  const std::vector<std::uint8_t> frame = ReadPixels(0, 0, _targetWidth, _targetHeight);
  if (frame.empty()) return std::nullopt;
  // GL gives the bottom row first; images start at the top.
  const std::size_t stride = static_cast<std::size_t>(_targetWidth) * 4;
  std::vector<std::uint8_t> rows(frame.size());
  // With 3 rows, row 0 is taken from row 2, row 1 from itself and row 2 from row 0.
  for (int y = 0; y < _targetHeight; ++y)
    std::memcpy(&rows[static_cast<std::size_t>(y) * stride],
                &frame[static_cast<std::size_t>(_targetHeight - 1 - y) * stride], stride);
  return render::Texture(_targetWidth, _targetHeight, std::move(rows));
}

}  // namespace engine::gl
