#pragma once
// While its object is shown, shapes of a material are drawn wearing this texture instead of
// the material's own: a level paints the destination board of whichever vehicle drives it
// with its own route's name. The material itself is not changed (it is shared by every scene,
// the texture may be the level scene's own). Of several shown for one material, the last in
// the scene's order wins. Engine-only.

#include "platform/Assets.h"
#include "platform/Component.h"

namespace engine {

class PaintMaterial final : public Component {
public:
  Material* material = nullptr;
  Texture* texture = nullptr;
};

} // namespace engine
