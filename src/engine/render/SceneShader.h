#pragma once
// The scene shader's text, one source for every variant (MaterialTable.h): each variant is the
// source with its defines put first. Instances carry a rotation and place, a colour and the
// size; the sun, the sky's ambient light and fog come as uniforms.

#include "engine/render/MaterialTable.h"

#include <string>

namespace engine {

std::string sceneVertexSource(const ShaderVariantInfo& variant);
std::string sceneFragmentSource(const ShaderVariantInfo& variant);

} // namespace engine
