/*
 * Builds the text of the scene's vertex and fragment shaders; nothing is compiled here and no
 * state is kept. Two fixed bodies serve every variant and pass, and withDefines picks their parts
 * by the defines it puts in front. The vertex shader places the instance and works out light and
 * fog, and the fragment shader joins those with a picture, the ground's noise or the shadow map.
 * The inputs and outputs of the two bodies sit behind the same defines, so both texts of one
 * program have to be made from the same variant and pass: a fragment input that no vertex output
 * feeds does not link.
 */
#include "engine/render/SceneShader.h"

namespace engine {

namespace {

// Light and fog are worked out per vertex (planes are finely divided for that); the Plain
// variant saves the software rasteriser a texture read a pixel. With SHADOW_MAP the sun's part
// of the light travels apart from the ambient part, and each pixel keeps the share of it that
// the shadow map says reaches it; DEPTH_ONLY places the vertices for the shadow map and no
// more.
const char* const kSceneVertex = R"(
uniform mat4 u_viewProjection;
#ifdef SHADOW_MAP
uniform mat4 u_lightViewProjection;
uniform float u_shadowTexel; // metres a texel of the shadow map covers
out highp vec3 v_shadowPos;
out vec3 v_sun;
#endif
uniform vec3 u_sunDirection;
uniform vec3 u_sunColour;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform float u_tile;
uniform float u_unlit;
uniform float u_gloss;
uniform vec3 u_eye;
uniform vec2 u_fog; // start, 1 / (end - start)
uniform vec3 u_fogColour;
#ifdef SWAY
uniform float u_time;
uniform float u_sway; // metres the top moves per metre of height
#endif
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_row0;
in vec4 a_row1;
in vec4 a_row2;
in vec4 a_colour;
in vec4 a_scale;
#ifdef TEXTURED
out vec2 v_uv;
#endif
#ifdef GROUND
uniform vec4 u_patch; // the patches' colour, and the share of the surface they cover
out highp vec2 v_groundUv; // the place in the noise picture
out vec3 v_patchTint;      // what the patches multiply the pixel's colour by
out float v_patchEdge;     // the noise's value where patches begin
uniform float u_grain;     // the grain's share of the colour, lighter and darker
out vec2 v_grain;          // the same faded with distance, and as it is (the stretches)
#endif
out vec4 v_colour;
out vec3 v_fogColour;
void main() {
  // The instance gives a rotation and a place (the rows), the size, and a rounded box's radius
  // (0 for every other mesh): rounded boxes of every size are one mesh whose vertices hold the
  // corner they round, +-0.5 on each axis, and the round's normal.
  vec3 s = a_scale.xyz;
#ifdef SWAY
  // A swaying shape is never a rounded box: w holds the metres from its object's base up to
  // its own.
  float r = 0.0;
#else
  float r = a_scale.w;
#endif
  vec3 local = a_position * s + (a_normal - 2.0 * a_position) * r;
  vec4 p = vec4(local, 1.0);
  vec3 world = vec3(dot(a_row0, p), dot(a_row1, p), dot(a_row2, p));
#ifdef SWAY
  // A breeze: each vertex moves by its height above the object's base (the foot stays, the top
  // moves most), in two slow waves of 0.35 and 0.55 Hz (whole periods in the 600 s that u_time
  // wraps at). The instance's place sets its phase, so that a row of trees does not move as
  // one, while the tiers of one crown, at one place, move together.
  float height = max(a_scale.w + local.y + 0.5 * s.y, 0.0);
  float phase = dot(vec2(a_row0.w, a_row2.w), vec2(0.37, 0.23));
  float w = 6.2831853 * u_time;
  vec2 bend = vec2(sin(w * 0.35 + phase) + 0.4 * sin(w * 0.55 + 1.7 * phase),
                   0.6 * sin(w * 0.35 + 2.3 * phase + 1.1));
  world.xz += bend * (u_sway * height);
#endif
  // A stretched mesh's normals go through 1 / scale; a rounded box's are its own.
  vec3 ns = r > 0.0 ? a_normal : a_normal / (s * s);
  vec3 n = normalize(vec3(dot(a_row0.xyz, ns), dot(a_row1.xyz, ns), dot(a_row2.xyz, ns)));
#ifdef TEXTURED
  if (u_tile > 0.0) {
    // Tiled textures: metres across the face the normal picks, so a long road repeats its
    // picture along its length instead of stretching it.
    vec3 m = local;
    vec3 an = abs(a_normal);
    vec2 uv = (an.y >= an.x && an.y >= an.z) ? m.xz : ((an.x >= an.z) ? m.zy : m.xy);
    v_uv = vec2(uv.x, -uv.y) / u_tile;
  } else {
    v_uv = a_uv;
  }
#endif
#ifdef GROUND
  // In world metres, so the pieces of a road or the patches of a terrain run on without a seam.
  v_groundUv = world.xz / u_tile;
  v_patchTint = u_patch.rgb / max(a_colour.rgb, vec3(0.02));
  // Steep ground shows more patches (bare earth on a bank): the noise needs less to reach them.
  v_patchEdge = 1.0 - u_patch.a - 1.8 * (1.0 - n.y);
  // The grain fades out beyond some 60 m, where it would only shimmer (the picture has no
  // smaller copies to read there: a copy to choose costs every pixel).
  v_grain = u_grain * vec2(1.0 - smoothstep(30.0, 90.0, distance(world, u_eye)), 1.0);
#endif
#ifdef DEPTH_ONLY
  gl_Position = u_viewProjection * vec4(world, 1.0);
#else
  float up = 0.5 + 0.5 * n.y;
  float facing = max(dot(n, u_sunDirection), 0.0);
  vec3 ambient = u_skyAmbient * up + u_groundAmbient * (1.0 - up);
  // Fog as a share of the fog's colour to add and of the lit colour to keep, so that a plain
  // colour's pixel is the interpolated colour and nothing more.
  float fog = clamp((distance(world, u_eye) - u_fog.x) * u_fog.y, 0.0, 1.0);
  float sunShare = facing * (1.0 - u_unlit);
#ifdef SHADOW_MAP
  // The map is read a little off the surface, along its normal and more so the more it leans
  // from the sun (a slope-scaled bias in metres): a surface never shades itself in stripes,
  // and a shadow still starts where its caster meets the ground.
  float lean = sqrt(max(1.0 - facing * facing, 0.0));
  vec3 probe = world + n * (u_shadowTexel * (0.6 + 1.5 * lean));
  vec4 inLight = u_lightViewProjection * vec4(probe, 1.0);
  v_shadowPos = inLight.xyz * 0.5 + 0.5;
  vec3 light = mix(ambient, vec3(1.0), u_unlit);
#else
  vec3 light = mix(ambient + u_sunColour * facing, vec3(1.0), u_unlit);
#endif
  vec3 lit = a_colour.rgb * light;
  if (u_gloss > 0.0) {
    // Glass: the sky it mirrors (the ground's colour below the horizon), more of it the more
    // glancing the view (Schlick's curve), and the sun's highlight.
    vec3 view = normalize(world - u_eye);
    vec3 mirrored = reflect(view, n);
    float glance = 1.0 - max(dot(-view, n), 0.0);
    float share = u_gloss * (0.2 + 0.8 * glance * glance * glance * glance * glance);
    vec3 sky = mix(u_groundAmbient, u_skyAmbient * 1.4, smoothstep(-0.15, 0.25, mirrored.y));
    lit = mix(lit, sky, share) +
          u_gloss * u_sunColour * pow(max(dot(mirrored, u_sunDirection), 0.0), 24.0);
    sunShare *= 1.0 - share;
  }
#ifdef SHADOW_MAP
  // The sun's part, which the fragment shader scales by how much of the sun the map sees.
  v_sun = a_colour.rgb * u_sunColour * (sunShare * (1.0 - fog));
#endif
  v_colour = vec4(lit * (1.0 - fog), a_colour.a);
  v_fogColour = u_fogColour * fog;
  gl_Position = u_viewProjection * vec4(world, 1.0);
#endif
}
)";

// The incoming light is already scaled by 1 - fog and v_fogColour by fog, so the fog is added
// last, after the picture or the patches, and is not tinted by them. The sun's share joins before
// them, so that they colour shadowed and sunlit light alike. sunlit() fades over the outer part of
// the map: at p.x = 0.9625 the edge value is 0.925, halfway between 0.85 and 1, so a pixel in full
// shadow still gets half the sun. Shadow samplers have no default precision in GLSL ES, hence the
// highp on u_shadowMap.
const char* const kSceneFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
#ifdef TEXTURED
in vec2 v_uv;
#endif
#ifdef GROUND
in highp vec2 v_groundUv;
in vec3 v_patchTint;
in float v_patchEdge;
in vec2 v_grain;
#endif
in vec4 v_colour;
in vec3 v_fogColour;
#ifdef SHADOW_MAP
uniform highp sampler2DShadow u_shadowMap;
uniform highp float u_shadowStep; // a texel of the map in its coordinates
in highp vec3 v_shadowPos;
in vec3 v_sun;
// The share of the sun that reaches the pixel: filtered comparisons with the map (each one
// already blends four texels), a few around the pixel's place for a soft edge. Outside the
// map, the sun.
float sunlit() {
  highp vec3 p = v_shadowPos;
  // The shadows fade out towards the map's edge rather than stop at a line.
  highp vec2 edge = abs(p.xy * 2.0 - 1.0);
  float beyond = smoothstep(0.85, 1.0, max(edge.x, edge.y));
  if (beyond >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS >= 9
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(u_shadowMap, vec3(p.xy + vec2(x, y) * u_shadowStep, p.z));
  return mix(lit / 9.0, 1.0, beyond);
#elif SHADOW_TAPS >= 4
  highp float h = 0.5 * u_shadowStep;
  float lit = 0.25 * (texture(u_shadowMap, vec3(p.xy + vec2(-h, -h), p.z)) +
                       texture(u_shadowMap, vec3(p.xy + vec2(h, -h), p.z)) +
                       texture(u_shadowMap, vec3(p.xy + vec2(-h, h), p.z)) +
                       texture(u_shadowMap, vec3(p.xy + vec2(h, h), p.z)));
  return mix(lit, 1.0, beyond);
#else
  return mix(texture(u_shadowMap, p), 1.0, beyond);
#endif
}
#endif
out vec4 fragColour;
void main() {
#ifdef DEPTH_ONLY
  fragColour = vec4(1.0);
#else
#ifdef SHADOW_MAP
  vec3 light = v_colour.rgb + v_sun * sunlit();
#else
  vec3 light = v_colour.rgb;
#endif
#ifdef TEXTURED
  vec4 t = texture(u_texture, v_uv);
  fragColour = vec4(t.rgb * light + v_fogColour, t.a * v_colour.a);
#elif defined(GROUND)
  // One read of the noise picture (GroundNoise.h), which a software rasteriser pays for on
  // most of the screen: the patches' blobs, the grain, lighter and darker stretches.
  vec3 noise = texture(u_texture, v_groundUv).rgb;
  float patches = clamp((noise.r - v_patchEdge) * 10.0 + 0.5, 0.0, 1.0);
  float shade = 1.0 + v_grain.x * (2.0 * noise.g - 1.0) + v_grain.y * (noise.b - 0.5);
  vec3 ground = light * mix(vec3(1.0), v_patchTint, patches) * shade;
  fragColour = vec4(ground + v_fogColour, v_colour.a);
#else
  fragColour = vec4(light + v_fogColour, v_colour.a);
#endif
#endif
}
)";

// Shared by both stages, so that a define added here reaches the vertex and the fragment text
// alike. The body is plain text with no version line of its own: that line and the defines have to
// come from here.
std::string withDefines(const ShaderVariantInfo& variant, const SceneShaderPass& pass,
                        const char* body) {
  // A copy, as the pass's defines are added to it. They are appended with no separator, so a
  // variant's text that is not empty has to end in a newline, or the first #define of the pass
  // would run into its last line.
  std::string defines(variant.defines);
  // DEPTH_ONLY wins over the taps: a depth pass with shadowTaps set still reads no map, as it is
  // the one that draws it. With no taps SHADOW_TAPS stays undefined, which is fine because the
  // body tests it only inside SHADOW_MAP. The body rounds the number down to a pattern it has: 9
  // or more gives the 3 x 3 taps, 4 to 8 gives four, 1 to 3 gives one.
  if (pass.depthOnly)
    defines += "#define DEPTH_ONLY\n";
  else if (pass.shadowTaps > 0)
    defines += "#define SHADOW_MAP\n#define SHADOW_TAPS " + std::to_string(pass.shadowTaps) + "\n";
  // GLSL ES takes the version only on the very first line, so it goes before the defines, and the
  // defines before the #ifdefs that test them. Four taps give the version line, the variant's
  // defines, SHADOW_MAP, SHADOW_TAPS 4, then the body.
  return "#version 300 es\n" + defines + body;
}

} // namespace

// Rounded boxes keep their outer size whatever the radius: on an axis of size 4 with radius 0.3, a
// vertex at 0.5 lands at 2 - 0.3 = 1.7 where its normal is 0 and at 2 where it is 1. A u_tile of 0
// means the mesh's own uv for TEXTURED, but GROUND divides by it without a test, so it has to be
// above 0 there.
std::string sceneVertexSource(const ShaderVariantInfo& variant, const SceneShaderPass& pass) {
  return withDefines(variant, pass, kSceneVertex);
}

// TEXTURED is tested before GROUND, so a variant with both would draw the picture without patches.
// Patches blend in over 0.1 of the noise's range: with a share of 0.3 on flat ground v_patchEdge
// is 0.7, so they begin at 0.65 and cover fully from 0.75; where n.y is 0.9 the edge drops to
// 0.52.
std::string sceneFragmentSource(const ShaderVariantInfo& variant, const SceneShaderPass& pass) {
  return withDefines(variant, pass, kSceneFragment);
}

} // namespace engine
