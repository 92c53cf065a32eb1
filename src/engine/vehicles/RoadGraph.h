#pragma once
// The roads of a level as way-points joined by straight edges, for the autopilot of scenario
// scripts: it keeps to the edges where a straight line would leave the road. Node positions are
// in the carrying object's frame; an inactive object's graph does not count. Engine-only.

#include "platform/Component.h"
#include "platform/Math.h"

#include <utility>
#include <vector>

namespace engine {

class RoadGraph final : public Component {
public:
  std::vector<Vec3> nodes;
  // Pairs of node indices; an edge is driven both ways.
  std::vector<std::pair<int, int>> edges;
  // Width of every road, in metres.
  float width = 8.0f;
};

} // namespace engine
