/*
 * Turns road graphs into one-way lanes and answers where a point lies along them and how sharply
 * one lane turns into the next. Each road's nodes and lanes are appended and then linked again, so
 * indices already handed out keep their meaning as roads are added. Lengths and directions are
 * measured on the ground plane, while the end points keep their heights.
 */
#include "engine/traffic/TrafficLanes.h"

#include "engine/Scene.h"
#include "engine/vehicles/RoadGraph.h"

#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Nodes are moved to world space by the object's position and rotation only. The lanes are a
// snapshot: a road object that is moved, shown or hidden later needs a new gather.
TrafficLanes TrafficLanes::gather(Scene& scene) {
  TrafficLanes lanes;
  for (const auto& object : scene.objects()) {
    if (object->removed() || !object->activeInHierarchy()) continue;
    const auto* graph = object->get<RoadGraph>();
    if (!graph) continue;
    std::vector<Vec3> world;
    world.reserve(graph->nodes.size());
    const Vec3 origin = object->position();
    const Quat turn = object->rotation();
    for (Vec3 n : graph->nodes)
      world.push_back(origin + turn * n);
    lanes.addRoad(world, graph->edges, graph->width);
  }
  return lanes;
}

void TrafficLanes::addRoad(const std::vector<Vec3>& nodes,
                           const std::vector<std::pair<int, int>>& edges, float width) {
  // Edges number their nodes from 0 within their own road, so `base` shifts them into the shared
  // list: after a road of 4 nodes, the next one's node 1 is 5. Nodes of different roads are never
  // merged, even at the same spot, so no lane leads from one road into another.
  const int base = static_cast<int>(nodes_.size());
  nodes_.insert(nodes_.end(), nodes.begin(), nodes.end());
  degree_.resize(nodes_.size(), 0);
  const int count = static_cast<int>(nodes.size());
  for (auto [a, b] : edges) {
    // A broken edge of scene data is left out, not followed.
    if (a < 0 || b < 0 || a >= count || b >= count || a == b) continue;
    ++degree_[static_cast<std::size_t>(base + a)];
    ++degree_[static_cast<std::size_t>(base + b)];
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
      Vec3 along = nodes[static_cast<std::size_t>(to)] - nodes[static_cast<std::size_t>(from)];
      along.y = 0.0f;
      const float length = glm::length(along);
      // Keeps the division below, and the one in `pointOn`, away from zero.
      if (length < 0.01f) continue;
      Lane lane;
      lane.direction = along / length;
      // Heading +z gives a right of -x. With a width of 8 m the lane lies 2 m that way, in the
      // middle of its half.
      const Vec3 right(-lane.direction.z, 0.0f, lane.direction.x);
      const Vec3 offset = right * (width * 0.25f);
      lane.from = nodes[static_cast<std::size_t>(from)] + offset;
      lane.to = nodes[static_cast<std::size_t>(to)] + offset;
      lane.length = length;
      lane.fromNode = base + from;
      lane.toNode = base + to;
      lanes_.push_back(lane);
    }
  }
  link();
}

void TrafficLanes::link() {
  // Runs over all lanes after each added road, so the old links must be cleared or they would be
  // listed twice.
  for (Lane& lane : lanes_) {
    lane.next.clear();
    int back = -1;
    for (int i = 0; i < static_cast<int>(lanes_.size()); ++i) {
      const Lane& other = lanes_[static_cast<std::size_t>(i)];
      if (other.fromNode != lane.toNode) continue;
      if (other.toNode == lane.fromNode)
        back = i;
      else
        lane.next.push_back(i);
    }
    if (lane.next.empty() && back >= 0) lane.next.push_back(back);
  }
}

// A dot product of 0.5 is the cosine of 60 degrees. A heading with no ground-plane part admits
// every lane, and the first lane wins a tie.
std::pair<int, float> TrafficLanes::nearestLane(Vec3 point, Vec3 heading) const {
  heading.y = 0.0f;
  const float headingLength = glm::length(heading);
  int best = -1;
  float bestAlong = 0.0f;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(lanes_.size()); ++i) {
    const Lane& lane = lanes_[static_cast<std::size_t>(i)];
    if (headingLength > 0.0f && glm::dot(lane.direction, heading / headingLength) < 0.5f) continue;
    Vec3 d = point - lane.from;
    d.y = 0.0f;
    const float along = std::clamp(glm::dot(d, lane.direction), 0.0f, lane.length);
    Vec3 off = d - lane.direction * along;
    const float distance = glm::length(off);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
      bestAlong = along;
    }
  }
  return {best, bestAlong};
}

Vec3 TrafficLanes::pointOn(int index, float along) const {
  const Lane& lane = this->lane(index);
  return lane.from + (lane.to - lane.from) * std::clamp(along / lane.length, 0.0f, 1.0f);
}

float TrafficLanes::turn(int from, int to) const {
  const Vec3 a = lane(from).direction;
  const Vec3 b = lane(to).direction;
  // A driver facing +z has +x on the left.
  const float cross = a.z * b.x - a.x * b.z;
  // From +z into +x the cross is 1 and the dot 0, giving about +1.57: a left turn.
  return std::atan2(cross, glm::dot(a, b));
}

} // namespace engine
