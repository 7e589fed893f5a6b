/*
 * Draws the meshes and particles of a built frame through one view at a time, into whatever
 * framebuffer is bound. Meshes go one by one, each with the program its shading picks, while all
 * particles go in a single instanced call from a buffer filled on the frame's first view. Opaque
 * meshes must come before blended ones and particles, which test against their depth without
 * writing any. Each method hands back the depth mask, blending and culling as the next view
 * expects them.
 */
#include "engine/gl/gl_scene_pass.h"

#include <algorithm>
#include <cstdint>

#include "engine/gl/gl_api.h"
#include "engine/gl/gl_mesh_cache.h"
#include "engine/gl/gl_program.h"
#include "engine/gl/gl_render_device.h"

namespace engine::gl {

using render::MeshShading;

namespace {

void SetColor(GlProgram& program, const char* uniform, Color color) {
  glUniform4f(program.Uniform(uniform), color.r, color.g, color.b, color.a);
}

ProgramKind ProgramFor(MeshShading shading) {
  switch (shading) {
    case MeshShading::WATER: return ProgramKind::WATER;
    case MeshShading::UNLIT: return ProgramKind::UNLIT;
    // LIT shares the final return with any value outside the enum, so an unknown shading is still
    // drawn.
    case MeshShading::LIT: break;
  }
  return ProgramKind::LIT;
}

}  // namespace

// glUniform calls write to the program in use, so the caller must call Use() first. Uniforms
// belong to one program, so each program drawn with needs its own call.
void ApplyView(GlProgram& program, const render::FrameView& view, const render::FrameLight& light) {
  glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, view.viewProjection.Data());
  glUniform3f(program.Uniform("uLightDir"), light.toLight.x, light.toLight.y, light.toLight.z);
  glUniform3f(program.Uniform("uLightColor"), light.color.r, light.color.g, light.color.b);
  glUniform3f(program.Uniform("uAmbient"), light.ambient.r, light.ambient.g, light.ambient.b);
}

// The vertex array remembers the buffer and layout set here, so drawing later needs only the array
// bound.
GlScenePass::GlScenePass(ProgramLibrary& programs, GlMeshCache& meshes) : _programs(programs), _meshes(meshes) {
  glGenVertexArrays(1, &_particleArray);
  glGenBuffers(1, &_particleBuffer);
  glBindVertexArray(_particleArray);
  glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
  for (GLuint attribute : {0u, 1u}) {
    glEnableVertexAttribArray(attribute);
    // A particle is 8 floats, 32 bytes: attribute 0 reads position and size at byte 0, and
    // attribute 1 reads the colour at 1 * 4 * 4 = 16. DrawParticles must fill the data in this
    // order.
    glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(attribute * 4 * sizeof(float)));
    glVertexAttribDivisor(attribute, 1);
  }
  glBindVertexArray(0);
}

GlScenePass::~GlScenePass() {
  glDeleteBuffers(1, &_particleBuffer);
  glDeleteVertexArrays(1, &_particleArray);
}

void GlScenePass::DrawMesh(const render::MeshDraw& draw, const render::Frame& frame, const render::FrameView& view,
                           FrameStats& stats) {
  const GlMesh* mesh = _meshes.Get(draw.mesh);
  GlProgram* program = _programs.Get(ProgramFor(draw.shading));
  // A draw whose mesh or program is not to be had is skipped and left out of the stats.
  if (!mesh || !program) return;
  program->Use();
  ApplyView(*program, view, frame.light);
  glUniformMatrix4fv(program->Uniform("uModel"), 1, GL_FALSE, draw.model.Data());
  glUniformMatrix3fv(program->Uniform("uNormalMatrix"), 1, GL_FALSE, draw.normalMatrix.data());
  SetColor(*program, "uColor", draw.color);
  if (draw.shading == MeshShading::WATER) {
    SetColor(*program, "uDeepColor", draw.deepColor);
    glUniform1f(program->Uniform("uTime"), frame.time);
    glUniform1f(program->Uniform("uWaveHeight"), draw.waveHeight);
    glUniform1f(program->Uniform("uWaveSpeed"), draw.waveSpeed);
  }
  glBindVertexArray(mesh->vertexArray);
  const render::Mesh& source = *draw.mesh;
  const int subMeshes = source.SubMeshCount();
  // A mesh without submeshes still takes one turn, which covers all its indices from 0 with base
  // vertex 0.
  for (int i = 0; i < std::max(subMeshes, 1); ++i) {
    const std::uint32_t count = subMeshes ? source.GetIndexCount(i) : static_cast<std::uint32_t>(mesh->indexCount);
    const std::uint32_t start = subMeshes ? source.GetIndexStart(i) : 0;
    // A range the mesh does not cover is skipped alone; the other submeshes are still drawn.
    if (count == 0 || !mesh->Covers(start, count, subMeshes ? source.GetBaseVertex(i) : 0)) continue;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::uintptr_t{start} * sizeof(std::uint32_t)));
  }
  // Counts the mesh once per view, however many submeshes it has.
  ++stats.meshDraws;
}

void GlScenePass::DrawMeshes(const render::Frame& frame, const render::FrameView& view, FrameStats& stats) {
  for (const render::MeshDraw& draw : frame.opaque) DrawMesh(draw, frame, view, stats);
  if (!frame.transparent.empty()) {
    glEnable(GL_BLEND);
    // See-through meshes are still hidden by opaque ones, but write no depth, so one cannot cut
    // out another drawn after it. They blend in list order.
    glDepthMask(GL_FALSE);
    for (const render::MeshDraw& draw : frame.transparent) DrawMesh(draw, frame, view, stats);
  }
  // The mask must be on again before the next view, because its depth clear would otherwise do
  // nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// The first view is known by its address, so callers must pass elements of frame.views itself and
// begin with the front one. Given a copy, the buffer would keep an earlier frame's particles.
void GlScenePass::DrawParticles(const render::Frame& frame, const render::FrameView& view, FrameStats& stats) {
  if (frame.particles.empty()) return;
  GlProgram* program = _programs.Get(ProgramKind::PARTICLES);
  if (!program) return;
  // Uploaded once a frame, however many views draw them.
  if (&view == &frame.views.front()) {
    _particleData.clear();
    for (const render::Particle& p : frame.particles)
      _particleData.insert(_particleData.end(),
                           {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a});
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    // The storage is replaced whole, so a growing number of particles needs no capacity check.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleData.size() * sizeof(float)), _particleData.data(),
                 GL_STREAM_DRAW);
  }
  program->Use();
  ApplyView(*program, view, frame.light);
  glUniform3f(program->Uniform("uCameraRight"), view.right.x, view.right.y, view.right.z);
  glUniform3f(program->Uniform("uCameraUp"), view.up.x, view.up.y, view.up.z);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // Particles are flat and have no back to hide, so their winding does not matter.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(_particleArray);
  // Both attributes advance once per instance, so the four strip vertices of a particle read the
  // same values.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.particles.size()));
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  stats.particles += static_cast<int>(frame.particles.size());
}

}  // namespace engine::gl
