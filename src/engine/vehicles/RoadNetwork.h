#pragma once
// The roads of a scene as the autopilot sees them: the edges of every active RoadGraph in world
// space, and the way from one point to another that keeps to them where a straight line would
// leave the road. Distances to a road are measured on the ground plane (x and z).

#include "platform/Math.h"

#include <vector>

namespace engine {

class Scene;

class RoadNetwork {
public:
  struct Nearest {
    int edge = -1;
    Vec3 point{0.0f};
    float distance = 0.0f;
    float halfWidth = 0.0f;           // of that road
    Vec3 direction{0.0f, 0.0f, 1.0f}; // along it, unit, on the ground plane
  };

  static RoadNetwork gather(Scene& scene);
  void addRoad(const std::vector<Vec3>& nodes, const std::vector<std::pair<int, int>>& edges,
               float width);

  bool empty() const noexcept { return edges_.empty(); }
  // The nearest point on a road's centre line; edge -1 when there are no roads.
  Nearest nearest(Vec3 point) const;
  bool onRoad(Vec3 point) const;
  // Whether the straight line between the points keeps to the roads (its ends may lie beside
  // them, within a road's width).
  bool straightKeepsToRoad(Vec3 from, Vec3 to) const;
  // Way-points from `from` (not included) to `to` (the last): straight when that keeps to the
  // road, else onto the nearest road, the shortest way along the roads, and off again.
  std::vector<Vec3> route(Vec3 from, Vec3 to) const;

private:
  struct Edge {
    int a = 0;
    int b = 0;
    float halfWidth = 4.0f;
  };

  std::vector<int> shortestWay(const Nearest& start, const Nearest& end) const;

  std::vector<Vec3> nodes_;
  std::vector<Edge> edges_;
};

} // namespace engine
