/*
 * Turns the road graphs of a scene into one list of world-space nodes and edges and finds ways
 * along them. gather fills the list through addRoad, and the queries then read it without changing
 * it. route first tries the straight line; if that leaves the road, it projects both ends onto
 * their nearest edges, has shortestWay join those edges, and thins out the resulting points.
 * Nearness is measured on the ground plane, but the lengths compared in shortestWay include
 * height.
 */
#include "engine/vehicles/RoadNetwork.h"

#include "engine/Scene.h"
#include "engine/physics/ObjectPose.h"
#include "engine/vehicles/RoadGraph.h"

#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace engine {

namespace {

glm::vec2 flat(Vec3 v) {
  return {v.x, v.z};
}

float flatDistance(Vec3 a, Vec3 b) {
  return glm::length(flat(a) - flat(b));
}

// Share of the way along a to b of the point nearest p, on the ground plane.
float along(Vec3 a, Vec3 b, Vec3 p) {
  const glm::vec2 ab = flat(b) - flat(a);
  const float length2 = glm::dot(ab, ab);
  // Ends closer than 0.1 mm would make the division below blow up, so such an edge counts as its
  // point a.
  if (length2 < 1e-8f) return 0.0f;
  // With a at (0, 0), b at (10, 0) and p at (4, 3) this is 40 / 100 = 0.4; the clamp keeps points
  // beyond an end on that end.
  return std::clamp(glm::dot(flat(p) - flat(a), ab) / length2, 0.0f, 1.0f);
}

// Sample spacing of the straight-line test, in metres.
constexpr float kSampleStep = 2.0f;

} // namespace

RoadNetwork RoadNetwork::gather(Scene& scene) {
  RoadNetwork network;
  for (const auto& object : scene.objects()) {
    if (object->removed() || !object->activeInHierarchy()) continue;
    const auto* graph = object->get<RoadGraph>();
    if (!graph) continue;
    // Scale applies to the node positions alone; the graph's width is passed on in metres as it
    // stands. The network holds copies, so moving the object later does not move its roads.
    const Vec3 scale = worldScale(*object);
    std::vector<Vec3> nodes;
    for (const Vec3& local : graph->nodes)
      nodes.push_back(object->position() + object->rotation() * (scale * local));
    network.addRoad(nodes, graph->edges, graph->width);
  }
  return network;
}

void RoadNetwork::addRoad(const std::vector<Vec3>& nodes,
                          const std::vector<std::pair<int, int>>& edges, float width) {
  // Indices in edges count from this road's own first node, so they are shifted past the nodes
  // already held: with 5 nodes present, edge (0, 1) is stored as (5, 6). Nodes of separate calls
  // are never merged, so two graphs do not connect even where their nodes coincide.
  const int base = static_cast<int>(nodes_.size());
  const int count = static_cast<int>(nodes.size());
  nodes_.insert(nodes_.end(), nodes.begin(), nodes.end());
  // Edges naming a node out of range or the same node twice are dropped, which lets the other
  // methods index nodes_ unchecked.
  for (const auto& [a, b] : edges)
    if (a >= 0 && a < count && b >= 0 && b < count && a != b)
      edges_.push_back({base + a, base + b, std::max(width, 0.5f) * 0.5f});
}

RoadNetwork::Nearest RoadNetwork::nearest(Vec3 point) const {
  Nearest best;
  best.distance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < edges_.size(); ++i) {
    const Vec3 a = nodes_[static_cast<std::size_t>(edges_[i].a)];
    const Vec3 b = nodes_[static_cast<std::size_t>(edges_[i].b)];
    const Vec3 on = glm::mix(a, b, along(a, b, point));
    const float d = flatDistance(on, point);
    // Strictly less, so of two equally near edges the one added first wins.
    if (d < best.distance) {
      const Vec3 along = Vec3(b.x - a.x, 0.0f, b.z - a.z);
      const float length = glm::length(along);
      best = {static_cast<int>(i), on, d, edges_[i].halfWidth,
              length > 1e-6f ? along / length : Vec3(0.0f, 0.0f, 1.0f)};
    }
  }
  return best;
}

bool RoadNetwork::onRoad(Vec3 point) const {
  // Asks each edge instead of nearest() alone: a point 3 m from a road of half width 2 and 5 m
  // from one of half width 6 is on the second, though the first is nearer.
  for (const Edge& e : edges_) {
    const Vec3 a = nodes_[static_cast<std::size_t>(e.a)];
    const Vec3 b = nodes_[static_cast<std::size_t>(e.b)];
    if (flatDistance(glm::mix(a, b, along(a, b, point)), point) <= e.halfWidth) return true;
  }
  return false;
}

bool RoadNetwork::straightKeepsToRoad(Vec3 from, Vec3 to) const {
  const float length = flatDistance(from, to);
  const int samples = static_cast<int>(std::ceil(length / kSampleStep));
  // Needs at least one edge, as the result of max_element is dereferenced; route checks empty()
  // before calling.
  const float widest =
      std::max_element(edges_.begin(), edges_.end(), [](const Edge& x, const Edge& y) {
        return x.halfWidth < y.halfWidth;
      })->halfWidth;
  for (int i = 0; i <= samples; ++i) {
    const float s = samples == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(samples);
    const float fromStart = s * length, fromEnd = (1.0f - s) * length;
    // Samples within the widest road's full width of either end are not tested. With 8 m roads
    // that is 8 m at each end, so a line of 16 m or less passes whatever lies under it.
    if (fromStart <= 2.0f * widest || fromEnd <= 2.0f * widest) continue;
    if (!onRoad(glm::mix(from, to, s))) return false;
  }
  return true;
}

// Dijkstra's search from both ends of the start edge at once. Returns node indices in driving
// order, or nothing when the end edge cannot be reached.
std::vector<int> RoadNetwork::shortestWay(const Nearest& start, const Nearest& end) const {
  const std::size_t n = nodes_.size();
  std::vector<std::vector<std::pair<int, float>>> next(n);
  for (const Edge& e : edges_) {
    const float length =
        distance(nodes_[static_cast<std::size_t>(e.a)], nodes_[static_cast<std::size_t>(e.b)]);
    next[static_cast<std::size_t>(e.a)].emplace_back(e.b, length);
    next[static_cast<std::size_t>(e.b)].emplace_back(e.a, length);
  }
  const float none = std::numeric_limits<float>::max();
  std::vector<float> cost(n, none);
  std::vector<int> previous(n, -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  const Edge& first = edges_[static_cast<std::size_t>(start.edge)];
  // Each end starts at its distance from the start point, so the search itself settles which way
  // to leave the edge.
  for (int node : {first.a, first.b}) {
    const float c = distance(start.point, nodes_[static_cast<std::size_t>(node)]);
    if (c < cost[static_cast<std::size_t>(node)]) {
      cost[static_cast<std::size_t>(node)] = c;
      open.emplace(c, node);
    }
  }
  while (!open.empty()) {
    const auto [c, node] = open.top();
    open.pop();
    // A node is queued again whenever its cost falls; the older, dearer entries are skipped here.
    if (c > cost[static_cast<std::size_t>(node)]) continue;
    for (const auto& [other, length] : next[static_cast<std::size_t>(node)])
      if (c + length < cost[static_cast<std::size_t>(other)]) {
        cost[static_cast<std::size_t>(other)] = c + length;
        previous[static_cast<std::size_t>(other)] = node;
        open.emplace(c + length, other);
      }
  }
  const Edge& last = edges_[static_cast<std::size_t>(end.edge)];
  int best = -1;
  float bestCost = none;
  // The last stretch decides too: ends costing 20 and 24 with 9 and 2 left to go make 29 and 26,
  // so the second is taken.
  for (int node : {last.a, last.b}) {
    if (cost[static_cast<std::size_t>(node)] == none) continue;
    const float c = cost[static_cast<std::size_t>(node)] +
                    distance(nodes_[static_cast<std::size_t>(node)], end.point);
    if (c < bestCost) {
      bestCost = c;
      best = node;
    }
  }
  std::vector<int> way;
  // Starting nodes have previous -1, which ends the walk back; an unreached end leaves best at -1
  // and the way empty.
  for (int node = best; node >= 0; node = previous[static_cast<std::size_t>(node)])
    way.push_back(node);
  std::reverse(way.begin(), way.end());
  return way;
}

std::vector<Vec3> RoadNetwork::route(Vec3 from, Vec3 to) const {
  if (empty() || straightKeepsToRoad(from, to)) return {to};
  const Nearest start = nearest(from);
  const Nearest end = nearest(to);
  std::vector<Vec3> points;
  const float startWidth = edges_[static_cast<std::size_t>(start.edge)].halfWidth;
  const float endWidth = edges_[static_cast<std::size_t>(end.edge)].halfWidth;
  // From beside the road, first onto it.
  if (start.distance > startWidth) points.push_back(start.point);
  // On a shared edge no node lies between the two points, so none is added.
  if (start.edge != end.edge) {
    const std::vector<int> way = shortestWay(start, end);
    // Roads that do not meet: the straight line is all there is.
    if (way.empty()) return {to};
    for (int node : way)
      points.push_back(nodes_[static_cast<std::size_t>(node)]);
  }
  if (end.distance > endWidth) points.push_back(end.point);
  points.push_back(to);
  // Way-points closer together than a metre are one (the last one stays).
  std::vector<Vec3> merged;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The first point is measured against from, so a way-point the vehicle already stands on is
    // dropped.
    const Vec3 previous = merged.empty() ? from : merged.back();
    if (flatDistance(points[i], previous) >= 1.0f)
      merged.push_back(points[i]);
    else if (i + 1 == points.size() && !merged.empty())
      merged.back() = points[i];
    else if (i + 1 == points.size())
      merged.push_back(points[i]);
  }
  return merged;
}

} // namespace engine
