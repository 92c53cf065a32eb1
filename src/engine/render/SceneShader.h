#pragma once
// The scene shader's text, one source for every variant (MaterialTable.h): each variant is the
// source with its defines put first. Instances carry a rotation and place, a colour and the
// size; the sun, the sky's ambient light and fog come as uniforms. Each variant is compiled for
// a pass: the colour pass without a shadow map, with one read in `shadowTaps` filtered taps,
// or the shadow map's own pass, which writes depth only.

#include "engine/render/MaterialTable.h"

#include <string>

namespace engine {

struct SceneShaderPass {
  bool depthOnly = false;
  int shadowTaps = 0; // 0: no shadow map
};

std::string sceneVertexSource(const ShaderVariantInfo& variant, const SceneShaderPass& pass = {});
std::string sceneFragmentSource(const ShaderVariantInfo& variant, const SceneShaderPass& pass = {});

} // namespace engine
