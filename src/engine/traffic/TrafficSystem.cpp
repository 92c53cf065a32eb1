#include "engine/traffic/TrafficSystem.h"

#include "engine/Scene.h"
#include "engine/physics/DrivenVehicle.h"
#include "engine/vehicles/RoadGraph.h"

#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
constexpr float kLaneReach = 2.0f;  // how far off a lane's line something still blocks it
constexpr float kStopReach = 3.0f;  // how far off a lane's line a stop line still applies
constexpr float kLookAhead = 80.0f; // metres a driver looks along its way
constexpr float kJunctionRadius = 7.0f;
constexpr float kIndicateBefore = 30.0f;
constexpr float kTurnAngle = 0.5f; // radians: anything sharper is a turn, indicated
constexpr float kHornAfter = 8.0f; // seconds stood behind the player
constexpr float kStandingSpeed = 0.5f;
constexpr float kLeaveAfter = 30.0f; // seconds stood behind the player, out of view

Vec3 flat(Vec3 v) {
  return {v.x, 0.0f, v.z};
}

// How far the player's vehicle reaches back from its origin, from its box: an articulated
// bus's box is centred well behind its front axle, its trailer 12 m behind.
float tailOf(const SceneObject& o) {
  if (const auto* box = o.get<BoxCollider>())
    return (0.5f * box->size.z - box->center.z) * o.localScale().z;
  return 3.0f;
}
// The car's horn: the sound of its child "Horn", where its scene data gives it one.
void soundHorn(SceneObject& car) {
  for (SceneObject* child : car.children())
    if (child->name() == "Horn")
      if (auto* horn = child->get<Sound>()) horn->play();
}
} // namespace

void TrafficSystem::setDensity(TrafficDensity density) {
  density_ = density;
  if (scene_) applyDensity();
}

void TrafficSystem::sceneUnloading(Scene& scene) {
  if (&scene == scene_) {
    scene_ = nullptr;
    drivers_.clear();
    stops_.clear();
    roads_.clear();
    missingParts_.clear();
    lanes_ = {};
    pedestrians_.clear();
  }
  next_.sceneUnloading(scene);
}

void TrafficSystem::setUp(Scene& scene) {
  lanes_ = TrafficLanes::gather(scene);
  // What the density left out stays its own to let back.
  std::vector<SceneObject*> heldBack;
  if (scene_ == &scene)
    for (const Driver& d : drivers_)
      if (d.heldBack) heldBack.push_back(d.object);
  drivers_.clear();
  stops_.clear();
  roads_.clear();
  int seed = 1;
  sceneDensity_ = TrafficDensity::Normal;
  for (const auto& object : scene.objects()) {
    if (object->removed()) continue;
    if (const auto* traffic = object->get<Traffic>()) {
      seed = traffic->seed;
      sceneDensity_ = traffic->density;
    }
  }
  for (const auto& object : scene.objects()) {
    if (object->removed()) continue;
    if (auto* vehicle = object->get<TrafficVehicle>()) {
      Driver d;
      d.object = object.get();
      d.vehicle = vehicle;
      d.heldBack = std::find(heldBack.begin(), heldBack.end(), object.get()) != heldBack.end();
      d.looks = TrafficLooks(*object, *vehicle, missingParts_);
      d.draw.seed(static_cast<std::uint32_t>(seed) * 7919u +
                  static_cast<std::uint32_t>(drivers_.size()) + 1u);
      const Vec3 heading = object->rotation() * Vec3(0.0f, 0.0f, 1.0f);
      auto [lane, along] = lanes_.nearestLane(object->position(), heading);
      d.lane = lane;
      d.along = along;
      d.height = object->position().y - (lane >= 0 ? lanes_.pointOn(lane, along).y : 0.0f);
      if (lane >= 0) d.next = pickNext(d);
      drivers_.push_back(std::move(d));
    }
    if (object->get<RoadGraph>()) roads_.emplace_back(object.get(), object->activeInHierarchy());
    if (auto* stop = object->get<TrafficStop>()) {
      Stop s{object.get(), stop, nullptr};
      if (!stop->go.empty()) {
        s.lamp = scene.find(stop->go);
        // A stop whose lamp is missing from the scene data stops nobody.
        if (!s.lamp)
          std::fprintf(stderr, "traffic: %s: no lamp %s\n", object->path().c_str(),
                       stop->go.c_str());
      }
      stops_.push_back(s);
    }
  }
  pedestrians_.setUp(scene, static_cast<std::uint32_t>(seed));
  scene_ = &scene;
  applyDensity();
}

void TrafficSystem::near(Vec3 point, float radius, std::vector<RoadUser>& out) const {
  for (const Driver& d : drivers_) {
    if (d.lane < 0 || d.object->removed() || !d.object->activeInHierarchy()) continue;
    const Vec3 at = d.object->position();
    if (glm::length(flat(at - point)) > radius) continue;
    out.push_back({at, lanes_.lane(d.lane).direction, d.vehicle->speed, 0.5f * d.vehicle->length});
  }
  pedestrians_.near(point, radius, out);
}

bool TrafficSystem::roadsChanged() const {
  for (const auto& [object, active] : roads_)
    if (object->removed() || object->activeInHierarchy() != active) return true;
  return false;
}

void TrafficSystem::applyDensity() {
  const TrafficDensity density = std::min(density_, sceneDensity_);
  for (std::size_t i = 0; i < drivers_.size(); ++i) {
    const bool runs =
        density == TrafficDensity::Normal || (density == TrafficDensity::Light && i % 2 == 0);
    Driver& d = drivers_[i];
    if (!runs && !d.heldBack && d.object->activeSelf()) {
      d.heldBack = true;
      d.object->setActive(false);
    } else if (runs && d.heldBack) {
      d.heldBack = false;
      d.object->setActive(true);
    }
  }
  pedestrians_.applyDensity(density);
}

int TrafficSystem::pickNext(Driver& d) {
  const auto& next = lanes_.lane(d.lane).next;
  if (next.empty()) return -1;
  std::uniform_int_distribution<std::size_t> pick(0, next.size() - 1);
  return next[pick(d.draw)];
}

float TrafficSystem::aheadOnPath(const Driver& d, Vec3 point, float reach) const {
  float before = -d.along;
  for (int lane : {d.lane, d.next}) {
    if (lane < 0) break;
    const auto& l = lanes_.lane(lane);
    const Vec3 rel = flat(point - l.from);
    const float along = glm::dot(rel, l.direction);
    const float off = glm::length(rel - l.direction * along);
    const float from = lane == d.lane ? d.along : 0.0f;
    if (along >= from && along <= l.length && off <= reach) return before + along;
    before += l.length;
  }
  return -1.0f;
}

TrafficSystem::Ahead TrafficSystem::lookAhead(const Driver& d, Scene& scene) const {
  Ahead ahead;
  const Vec3 forward = lanes_.lane(d.lane).direction;
  const float half = 0.5f * d.vehicle->length;
  auto consider = [&](float gap, float speed, bool player) {
    if (gap < ahead.gap) ahead = {gap, speed, player};
  };
  for (const Driver& other : drivers_) {
    if (&other == &d || other.lane < 0 || !other.object->activeInHierarchy()) continue;
    const float at = aheadOnPath(d, other.object->position(), kLaneReach);
    if (at < 0.0f || at > kLookAhead) continue;
    consider(at - half - 0.5f * other.vehicle->length, other.vehicle->speed, false);
  }
  if (SceneObject* player = drivenVehicle(scene)) {
    const float at = aheadOnPath(d, player->position(), kLaneReach + 0.5f);
    // Only a bus going its way leads it: one coming the other way, cutting a bend, is passed
    // (waiting for it would wait for ever, for it waits on nobody).
    const Vec3 heading = flat(player->rotation() * Vec3(0.0f, 0.0f, 1.0f));
    if (at >= 0.0f && at <= kLookAhead && glm::dot(heading, forward) > 0.0f) {
      const auto* body = player->get<RigidBody>();
      const float speed = body ? std::max(0.0f, glm::dot(flat(body->velocity()), forward)) : 0.0f;
      // Alongside already (the bus's tail beside this car, at a bend): it drives out from
      // beside it rather than stand there, pinned, while the bus pushes on.
      const float gap = at - half - tailOf(*player);
      if (gap > -1.0f) consider(gap, speed, true);
    }
  }
  const float speed = d.vehicle->speed;
  for (const Stop& s : stops_) {
    if (!s.object->activeInHierarchy()) continue;
    bool red = false;
    if (s.lamp) red = !s.lamp->activeInHierarchy();
    if (s.stop->whileOccupied) {
      // Anything moving on the crossing other than this driver: the player, other traffic.
      if (!s.stop->playerOnly)
        for (const Driver& other : drivers_)
          if (&other != &d && other.object->activeInHierarchy() &&
              glm::length(flat(other.object->position() - s.object->position())) < s.stop->radius)
            red = true;
      if (SceneObject* player = drivenVehicle(scene))
        if (glm::length(flat(player->position() - s.object->position())) < s.stop->radius)
          red = true;
    }
    if (s.stop->forWalkers && pedestrians_.crossingNear(s.object->position(), s.stop->radius))
      red = true;
    if (!red) continue;
    const float at = aheadOnPath(d, s.object->position(), kStopReach);
    // Too close to stop in time: it goes on through.
    const float gap = at - half;
    if (at < 0.0f || !driving_.canStopWithin(speed, gap)) continue;
    consider(gap, 0.0f, false);
  }
  // Giving way: at a junction, while another vehicle is in it, a driver not yet in it waits
  // short of it.
  const auto& lane = lanes_.lane(d.lane);
  if (lanes_.roadsAt(lane.toNode) >= 3) {
    const Vec3 centre = lanes_.node(lane.toNode);
    const float toJunction = lane.length - d.along - kJunctionRadius;
    const bool inside = glm::length(flat(d.object->position() - centre)) < kJunctionRadius;
    if (!inside && toJunction > 0.0f && toJunction < 25.0f) {
      bool busy = false;
      for (const Driver& other : drivers_)
        if (&other != &d && other.object->activeInHierarchy() &&
            glm::length(flat(other.object->position() - centre)) < kJunctionRadius)
          busy = true;
      if (SceneObject* player = drivenVehicle(scene))
        if (glm::length(flat(player->position() - centre)) < kJunctionRadius) busy = true;
      if (busy && driving_.canStopWithin(speed, toJunction - half))
        consider(toJunction - half, 0.0f, false);
    }
  }
  return ahead;
}

void TrafficSystem::drive(Driver& d, Scene& scene, float dt) {
  TrafficVehicle& v = *d.vehicle;
  const Ahead ahead = lookAhead(d, scene);
  const float a = driving_.acceleration(v.speed, v.roadSpeed, ahead.gap, v.speed - ahead.speed);
  v.speed = std::max(0.0f, v.speed + a * dt);
  d.along += v.speed * dt;
  while (d.along > lanes_.lane(d.lane).length && d.next >= 0) {
    d.along -= lanes_.lane(d.lane).length;
    d.lane = d.next;
    d.next = pickNext(d);
  }
  d.along = std::min(d.along, lanes_.lane(d.lane).length);

  v.indicator = Indicator::Off;
  if (d.next >= 0 && lanes_.lane(d.lane).length - d.along < kIndicateBefore) {
    const float turn = lanes_.turn(d.lane, d.next);
    if (turn > kTurnAngle) v.indicator = Indicator::Left;
    if (turn < -kTurnAngle) v.indicator = Indicator::Right;
  }

  if (ahead.player && v.speed < kStandingSpeed) {
    const int hornsBefore = static_cast<int>((v.blockedSeconds) / kHornAfter);
    v.blockedSeconds += dt;
    if (static_cast<int>(v.blockedSeconds / kHornAfter) > hornsBefore) {
      ++v.hornsSounded;
      soundHorn(*d.object);
    }
    if (v.blockedSeconds >= kLeaveAfter && !inView(scene, d.object->position())) {
      d.object->setActive(false);
      return;
    }
  } else {
    v.blockedSeconds = 0.0f;
  }
  place(d);
  d.looks.show(v, dt);
}

bool TrafficSystem::inView(Scene& scene, Vec3 point) const {
  const SceneObject* camera = nullptr;
  int depth = 0;
  for (const auto& object : scene.objects()) {
    if (object->removed() || !object->activeInHierarchy()) continue;
    if (const auto* c = object->get<Camera>(); c && (!camera || c->depth > depth)) {
      camera = object.get();
      depth = c->depth;
    }
  }
  if (!camera) return false;
  const Vec3 to = point - camera->position();
  const float along = glm::dot(to, camera->rotation() * Vec3(0.0f, 0.0f, 1.0f));
  // Behind the camera, or beyond the fog, with a car's length to spare.
  return along > -5.0f && glm::length(to) < 400.0f;
}

void TrafficSystem::place(Driver& d) const {
  const auto& lane = lanes_.lane(d.lane);
  Vec3 at = lanes_.pointOn(d.lane, d.along);
  at.y += d.height;
  d.object->setPosition(at);
  const float yaw = std::atan2(lane.direction.x, lane.direction.z);
  d.object->setRotation(glm::angleAxis(yaw, Vec3(0.0f, 1.0f, 0.0f)));
}

void TrafficSystem::step(Scene& scene, double fixedStep) {
  // The traffic starts again from where it stands on the roads that are now there.
  if (&scene != scene_ || roadsChanged()) setUp(scene);
  const float dt = static_cast<float>(fixedStep);
  running_.clear();
  for (const Driver& d : drivers_)
    if (d.lane >= 0 && !d.object->removed() && d.object->activeInHierarchy())
      running_.push_back({d.object->position(), lanes_.lane(d.lane).direction, d.vehicle->speed,
                          0.5f * d.vehicle->length});
  pedestrians_.step(scene, dt, running_);
  for (Driver& d : drivers_)
    if (d.lane >= 0 && !d.object->removed() && d.object->activeInHierarchy()) drive(d, scene, dt);
  next_.step(scene, fixedStep);
}

} // namespace engine
