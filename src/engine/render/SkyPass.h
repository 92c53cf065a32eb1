#pragma once
// The sky, drawn after the solid shapes on the far plane so that it fills only what they left
// uncovered: a strip of rows from the lowest screen row that still looks up to near the
// horizon, each vertex carrying its ray of the view; the shader colours each pixel from its
// ray (the gradient, the haze along the horizon in the fog's colour, clouds, the sun's glow).

#include "engine/render/FrameDescription.h"
#include "engine/render/GlObjects.h"

namespace engine {

class SkyPass {
public:
  SkyPass();
  // Draws with the depth test on and depth writes off; counts its draw call and triangles.
  void draw(const ViewSetup& view, const SceneLight& light, int& drawCalls, long& triangles);

private:
  ShaderProgram program_;
  GlBuffer buffer_{GL_ARRAY_BUFFER};
  VertexArray layout_;
};

} // namespace engine
