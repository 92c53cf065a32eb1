#pragma once
// The lanes traffic drives: every road edge of the scene's road graphs both ways, each lane a
// quarter of the road's width to the right of its centre line (traffic keeps right), joined
// at the graph's nodes. A lane's next lanes are those that leave its end node, except the way
// back, which is taken only at a dead end.

#include "platform/Math.h"

#include <utility>
#include <vector>

namespace engine {

class Scene;

class TrafficLanes {
public:
  struct Lane {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f}; // unit, on the ground plane
    float length = 0.0f;
    int fromNode = 0;
    int toNode = 0;
    std::vector<int> next;
  };

  static TrafficLanes gather(Scene& scene);
  void addRoad(const std::vector<Vec3>& nodes, const std::vector<std::pair<int, int>>& edges,
               float width);

  bool empty() const noexcept { return lanes_.empty(); }
  const std::vector<Lane>& lanes() const noexcept { return lanes_; }
  const Lane& lane(int index) const { return lanes_[static_cast<std::size_t>(index)]; }
  // How many roads meet at the node: a junction has three or more.
  int roadsAt(int node) const { return degree_[static_cast<std::size_t>(node)]; }
  Vec3 node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
  // The lane nearest the point among those running within 60 degrees of the heading, and how
  // far along it the point lies; lane -1 when there is none.
  std::pair<int, float> nearestLane(Vec3 point, Vec3 heading) const;
  Vec3 pointOn(int lane, float along) const;
  // The turn from a lane into the next one: positive to the left, in radians.
  float turn(int from, int to) const;

private:
  void link();

  std::vector<Vec3> nodes_;
  std::vector<int> degree_;
  std::vector<Lane> lanes_;
};

} // namespace engine
