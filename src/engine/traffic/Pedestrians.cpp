/*
 * Moves walkers round closed paths, over crossings and out of the way of the driven vehicle. setUp
 * gathers them from a scene as raw pointers, applyDensity hides or shows them, and step advances
 * each one. In step, the first case that applies ends a walker's turn: dodging the bus, returning
 * to the path, waiting at a kerb, walking. A walker's place is its leg, the distance along it and
 * an offset from the path. step also writes the crossing flag, from which crossingNear and near
 * answer.
 */
#include "engine/traffic/Pedestrians.h"

#include "engine/Scene.h"
#include "engine/physics/DrivenVehicle.h"

#include "platform/Animator.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kComeBackBeyond = 4.0f; // metres from the bus before it returns to its way
constexpr float kStepBackSpeed = 2.5f;  // m/s
// m/s at which the offset from the path shrinks again.
constexpr float kComeBackSpeed = 1.0f;
// Longest offset from the path, in metres.
constexpr float kFurthestBack = 4.0f;
// Below this speed the bus counts as standing for a walker on a crossing.
constexpr float kStandingSpeed = 0.5f; // m/s
constexpr float kLightReach = 4.0f; // metres beyond half the crossing a light's stop still counts
constexpr float kWatchFor = 60.0f;  // metres up the road a walker looks for what comes
constexpr float kKerbMargin = 4.0f; // what a driver should stop short of the crossing by

// Drops the height, so that distances and headings are measured on the ground.
Vec3 flat(Vec3 v) {
  return {v.x, 0.0f, v.z};
}

// Projects p onto the segment and clamps to its ends. For a at the origin, b at (2, 0, 0) and p at
// (3, 0, 4), t is 6/4, clamped to 1, and the distance to b is about 4.12. When a and b coincide, t
// stays 0, which avoids a division by zero.
float segmentDistance(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = flat(b - a);
  const float n = glm::dot(ab, ab);
  const float t = n > 0.0f ? std::clamp(glm::dot(flat(p - a), ab) / n, 0.0f, 1.0f) : 0.0f;
  return glm::length(flat(p - (a + ab * t)));
}

// Half the bus's width and length, from its box.
glm::vec2 halfSizeOf(const SceneObject& o) {
  if (const auto* box = o.get<BoxCollider>())
    return {0.5f * box->size.x * o.localScale().x, 0.5f * box->size.z * o.localScale().z};
  // Without a box the bus is taken to be 2.6 m wide and 12 m long.
  return {1.3f, 6.0f};
}
} // namespace

void Pedestrians::clear() {
  walkers_.clear();
  scene_ = nullptr;
}

// Rebuilds the list from the scene. For the same scene it first notes which walkers applyDensity
// had hidden; without that they would look switched off by something else and would not be shown
// again.
void Pedestrians::setUp(Scene& scene, std::uint32_t seed) {
  std::vector<SceneObject*> heldBack;
  if (scene_ == &scene)
    for (const Walker& w : walkers_)
      if (w.heldBack) heldBack.push_back(w.object);
  walkers_.clear();
  scene_ = &scene;
  std::vector<std::pair<SceneObject*, const TrafficStop*>> lights;
  for (const auto& object : scene.objects())
    if (const auto* stop = object->get<TrafficStop>();
        stop && !object->removed() && !stop->go.empty())
      lights.emplace_back(object.get(), stop);
  for (const auto& object : scene.objects()) {
    auto* pedestrian = object->get<Pedestrian>();
    if (!pedestrian || object->removed()) continue;
    Walker w;
    w.object = object.get();
    w.pedestrian = pedestrian;
    w.animator = object->get<Animator>();
    w.heldBack = std::find(heldBack.begin(), heldBack.end(), object.get()) != heldBack.end();
    // Gives each walker its own random sequence, fixed by the seed and its place in the list, so
    // the pauses can be repeated.
    w.draw.seed(seed * 104729u + static_cast<std::uint32_t>(walkers_.size()) + 1u);
    const auto& path = pedestrian->path;
    for (int leg : pedestrian->crossings) {
      SceneObject* lamp = nullptr;
      if (leg >= 0 && static_cast<std::size_t>(leg) < path.size() && path.size() >= 2) {
        const Vec3 a = legStart(w, leg);
        const Vec3 b = legEnd(w, leg);
        // A crossing 8 m long accepts a light within 4 + 4 = 8 m of its middle. With several in
        // reach, the last in scene order decides.
        const float reach = 0.5f * glm::length(flat(b - a)) + kLightReach;
        for (const auto& [stop, parts] : lights)
          if (glm::length(flat(stop->position() - 0.5f * (a + b))) < reach)
            lamp = scene.find(parts->go);
      }
      // Pushed even when null, so that lamps stays parallel to crossings and one index serves
      // both.
      w.lamps.push_back(lamp);
    }
    // It starts where the scene stands it, on the nearest leg of its way.
    float best = 1e30f;
    for (int leg = 0; path.size() >= 2 && leg < static_cast<int>(path.size()); ++leg) {
      const Vec3 a = legStart(w, leg);
      const Vec3 ab = flat(legEnd(w, leg) - a);
      const float length = glm::length(ab);
      // A leg of almost no length has no direction and would divide by zero below.
      if (length < 1e-3f) continue;
      const float along =
          std::clamp(glm::dot(flat(object->position() - a), ab) / length, 0.0f, length);
      const float off = glm::length(flat(object->position() - a) - ab * (along / length));
      if (off < best) {
        best = off;
        w.leg = leg;
        w.along = along;
      }
    }
    // Only a walker standing right at the start of a crossing waits; one placed further along it
    // simply walks on.
    w.atKerb = crossingIndex(w, w.leg) >= 0 && w.along < 1e-3f;
    walkers_.push_back(std::move(w));
  }
}

// Normal lets everyone walk, Light every other walker (0 and 2 out of four), any other density
// nobody. Only walkers hidden here are shown again, so an object switched off elsewhere stays off.
void Pedestrians::applyDensity(TrafficDensity density) {
  for (std::size_t i = 0; i < walkers_.size(); ++i) {
    const bool walks =
        density == TrafficDensity::Normal || (density == TrafficDensity::Light && i % 2 == 0);
    Walker& w = walkers_[i];
    if (!walks && !w.heldBack && w.object->activeSelf()) {
      w.heldBack = true;
      w.object->setActive(false);
    } else if (walks && w.heldBack) {
      w.heldBack = false;
      w.object->setActive(true);
    }
  }
}

// The index also fits lamps; -1 means the leg crosses no road.
int Pedestrians::crossingIndex(const Walker& w, int leg) const {
  const auto& crossings = w.pedestrian->crossings;
  const auto it = std::find(crossings.begin(), crossings.end(), leg);
  return it == crossings.end() ? -1 : static_cast<int>(it - crossings.begin());
}

Vec3 Pedestrians::legStart(const Walker& w, int leg) const {
  return w.pedestrian->path[static_cast<std::size_t>(leg)];
}

// The remainder closes the loop: with four points, leg 3 ends at point 0.
Vec3 Pedestrians::legEnd(const Walker& w, int leg) const {
  const auto& path = w.pedestrian->path;
  return path[(static_cast<std::size_t>(leg) + 1) % path.size()];
}

// The lamp can only forbid. When it is off, or there is none, the traffic and the bus, which may
// be null, are still checked.
bool Pedestrians::clearToCross(const Walker& w, int crossing, const std::vector<RoadUser>& traffic,
                               const RoadUser* bus) const {
  if (SceneObject* lamp = w.lamps[static_cast<std::size_t>(crossing)])
    if (lamp->activeInHierarchy()) return false; // green for the traffic
  const int leg = w.pedestrian->crossings[static_cast<std::size_t>(crossing)];
  const Vec3 a = legStart(w, leg);
  const Vec3 b = legEnd(w, leg);
  const Vec3 middle = 0.5f * (a + b);
  const float half = 0.5f * glm::length(flat(b - a));
  // Whatever comes up the road must be able to stop short of the crossing without braking hard,
  // and nothing may stand on it.
  auto mustWaitFor = [&](const RoadUser& u) {
    const Vec3 to = flat(middle - u.position);
    if (glm::length(to) > kWatchFor) return false;
    // Splits the way to the crossing into a part along the user's heading and a part beside it,
    // which needs a heading of length one.
    const float ahead = glm::dot(to, u.heading);
    const float across = glm::length(to - u.heading * ahead);
    // Its line passes the crossing by more than a metre.
    if (across > half + 1.0f) return false;
    const float room = ahead - u.halfLength - kKerbMargin;
    // Must come before the test of room, which is negative for a vehicle that has passed as well.
    if (ahead < -u.halfLength - 1.0f) return false; // gone by
    if (room <= 0.0f) return true;                  // on it, or as good as
    // Speed squared over twice the braking is the stopping distance; multiplied out, it needs no
    // division. At 10 m/s and a braking of 2 m/s², that would be 25 m.
    return u.speed * u.speed > 2.0f * kComfortBraking * room;
  };
  for (const RoadUser& u : traffic)
    if (mustWaitFor(u)) return false;
  return !(bus && mustWaitFor(*bus));
}

// Starts the next leg at its beginning, dropping any distance walked past the end. A pause is
// drawn only where the new leg is a crossing.
void Pedestrians::arrive(Walker& w) {
  const auto count = static_cast<int>(w.pedestrian->path.size());
  w.leg = (w.leg + 1) % count;
  w.along = 0.0f;
  w.atKerb = crossingIndex(w, w.leg) >= 0;
  if (w.atKerb) w.pause = std::uniform_real_distribution<float>(0.5f, 2.5f)(w.draw);
}

void Pedestrians::show(Walker& w, Vec3 at, Vec3 facing, bool moving) {
  w.object->setPosition(at);
  facing = flat(facing);
  // Too short a direction gives no angle, so the old rotation stays. Zero is towards +z: a facing
  // of (1, 0, 0) turns by 90 degrees.
  if (glm::length(facing) > 1e-4f)
    w.object->setRotation(glm::angleAxis(std::atan2(facing.x, facing.z), Vec3(0.0f, 1.0f, 0.0f)));
  // Sets the animator's flags only on a change, which is why w.moving is updated afterwards.
  if (w.animator && moving != w.moving) {
    w.animator->setBool("walk", moving);
    w.animator->setBool("idle", !moving);
  }
  w.moving = moving;
}

void Pedestrians::step(Scene& scene, float dt, const std::vector<RoadUser>& traffic) {
  SceneObject* player = drivenVehicle(scene);
  RoadUser bus;
  glm::vec2 busHalf{0.0f};
  if (player) {
    busHalf = halfSizeOf(*player);
    bus.position = player->position();
    bus.heading = flat(player->rotation() * Vec3(0.0f, 0.0f, 1.0f));
    if (glm::length(bus.heading) > 1e-4f) bus.heading = glm::normalize(bus.heading);
    const auto* body = player->get<RigidBody>();
    // Speed along the heading only; a bus rolling backwards counts as standing.
    bus.speed = body ? std::max(0.0f, glm::dot(flat(body->velocity()), bus.heading)) : 0.0f;
    bus.halfLength = busHalf.y;
  }
  const Quat busTurnBack = player ? glm::inverse(player->rotation()) : Quat(1, 0, 0, 0);
  for (Walker& w : walkers_) {
    Pedestrian& p = *w.pedestrian;
    // Skipped walkers keep their leg and distance, and go on from there once active again.
    if (p.path.size() < 2 || w.object->removed() || !w.object->activeInHierarchy()) continue;
    const Vec3 a = legStart(w, w.leg);
    const Vec3 ab = legEnd(w, w.leg) - a;
    const float length = glm::length(flat(ab));
    const Vec3 direction = length > 1e-3f ? flat(ab) / length : Vec3(0.0f, 0.0f, 1.0f);
    // length is measured on the ground but ab keeps its height, so the walker follows the slope
    // between the points.
    const Vec3 onWay = a + ab * (length > 1e-3f ? w.along / length : 0.0f);

    // The bus within a few metres: away from its nearest side, whatever else it was doing.
    if (player) {
      const Vec3 here = onWay + w.offset;
      // In the bus's own frame its box lies along the axes, so clamping gives the nearest point of
      // it. With half sizes 1.3 and 6, a walker at (3, 0, 2) has (1.3, 0, 2) nearest and is 1.7 m
      // away.
      const Vec3 local = busTurnBack * flat(here - bus.position);
      const Vec3 nearest(std::clamp(local.x, -busHalf.x, busHalf.x), 0.0f,
                         std::clamp(local.z, -busHalf.y, busHalf.y));
      Vec3 away = flat(player->rotation() * (local - nearest));
      float distance = glm::length(away);
      if (distance < 1e-3f) {
        // Under its nose already: out to the nearer side.
        away = flat(player->rotation() * Vec3(local.x < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f));
        distance = 0.0f;
      }
      // On a crossing, a bus standing for the walker is passed in front of: stepping back
      // from it there would keep them both waiting.
      const bool standsForIt = p.crossing && bus.speed < kStandingSpeed;
      // The crossing flag is left as it is here, so a walker who dodges on the road still counts
      // as crossing.
      if (distance < kStepBackWithin && !standsForIt) {
        const Vec3 unit = glm::normalize(away);
        w.offset += unit * kStepBackSpeed * dt;
        if (glm::length(w.offset) > kFurthestBack)
          w.offset = glm::normalize(w.offset) * kFurthestBack;
        p.steppedBack = glm::length(w.offset);
        show(w, onWay + w.offset, unit, true);
        continue;
      }
      // Too near to return, though no longer near enough to step back: it stands still instead of
      // swinging between the two.
      if (distance < kComeBackBeyond && glm::length(w.offset) > 0.0f && !standsForIt) {
        show(w, onWay + w.offset, -bus.heading, false); // watching it go by
        continue;
      }
    }
    if (glm::length(w.offset) > 0.0f) {
      const float back = glm::length(w.offset);
      const float shrink = std::min(back, kComeBackSpeed * dt);
      const Vec3 towards = -w.offset / back;
      w.offset += towards * shrink;
      // Clears the remainder, since the tests above treat any offset over zero as being off the
      // path.
      if (back - shrink < 1e-3f) w.offset = Vec3(0.0f);
      p.steppedBack = glm::length(w.offset);
      show(w, onWay + w.offset, towards, true);
      continue;
    }

    const int crossing = crossingIndex(w, w.leg);
    if (w.atKerb) {
      w.pause -= dt;
      p.crossing = false;
      // Once the pause has run out, the road is checked again on each step until it is clear.
      if (w.pause > 0.0f || !clearToCross(w, crossing, traffic, player ? &bus : nullptr)) {
        show(w, onWay, direction, false);
        continue;
      }
      w.atKerb = false;
    }
    p.crossing = crossing >= 0;
    w.along += p.walkSpeed * dt;
    if (w.along >= length) {
      // If the next leg is a crossing too, arrive has put the walker at its kerb, so the flag is
      // cleared in either case.
      arrive(w);
      p.crossing = false;
    }
    // Read afresh, because arrive may have moved the walker to another leg.
    const Vec3 from = legStart(w, w.leg);
    const Vec3 to = legEnd(w, w.leg) - from;
    const float legLength = glm::length(flat(to));
    const Vec3 at = from + to * (legLength > 1e-3f ? std::min(w.along / legLength, 1.0f) : 0.0f);
    show(w, at, w.atKerb ? flat(to) : direction, !w.atKerb);
  }
}

// Measures to the whole crossing leg, not to the walker, so a point near its far end counts as
// well.
bool Pedestrians::crossingNear(Vec3 point, float radius) const {
  for (const Walker& w : walkers_)
    if (w.pedestrian->crossing && w.object->activeInHierarchy() &&
        segmentDistance(point, legStart(w, w.leg), legEnd(w, w.leg)) < radius)
      return true;
  return false;
}

// Measures to the walker itself, unlike crossingNear, and appends to out without clearing it. A
// walker standing still is given a speed of zero.
void Pedestrians::near(Vec3 point, float radius, std::vector<RoadUser>& out) const {
  for (const Walker& w : walkers_) {
    if (!w.pedestrian->crossing || !w.object->activeInHierarchy()) continue;
    const Vec3 at = w.object->position();
    if (glm::length(flat(at - point)) > radius) continue;
    Vec3 heading = flat(legEnd(w, w.leg) - legStart(w, w.leg));
    if (glm::length(heading) > 1e-4f) heading = glm::normalize(heading);
    out.push_back({at, heading, w.moving ? w.pedestrian->walkSpeed : 0.0f, 0.4f});
  }
}

} // namespace engine
