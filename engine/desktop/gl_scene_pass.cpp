/*
 * Turns the scene into GL draws: PickCamera chooses the viewpoint, MakeSceneView gathers matrices
 * and lighting into a SceneView, and GlScenePass draws mesh renderers and particles with it. Mesh
 * buffers come from the shared mesh cache and programs from the shared library, while the particle
 * buffer belongs to the pass. Both draw methods switch blending on and depth writes off for
 * see-through things, then put them back for whatever is drawn next.
 */
#include "engine/desktop/gl_scene_pass.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/desktop/gl_mesh_cache.h"
#include "engine/desktop/gl_program.h"
#include "engine/desktop/gl_render_device.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/low_poly_water.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"

namespace engine::desktop {

namespace {

// Without a light in the scene: a sun high on the left behind the viewer's shoulder.
constexpr Vector3 DEFAULT_SUN_ANGLES{50, -30, 0};
// Stands in for a material without "_Color"; its alpha of 1 keeps such a renderer in the opaque
// pass.
constexpr Color DEFAULT_COLOR{0.8f, 0.8f, 0.8f, 1};

void SetColor(GlProgram& program, const char* uniform, Color color) {
  glUniform4f(program.Uniform(uniform), color.r, color.g, color.b, color.a);
}

}  // namespace

render::Camera* PickCamera(const Engine& engine) {
  render::Camera* best = nullptr;
  for (render::Camera* camera : engine.FindObjectsOfType<render::Camera>()) {
    if (!camera->Enabled()) continue;
    // Depth outranks the main flag: a plain camera at depth 1 beats the main one at depth 0. A
    // full tie changes nothing, so the earlier camera in the list stays.
    if (!best || camera->Depth() > best->Depth() || (camera->Depth() == best->Depth() && camera->IsMain() && !best->IsMain()))
      best = camera;
  }
  return best;
}

SceneView MakeSceneView(Engine& engine, const render::Camera& camera, int width, int height) {
  const Transform& transform = camera.GetTransform();
  // A target of zero height would divide by zero, so it gets a square aspect.
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
  SceneView view{.viewProjection = Matrix4::Projection(camera, aspect) * Matrix4::View(transform.Position(), transform.Rotation()),
                 .cameraRight = transform.Right(),
                 .cameraUp = transform.Up()};
  const render::DirectionalLight* light = render::DirectionalLight::Main();
  const Vector3 travel = light ? light->GetTransform().Forward() : Quaternion::Euler(DEFAULT_SUN_ANGLES) * Vector3::Forward();
  view.toLight = (-travel).Normalized();
  // Supplies only the default colour, intensity and ambient; with no light in the scene the
  // direction has already come from DEFAULT_SUN_ANGLES.
  const render::DirectionalLight fallback;
  const render::DirectionalLight& used = light ? *light : fallback;
  view.light = used.GetColor() * used.Intensity();
  view.ambient = used.AmbientColor();
  view.time = static_cast<float>(engine.GetTime().UnscaledTime());
  return view;
}

// glUniform calls write to the program in use, so `program.Use()` must come first.
void ApplyView(GlProgram& program, const SceneView& view) {
  glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, view.viewProjection.Data());
  glUniform3f(program.Uniform("uLightDir"), view.toLight.x, view.toLight.y, view.toLight.z);
  glUniform3f(program.Uniform("uLightColor"), view.light.r, view.light.g, view.light.b);
  glUniform3f(program.Uniform("uAmbient"), view.ambient.r, view.ambient.g, view.ambient.b);
}

GlScenePass::GlScenePass(ProgramLibrary& programs, GlMeshCache& meshes) : _programs(programs), _meshes(meshes) {
  glGenVertexArrays(1, &_particleArray);
  glGenBuffers(1, &_particleBuffer);
  glBindVertexArray(_particleArray);
  glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
  // One particle is 8 floats: attribute 0 takes the first four (position and size), attribute 1
  // the colour from byte 16. Divisor 1 advances both once per instance, not per vertex, so all
  // four corners of a quad read the same particle.
  for (GLuint attribute : {0u, 1u}) {
    glEnableVertexAttribArray(attribute);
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

// Goes over the same renderer list twice, so that blended surfaces mix with opaque ones already in
// the frame.
void GlScenePass::DrawMeshRenderers(const Engine& engine, const SceneView& view, FrameStats& stats) {
  std::vector<render::MeshRenderer*> renderers = engine.FindObjectsOfType<render::MeshRenderer>();
  for (bool transparentPass : {false, true}) {
    if (transparentPass) {
      glEnable(GL_BLEND);
      // See-through surfaces are still tested against the depth buffer but leave no depth, so one
      // does not hide another drawn after it.
      glDepthMask(GL_FALSE);
    }
    for (render::MeshRenderer* renderer : renderers) {
      if (!renderer->Enabled() || !renderer->SharedMaterial()) continue;
      const render::Material& material = *renderer->SharedMaterial();
      const ProgramKind kind = ProgramLibrary::ForMeshShader(material.ShaderName());
      const Color color = material.FindColor("_Color").value_or(DEFAULT_COLOR);
      // Each renderer passes this test in exactly one pass. Alpha 0.5 gives true and waits for the
      // second pass; water gives false whatever its alpha, so it is drawn in the first.
      if ((kind != ProgramKind::WATER && color.a < 1) != transparentPass) continue;
      const GlMesh* mesh = _meshes.Get(renderer->GetMesh());
      GlProgram* program = _programs.Get(kind);
      if (!mesh || !program) continue;
      program->Use();
      ApplyView(*program, view);
      const Matrix4 model = Matrix4::LocalToWorld(renderer->GetTransform());
      glUniformMatrix4fv(program->Uniform("uModel"), 1, GL_FALSE, model.Data());
      glUniformMatrix3fv(program->Uniform("uNormalMatrix"), 1, GL_FALSE, NormalMatrix(model).data());
      SetColor(*program, "uColor", color);
      if (kind == ProgramKind::WATER) {
        // Water without a deep colour uses its main colour for both.
        SetColor(*program, "uDeepColor", material.FindColor(render::LowPolyWater::DEEP_COLOR).value_or(color));
        glUniform1f(program->Uniform("uTime"), view.time);
        glUniform1f(program->Uniform("uWaveHeight"), material.GetFloat(render::LowPolyWater::WAVE_HEIGHT));
        glUniform1f(program->Uniform("uWaveSpeed"), material.GetFloat(render::LowPolyWater::WAVE_SPEED));
      }
      glBindVertexArray(mesh->vertexArray);
      const render::Mesh& source = *renderer->GetMesh();
      const int subMeshes = source.SubMeshCount();
      // A mesh without submeshes still gets one turn, which draws its whole index list.
      for (int i = 0; i < std::max(subMeshes, 1); ++i) {
        const std::uint32_t count = subMeshes ? source.GetIndexCount(i) : static_cast<std::uint32_t>(mesh->indexCount);
        const std::uint32_t start = subMeshes ? source.GetIndexStart(i) : 0;
        // Skips empty ranges and those running past the uploaded indices. The sum is 64-bit
        // because a start of 4294967295 plus 3 would wrap to 2 in 32 bits and pass.
        if (count == 0 || std::uint64_t{start} + count > static_cast<std::uint64_t>(mesh->indexCount)) continue;
        // GL wants the start as a byte offset: index 36 is byte 144. The base vertex is added to
        // each index as it is fetched.
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                 reinterpret_cast<const void*>(std::uintptr_t{start} * sizeof(std::uint32_t)),
                                 subMeshes ? source.GetBaseVertex(i) : 0);
      }
      // Counts renderers, not submeshes: one with three submeshes adds 1.
      ++stats.meshDraws;
    }
  }
  // The depth mask also governs glClear, so leaving it off would stop a later depth clear from
  // working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Gathers the particles of all enabled effects into one list and draws them with a single
// instanced call. The two vectors are members so that their memory is reused from frame to frame.
void GlScenePass::DrawParticles(const Engine& engine, const SceneView& view, FrameStats& stats) {
  _particles.clear();
  for (render::ParticleEffect* effect : engine.FindObjectsOfType<render::ParticleEffect>())
    if (effect->Enabled()) render::EvaluateBurst(*effect, _particles);
  if (_particles.empty()) return;
  GlProgram* program = _programs.Get(ProgramKind::PARTICLES);
  if (!program) return;
  _particleData.clear();
  for (const render::Particle& p : _particles)
    _particleData.insert(_particleData.end(),
                         {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a});
  glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleData.size() * sizeof(float)), _particleData.data(),
               GL_STREAM_DRAW);
  program->Use();
  ApplyView(*program, view);
  glUniform3f(program->Uniform("uCameraRight"), view.cameraRight.x, view.cameraRight.y, view.cameraRight.z);
  glUniform3f(program->Uniform("uCameraUp"), view.cameraUp.x, view.cameraUp.y, view.cameraUp.z);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // Without culling, a quad shows whichever way its corners wind on screen.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(_particleArray);
  // Four strip vertices make one quad. No attribute varies within an instance, so the vertex
  // number is what tells the corners apart.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_particles.size()));
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  stats.particles += static_cast<int>(_particles.size());
}

}  // namespace engine::desktop
