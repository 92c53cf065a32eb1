#include "engine/render/SkyPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

const char* const kSkyVertex = R"(#version 300 es
in vec2 a_position;
in vec3 a_direction;
out vec3 v_direction;
void main() {
  v_direction = a_direction;
  // On the far plane: drawn after the solid shapes, it fills only what they left uncovered.
  gl_Position = vec4(a_position, 1.0, 1.0);
}
)";

// The gradient from the horizon up, a band of haze in the fog's colour along the horizon (the
// fogged ground meets it without a line), soft clouds of value noise on a sheet overhead that
// thin out towards the haze, and a glow about the sun.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 v_direction;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_sun;
uniform vec3 u_sunColour;
out vec4 fragColour;
float hash(vec2 p) {
  p = fract(p * vec2(0.1031, 0.1030));
  p += dot(p, p.yx + 33.33);
  return fract((p.x + p.y) * p.x);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
             mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
  vec3 d = normalize(v_direction);
  float e = d.y;
  vec3 below = u_horizon * 0.85;
  vec3 colour = e >= 0.0 ? mix(u_horizon, u_top, pow(min(e * 1.6, 1.0), 0.7))
                         : mix(u_horizon, below, clamp((-e - 0.02) * 7.0, 0.0, 1.0));
  float sun = max(dot(d, u_sun), 0.0);
  colour += u_sunColour * (0.25 * pow(sun, 24.0) + 0.5 * pow(sun, 400.0));
  if (e > 0.0) {
    // The cloud sheet: where the ray meets a plane above, three octaves of noise.
    vec2 p = d.xz / (e + 0.06) * 1.6;
    float n = 0.55 * noise(p) + 0.3 * noise(p * 2.3 + 7.1) + 0.15 * noise(p * 5.1 - 3.7);
    float cover = smoothstep(0.48, 0.78, n) * smoothstep(0.02, 0.22, e);
    vec3 cloud = mix(vec3(0.80, 0.82, 0.86), vec3(1.0, 0.99, 0.97), smoothstep(0.5, 0.9, n));
    colour = mix(colour, cloud + u_sunColour * 0.15 * pow(sun, 8.0), cover * 0.85);
  }
  // The haze: the fog's colour, a little lighter, fading out up the sky and just below it.
  float haze = e >= 0.0 ? 1.0 - smoothstep(0.0, 0.14, e) : 1.0 - smoothstep(0.0, 0.05, -e);
  colour = mix(colour, u_horizon * 1.04, haze * 0.8);
  fragColour = vec4(colour, 1.0);
}
)";

constexpr std::array<const char*, 2> kSkyAttributes{"a_position", "a_direction"};
constexpr int kSkyRows = 24;
// Below this elevation (a sine: about 10 degrees down) the sky is the one colour it fades to.
constexpr float kSkyFloor = -0.17f;

struct SkyVertex {
  glm::vec2 position;
  glm::vec3 direction;
};

// The direction of the view's ray through a point of the screen (x, y from -1 to 1 across it).
glm::vec3 rayOf(const glm::mat4& inverseRotationProjection, float x, float y) {
  const glm::vec4 far = inverseRotationProjection * glm::vec4(x, y, 1.0f, 1.0f);
  return glm::normalize(Vec3(far) / far.w);
}

} // namespace

SkyPass::SkyPass() : program_(kSkyVertex, kSkyFragment, kSkyAttributes) {
  constexpr auto stride = static_cast<GLsizei>(sizeof(SkyVertex));
  layout_.attribute(buffer_, 0, 2, GL_FLOAT, false, stride, offsetof(SkyVertex, position));
  layout_.attribute(buffer_, 1, 3, GL_FLOAT, false, stride, offsetof(SkyVertex, direction));
  VertexArray::unbind();
}

void SkyPass::draw(const ViewSetup& view, const SceneLight& light, int& drawCalls,
                   long& triangles) {
  const glm::mat4 inverse = glm::inverse(view.projection * glm::mat4(glm::mat3(view.view)));
  // Well below the horizon the sky is one colour, which the screen was cleared to: the strip
  // starts at the lowest screen row that still looks up to near the horizon at either edge, so
  // the rasteriser does not test the ground's pixels against it.
  auto elevation = [&inverse](float x, float y) { return rayOf(inverse, x, y).y; };
  float bottom = -1.0f;
  for (int step = 0; step < 64; ++step) {
    const float y = -1.0f + 2.0f * static_cast<float>(step) / 64.0f;
    if (std::max(elevation(-1.0f, y), elevation(1.0f, y)) >= kSkyFloor) break;
    bottom = y;
  }
  std::vector<SkyVertex> strip;
  strip.reserve(kSkyRows * 2 + 2);
  for (int r = 0; r <= kSkyRows; ++r) {
    const float y = bottom + (1.0f - bottom) * static_cast<float>(r) / kSkyRows;
    for (float x : {-1.0f, 1.0f})
      strip.push_back({{x, y}, rayOf(inverse, x, y)});
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.use();
  program_.set(program_.uniform("u_top"), glm::vec3(light.skyTop));
  program_.set(program_.uniform("u_horizon"), glm::vec3(light.skyHorizon));
  program_.set(program_.uniform("u_sun"), glm::normalize(light.sunDirection));
  program_.set(program_.uniform("u_sunColour"), glm::vec3(light.sunColour));
  layout_.bind();
  buffer_.stream(strip.data(), strip.size() * sizeof(SkyVertex));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size()));
  VertexArray::unbind();
  ++drawCalls;
  triangles += kSkyRows * 2;
}

} // namespace engine
