/*
 * Builds the corner map as a flat list of coloured triangles. minimapSources picks the objects
 * that can matter from the scene; minimapTriangles then sets up a MapFrame from the target's
 * position and heading and sends road nodes and zone positions through it. The order of the list
 * is the order of drawing: roads first, zone markers over them, the target's arrow on top. Whether
 * an object is removed, active or still a trigger is asked at each call, so kept sources need no
 * refresh for that.
 */
#include "engine/ui/MinimapView.h"

#include "engine/Scene.h"
#include "engine/physics/ObjectPose.h"
#include "engine/vehicles/RoadGraph.h"

#include "platform/Minimap.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Ground plane to map: the target at the centre, its forward up, its right to the right.
struct MapFrame {
  glm::vec2 centre;
  glm::vec2 origin;
  glm::vec2 forward;
  glm::vec2 right;
  float scale; // pixels per metre

  glm::vec2 operator()(Vec3 world) const {
    // World x and z are the ground. The forward part is negated because screen y grows downwards:
    // at 2 pixels per metre, a point 10 metres ahead lands 20 pixels above the centre.
    const glm::vec2 d = glm::vec2(world.x, world.z) - origin;
    return centre + glm::vec2(glm::dot(d, right), -glm::dot(d, forward)) * scale;
  }
};

void triangle(std::vector<Vertex2D>& out, glm::vec2 a, glm::vec2 b, glm::vec2 c, Rgba8 colour) {
  for (glm::vec2 p : {a, b, c}) {
    Vertex2D v;
    v.position = p;
    // All corners share one point of the texture, so the triangle comes out in its plain vertex
    // colour.
    v.uv = glm::vec2(0.5f);
    v.colour = colour;
    out.push_back(v);
  }
}

void band(std::vector<Vertex2D>& out, glm::vec2 a, glm::vec2 b, float width, Rgba8 colour) {
  const glm::vec2 along = b - a;
  const float length = glm::length(along);
  // Too short to have a direction: dividing by the length would give no usable side.
  if (length < 1e-3f) return;
  // Half the width, square to the line. From (0,0) to (10,0) with width 4 the side is (0,2), so
  // the corners lie at y 2 and -2.
  const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width * 0.5f);
  triangle(out, a + side, b + side, b - side, colour);
  triangle(out, a + side, b - side, a - side, colour);
}

void square(std::vector<Vertex2D>& out, glm::vec2 centre, float half, Rgba8 colour) {
  band(out, centre - glm::vec2(half, 0), centre + glm::vec2(half, 0), half * 2.0f, colour);
}

} // namespace

// Tags are compared exactly, case included. Any other tag, an empty one too, gets the slightly
// transparent yellow at the end.
glm::vec4 zoneColour(const std::string& tag) {
  if (tag == "pickpasnger") return {0.25f, 0.85f, 0.35f, 1.0f};
  if (tag == "Droppasnger") return {0.25f, 0.55f, 1.0f, 1.0f};
  if (tag == "refuel" || tag == "masgF") return {1.0f, 0.55f, 0.15f, 1.0f};
  if (tag == "COMMPLETEL_5" || tag == "Finish") return {1.0f, 1.0f, 1.0f, 1.0f};
  return {1.0f, 0.85f, 0.2f, 0.9f};
}

// An object with both components goes into both lists. The pointers are borrowed from the scene
// and must not be used after it drops the objects.
MinimapSources minimapSources(const Scene& scene) {
  MinimapSources sources;
  for (const auto& object : scene.objects()) {
    if (object->get<RoadGraph>()) sources.roads.push_back(object.get());
    if (object->get<BoxCollider>()) sources.colliders.push_back(object.get());
  }
  return sources;
}

// Walks the whole scene at each call; for drawing every frame, keep the sources and use the other
// overload.
std::vector<Vertex2D> minimapTriangles(const Scene& scene, const Minimap& map, Rect area,
                                       const MinimapLook& look) {
  return minimapTriangles(minimapSources(scene), map, area, look);
}

std::vector<Vertex2D> minimapTriangles(const MinimapSources& sources, const Minimap& map, Rect area,
                                       const MinimapLook& look) {
  std::vector<Vertex2D> out;
  const SceneObject* target = map.target();
  if (!target || target->removed() || area.w <= 0.0f || area.h <= 0.0f) return out;
  const Vec3 heading = target->rotation() * Vec3(0, 0, 1);
  glm::vec2 forward(heading.x, heading.z);
  // A target pointing straight up or down has no heading on the ground; world +z then stands in,
  // as normalising a zero vector would spoil every position.
  if (glm::length(forward) < 1e-4f) forward = {0.0f, 1.0f};
  forward = glm::normalize(forward);
  const Vec3 at = target->position();
  // The right is the forward turned a quarter: facing +z, it is -x. The scale comes from the width
  // alone, so a map 320 wide showing 160 metres has 2 pixels per metre, and its height shows as
  // many metres as fit.
  const MapFrame frame{{area.x + area.w * 0.5f, area.y + area.h * 0.5f},
                       {at.x, at.z},
                       forward,
                       {-forward.y, forward.x},
                       area.w / look.metresAcross};

  const Rgba8 road = toRgba8(look.road);
  for (const SceneObject* object : sources.roads) {
    if (object->removed() || !object->activeInHierarchy()) continue;
    if (const auto* graph = object->get<RoadGraph>()) {
      const Vec3 scale = worldScale(*object);
      const auto world = [&](int i) {
        return object->position() +
               object->rotation() * (scale * graph->nodes[static_cast<std::size_t>(i)]);
      };
      // Narrow roads keep at least 3 pixels: at 1 pixel per metre a road of 2 metres is drawn 3
      // wide, one of 6 metres 6 wide.
      const float width = std::max(3.0f, graph->width * frame.scale);
      for (const auto& [a, b] : graph->edges) {
        const glm::vec2 pa = frame(world(a)), pb = frame(world(b));
        // Roads off the map are not drawn (the map is clipped to its area anyway).
        if (std::max(pa.x, pb.x) < area.x - width || std::min(pa.x, pb.x) > area.right() + width ||
            std::max(pa.y, pb.y) < area.y - width || std::min(pa.y, pb.y) > area.bottom() + width)
          continue;
        band(out, pa, pb, width, road);
        // Round the joints a little, so that bends do not show notches.
        square(out, pb, width * 0.5f, road);
      }
    }
  }
  // Half a marker's side: 6 on a map 240 wide, so squares of 12. The minimum of 4 takes over below
  // a width of 160. A zone's own size plays no part.
  const float marker = std::max(4.0f, area.w * 0.025f);
  for (const SceneObject* object : sources.colliders) {
    if (object->removed() || !object->activeInHierarchy() || object == target) continue;
    const auto* zone = object->get<BoxCollider>();
    if (!zone || !zone->trigger || !zone->enabled) continue;
    const glm::vec2 p = frame(object->position());
    if (p.x < area.x - marker || p.x > area.right() + marker || p.y < area.y - marker ||
        p.y > area.bottom() + marker)
      continue;
    square(out, p, marker, toRgba8(zoneColour(object->tag())));
  }
  // The target: an arrow pointing up in the middle.
  const glm::vec2 c = frame.centre;
  const float s = std::max(6.0f, area.w * 0.04f);
  const Rgba8 arrow = toRgba8(look.arrow);
  // The arrow has a notch in its tail, so it is drawn as two halves sharing the line from the tip,
  // 1.6 s above the centre, to the notch, half an s below it.
  triangle(out, c + glm::vec2(0, -1.6f * s), c + glm::vec2(s, s), c + glm::vec2(0, 0.5f * s),
           arrow);
  triangle(out, c + glm::vec2(0, -1.6f * s), c + glm::vec2(0, 0.5f * s), c + glm::vec2(-s, s),
           arrow);
  return out;
}

} // namespace engine
