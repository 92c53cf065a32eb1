#pragma once
// A drawable primitive for the renderer, from scene data. Engine-only: game code never sees it.

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

enum class ShapeKind { Box, Cylinder, Sphere, Plane };

class Shape final : public Component {
public:
  ShapeKind kind = ShapeKind::Box;
  // Extents in the object's frame: a box's edges; a cylinder's diameter, height and diameter; a
  // sphere's diameters; a plane's x and z (y unused).
  Vec3 size{1.0f};
  // Shared with every shape that names the same material; repainting it repaints them all.
  Material* material = nullptr;
  // Tints the material (or is the whole look when there is none), straight RGBA 0 to 1.
  glm::vec4 colour{1.0f};
};

} // namespace engine
