#pragma once
// While its object is shown, a material wears this texture: a level paints the destination
// board of whichever vehicle drives it with its own route's name. Of several shown for one
// material, the last in the scene's order wins. Engine-only.

#include "platform/Assets.h"
#include "platform/Component.h"

namespace engine {

class PaintMaterial final : public Component {
public:
  Material* material = nullptr;
  Texture* texture = nullptr;
};

} // namespace engine
