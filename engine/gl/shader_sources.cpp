/*
 * Keeps the GLSL bodies of the programs as string constants and hands them out through SourceOf as
 * a name with a vertex and a fragment body. The lit fragment bodies begin with the LIGHTING macro,
 * joined on as a string literal, which gives them the light uniforms and Light(). The two stages
 * of a program meet by varying name and type, so a changed "out" in a vertex body must be changed
 * in each fragment body paired with it.
 */
#include "engine/gl/shader_sources.h"

namespace engine::gl {

namespace {

// Sun and sky light shared by the lit programs: uLightDir points towards the light.
#define LIGHTING                                                                          \
  "uniform vec3 uLightDir;\n"                                                              \
  "uniform vec3 uLightColor;\n"                                                            \
  "uniform vec3 uAmbient;\n"                                                               \
  "vec3 Light(vec3 n) {\n"                                                                 \
  "  float sun = max(dot(n, uLightDir), 0.0);\n"                                           \
  "  float sky = 0.8 + 0.2 * n.y;\n"                                                       \
  "  return uAmbient * sky + uLightColor * sun;\n"                                         \
  "}\n"

// One cube per instance: the entry (x, y, z, scale) comes from the instance's slot of the
// "positionBuffer", read as a per-instance attribute; (x, y, z) is its centre in world units, w its edge.
constexpr const char* VOXEL_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aEntry;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vLocal;
flat out float vShade;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
  vLocal = aPosition;
  vNormal = aNormal;
  // Each voxel a shade of its own (by its cell, not its exact position), so the object reads as blocks.
  vShade = 0.9 + 0.14 * Hash(floor(aEntry.xyz / max(aEntry.w, 1e-6) + 0.5));
  gl_Position = uViewProj * vec4(aEntry.xyz + aPosition * aEntry.w, 1.0);
}
)";

// vLocal is the position in the cube before scaling, so the rim widens with the voxel. Multiplying
// by 1 - |n| removes the coordinate along the normal, which is 0.5 all over the face and would
// make everything rim. On the +x face at (0.5, 0.46, 0.1), inPlane is (0, 0.46, 0.1), edge is
// 0.04, smoothstep gives 0.5 and rim is 0.89.
constexpr const char* VOXEL_FRAGMENT = LIGHTING R"(
in vec3 vNormal;
in vec3 vLocal;
flat in float vShade;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  // Darker rims along each face's edges mark where one block meets the next.
  vec3 inPlane = abs(vLocal) * (vec3(1.0) - abs(n));
  float edge = 0.5 - max(inPlane.x, max(inPlane.y, inPlane.z));
  float rim = mix(0.78, 1.0, smoothstep(0.0, 0.08, edge));
  fragColor = vec4(uColor.rgb * vShade * rim * Light(n), uColor.a);
}
)";

// Serves both LIT and UNLIT. The normal has a matrix of its own because under uneven scale uModel
// would tilt it off the surface; its length is left for the fragment stage to restore.
constexpr const char* MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vNormal;
void main() {
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// Interpolation shortens normals: halfway between two perpendicular unit vectors the length is
// about 0.71. Without normalize the sunlight would sag in the middle of a triangle.
constexpr const char* LIT_FRAGMENT = LIGHTING R"(
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  fragColor = vec4(uColor.rgb * Light(n), uColor.a);
}
)";

// Leaves out LIGHTING, so this program has no light uniforms to set.
constexpr const char* UNLIT_FRAGMENT = R"(
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Two crossing swells lift the grid; each facet is shaded flat from the screen-space slopes.
constexpr const char* WATER_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform float uTime;
uniform float uWaveHeight;
uniform float uWaveSpeed;
out vec3 vWorld;
out float vCrest;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  float phase = uTime * uWaveSpeed;
  float wave = 0.5 * (sin(world.x * 0.35 + phase) + sin(world.z * 0.28 + phase * 1.3 + 1.7));
  world.y += uWaveHeight * wave;
  vWorld = world.xyz;
  vCrest = 0.5 + 0.5 * wave;
  gl_Position = uViewProj * world;
}
)";

// The waves move the vertices, so the normal is taken from the moved surface: the cross product of
// the world position's screen derivatives. Its sign depends on the side the facet is seen from,
// hence the flip to point up. With both sines at -1, wave is -1 and vCrest 0, which gives the pure
// deep colour; at +1 it is uColor. Neither colour's alpha is used.
constexpr const char* WATER_FRAGMENT = LIGHTING R"(
in vec3 vWorld;
in float vCrest;
uniform vec4 uDeepColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (n.y < 0.0) n = -n;
  vec3 base = mix(clamp(uDeepColor.rgb, 0.0, 1.0), clamp(uColor.rgb, 0.0, 1.0), vCrest);
  fragColor = vec4(base * Light(n), 1.0);
}
)";

// Camera-facing quads, one instance per particle: (centre, size) and colour.
constexpr const char* PARTICLES_VERTEX = R"(
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vCorner = corner;
  vColor = aColor;
  vec3 world = aCentreSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * (0.5 * aCentreSize.w);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// vCorner runs from -1 to 1 across the quad, so its length is 1 at the middle of a side and the
// quad shows as a soft disc. Alpha is full up to 0.55, half at 0.775 and zero from 1 outwards,
// corners included.
constexpr const char* PARTICLES_FRAGMENT = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float fade = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
  fragColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

// Rectangles (rounded, radially filled) and glyphs in pixels. vLocal is the position in the
// element's rectangle relative to its centre, in UI units, where the corner radius is measured.
constexpr const char* UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec2 aFill;
uniform mat4 uScreen;
out vec2 vLocal;
out vec4 vColor;
out vec2 vUv;
flat out vec4 vShape;
flat out vec2 vFill;
void main() {
  vLocal = aLocal;
  vColor = aColor;
  vUv = aUv;
  vShape = aShape;
  vFill = aFill;
  gl_Position = uScreen * vec4(aPosition, 0.0, 1.0);
}
)";

// vShape: half width, half height, corner radius, kind (0 rectangle, 1 glyph, 2 radial fill);
// vFill: a radial fill's start and sweep in degrees.
constexpr const char* UI_FRAGMENT = R"(
in vec2 vLocal;
in vec4 vColor;
in vec2 vUv;
flat in vec4 vShape;
flat in vec2 vFill;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float alpha = vColor.a;
  if (vShape.w > 0.5 && vShape.w < 1.5) {
    alpha *= texture(uAtlas, vUv).r;
  } else {
    vec2 halfSize = vShape.xy;
    float radius = min(vShape.z, min(halfSize.x, halfSize.y));
    vec2 q = abs(vLocal) - (halfSize - vec2(radius));
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float width = max(fwidth(dist), 1e-4);
    alpha *= clamp(0.5 - dist / width, 0.0, 1.0);
    if (vShape.w > 1.5) {
      float angle = degrees(atan(vLocal.y, vLocal.x));
      float along = vFill.y >= 0.0 ? mod(angle - vFill.x, 360.0) : mod(vFill.x - angle, 360.0);
      if (along > abs(vFill.y)) alpha = 0.0;
    }
  }
  if (alpha <= 0.0) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

#undef LIGHTING

}  // namespace

// The pointers lead to string literals, so they stay valid for the whole run and nobody frees
// them.
ShaderSource SourceOf(ProgramKind kind) {
  switch (kind) {
    // VOXEL_VERTEX reads aEntry at location 2, which must stay equal to INSTANCE_ENTRY_ATTRIBUTE.
    case ProgramKind::VOXEL: return {"Voxel", VOXEL_VERTEX, VOXEL_FRAGMENT};
    case ProgramKind::LIT: return {"Lit", MESH_VERTEX, LIT_FRAGMENT};
    case ProgramKind::UNLIT: return {"Unlit", MESH_VERTEX, UNLIT_FRAGMENT};
    case ProgramKind::WATER: return {"Water", WATER_VERTEX, WATER_FRAGMENT};
    // PARTICLES_VERTEX makes its corners from the bits of gl_VertexID: 0 to 3 give (-1,-1),
    // (1,-1), (-1,1) and (1,1), the order of a triangle strip.
    case ProgramKind::PARTICLES: return {"Particles", PARTICLES_VERTEX, PARTICLES_FRAGMENT};
    // Locations 0 to 5 of UI_VERTEX follow the field order of GlUiPass::Vertex, so the two must
    // change together.
    case ProgramKind::UI: return {"UI", UI_VERTEX, UI_FRAGMENT};
  }
  // Reached only by a value outside the cases above; it still gets usable bodies, not null
  // pointers.
  return {"Lit", MESH_VERTEX, LIT_FRAGMENT};
}

}  // namespace engine::gl
