#pragma once
// The sky's gradient, drawn after the solid shapes on the far plane so that it fills only what
// they left uncovered: a strip of rows from the lowest screen row that still looks up to near
// the horizon, its colours worked out per row from the view.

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
