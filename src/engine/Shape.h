#pragma once
// A drawable primitive for the renderer, from scene data. Engine-only: game code never sees it.

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace engine {

enum class ShapeKind {
  Box,
  RoundedBox,
  Cylinder,
  Cone,
  Sphere,
  Lump,
  Plane,
  HeightField,
  Extrusion,
  RoundedExtrusion,
  Lathe
};

class Shape final : public Component {
public:
  static constexpr std::size_t kMaxProfilePoints = 256;

  ShapeKind kind = ShapeKind::Box;
  // Extents in the object's frame, centred on `center`: a box's (and a rounded box's) edges; a
  // cylinder's diameter, height and diameter; a cone's base diameters and height (base down,
  // tip up); a sphere's diameters (a lump's too); a plane's x and z (y unused, facing up); an
  // extrusion's width across x (y and z unused), a rounded extrusion's too; a lathe is made at the
  // measures of its profile (size unused). A height field takes its extent from the object's
  // HeightField.
  Vec3 size{1.0f};
  // Where the shape's centre sits in the object's frame (a body's box above the wheels).
  Vec3 center{0.0f};
  // Rounded box: the radius of its edges and corners in metres (at most half the least edge);
  // rounded extrusion: of the edges where its sides meet its rim.
  float radius = 0.1f;
  // Extrusion: the outline of the side view, points (z, y) in metres in the object's frame (z
  // forward, y up) going round once; it is extruded `size.x` wide across x. Vehicle bodies:
  // bonnet, windscreen, roof and tail in one outline. Lathe: points (radius, y) turned round
  // the object's y axis, running with the outside on their right (a tyre, a rim).
  std::vector<glm::vec2> profile;
  // Shared with every shape that names the same material; repainting it repaints them all.
  Material* material = nullptr;
  // Tints the material (or is the whole look when there is none), straight RGBA 0 to 1.
  glm::vec4 colour{1.0f};
  // Metres from the eye beyond which the shape is neither drawn nor casts a shadow (a grass
  // blade, a bush: small things in their hundreds); 0: as far as the fog.
  float drawDistance = 0.0f;
};

// Kinds whose mesh is made at its measures in metres rather than scaled from a unit mesh.
inline bool measuredMesh(ShapeKind kind) {
  return kind == ShapeKind::Extrusion || kind == ShapeKind::RoundedExtrusion ||
         kind == ShapeKind::Lathe;
}

} // namespace engine
