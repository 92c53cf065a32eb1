#include "engine/render/SkyPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

const char* const kSkyVertex = R"(#version 300 es
in vec2 a_position;
in vec4 a_colour;
out vec4 v_colour;
void main() {
  v_colour = a_colour;
  // On the far plane: drawn after the solid shapes, it fills only what they left uncovered.
  gl_Position = vec4(a_position, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision mediump float;
in vec4 v_colour;
out vec4 fragColour;
void main() {
  fragColour = v_colour;
}
)";

constexpr std::array<const char*, 2> kSkyAttributes{"a_position", "a_colour"};
constexpr int kSkyRows = 24;
// Below this elevation (a sine: about 10 degrees down) the sky is the one colour it fades to.
constexpr float kSkyFloor = -0.17f;

struct SkyVertex {
  glm::vec2 position;
  glm::vec4 colour;
};

// The sky's colour along a ray of the view (x, y from -1 to 1 across the screen).
glm::vec4 skyColour(const glm::mat4& inverseRotationProjection, float x, float y,
                    const SceneLight& light) {
  const glm::vec4 top = light.skyTop, horizon = light.skyHorizon;
  const glm::vec4 below = glm::vec4(glm::vec3(horizon) * 0.85f, 1.0f);
  const glm::vec4 far = inverseRotationProjection * glm::vec4(x, y, 1.0f, 1.0f);
  const float e = glm::normalize(Vec3(far) / far.w).y;
  const glm::vec4 colour = e >= 0 ? glm::mix(horizon, top, std::pow(std::min(e * 1.6f, 1.0f), 0.7f))
                                  : glm::mix(horizon, below, std::min(-e * 6.0f, 1.0f));
  return glm::vec4(glm::vec3(colour), 1.0f);
}

} // namespace

SkyPass::SkyPass() : program_(kSkyVertex, kSkyFragment, kSkyAttributes) {
  constexpr auto stride = static_cast<GLsizei>(sizeof(SkyVertex));
  layout_.attribute(buffer_, 0, 2, GL_FLOAT, false, stride, offsetof(SkyVertex, position));
  layout_.attribute(buffer_, 1, 4, GL_FLOAT, false, stride, offsetof(SkyVertex, colour));
  VertexArray::unbind();
}

void SkyPass::draw(const ViewSetup& view, const SceneLight& light, int& drawCalls,
                   long& triangles) {
  const glm::mat4 inverse = glm::inverse(view.projection * glm::mat4(glm::mat3(view.view)));
  // Well below the horizon the sky is one colour, which the screen was cleared to: the strip
  // starts at the lowest screen row that still looks up to near the horizon at either edge, so
  // the rasteriser does not test the ground's pixels against it.
  auto elevation = [&inverse](float x, float y) {
    const glm::vec4 far = inverse * glm::vec4(x, y, 1.0f, 1.0f);
    return glm::normalize(Vec3(far) / far.w).y;
  };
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
      strip.push_back({{x, y}, skyColour(inverse, x, y, light)});
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.use();
  layout_.bind();
  buffer_.stream(strip.data(), strip.size() * sizeof(SkyVertex));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size()));
  VertexArray::unbind();
  ++drawCalls;
  triangles += kSkyRows * 2;
}

} // namespace engine
