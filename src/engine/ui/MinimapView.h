#pragma once
// The corner map of a level, around its target (the driven vehicle) and turned with it so that
// it points up: the roads of the level's RoadGraphs as bands of their width, the trigger zones
// as markers coloured by their kind, and the target as an arrow in the middle. Triangles in
// screen pixels for the 2D batch (drawn with the plain white texture, clipped to the map).

#include "engine/render/DrawList2D.h"

#include <vector>

class Minimap;
class SceneObject;

namespace engine {

class Scene;

struct MinimapLook {
  // Metres from the map's left edge to its right.
  float metresAcross = 160.0f;
  glm::vec4 road{0.30f, 0.31f, 0.34f, 1.0f};
  glm::vec4 arrow{0.98f, 0.85f, 0.20f, 1.0f};
};

// The marker colour of a zone's tag: pick-ups green, drop-offs blue, fuel orange, finishes
// white, rule checkpoints yellow.
glm::vec4 zoneColour(const std::string& tag);

std::vector<Vertex2D> minimapTriangles(const Scene& scene, const Minimap& map, Rect area,
                                       const MinimapLook& look = {});

// What a map is drawn from, found among the scene's objects once (they are thousands) and
// kept while its structure stays the same (Scene::structureVersion): the objects with road
// graphs and those with box colliders (whether one is a zone is asked every frame).
struct MinimapSources {
  std::vector<const SceneObject*> roads;
  std::vector<const SceneObject*> colliders;
};
MinimapSources minimapSources(const Scene& scene);
std::vector<Vertex2D> minimapTriangles(const MinimapSources& sources, const Minimap& map, Rect area,
                                       const MinimapLook& look = {});

} // namespace engine
