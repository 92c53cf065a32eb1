#pragma once
// The walkers of the streets (PedestrianParts.h), stepped by the traffic system before its
// cars. A walker goes round its path at its pace; at a crossing's kerb it stands a moment (a
// pause drawn from the scene's Traffic seed), then steps out at a green light, or at a zebra
// once nothing coming would have to brake hard for it, the player's bus included. While it is
// on the crossing, or stepping onto it, the zebra's stop lines hold the traffic
// (`crossingNear`) and the autopilot sees it on the road (`near`). The bus coming within a few
// metres of a walker makes it step back, away from the bus, until the bus has gone; then it
// comes back to its way and walks on. The density leaves every other walker out at light and
// all at off, as it does the cars.

#include "engine/traffic/PedestrianParts.h"
#include "engine/traffic/TrafficParts.h"
#include "engine/vehicles/RoadUsers.h"

#include <cstdint>
#include <random>
#include <vector>

class Animator;
class SceneObject;

namespace engine {

class Scene;

class Pedestrians {
public:
  static constexpr float kStepBackWithin = 2.5f; // metres from the bus's side
  static constexpr float kComfortBraking = 3.0f; // m/s^2 a walker expects a driver to brake

  // Gathers the scene's walkers; those the density left out stay out.
  void setUp(Scene& scene, std::uint32_t seed);
  void clear();
  void applyDensity(TrafficDensity density);
  // `traffic`: the cars that run, where they are and how fast they come.
  void step(Scene& scene, float dt, const std::vector<RoadUser>& traffic);
  // Whether a walker is on, or stepping onto, a crossing passing within `radius` of the point.
  bool crossingNear(Vec3 point, float radius) const;
  // The walkers on a crossing within `radius` of the point, as road users.
  void near(Vec3 point, float radius, std::vector<RoadUser>& out) const;
  std::size_t size() const noexcept { return walkers_.size(); }

private:
  struct Walker {
    SceneObject* object = nullptr;
    Pedestrian* pedestrian = nullptr;
    Animator* animator = nullptr;
    std::vector<SceneObject*> lamps; // per crossing: the go lamp of its light, or none
    int leg = 0;
    float along = 0.0f;
    float pause = 0.0f;  // seconds still to stand at the kerb
    bool atKerb = false; // standing at a crossing's kerb, not yet stepped out
    bool moving = false; // what its animator shows
    bool heldBack = false;
    Vec3 offset{0.0f}; // stepped off its way, on the ground plane
    std::minstd_rand draw;
  };

  int crossingIndex(const Walker& w, int leg) const;
  Vec3 legStart(const Walker& w, int leg) const;
  Vec3 legEnd(const Walker& w, int leg) const;
  bool clearToCross(const Walker& w, int crossing, const std::vector<RoadUser>& traffic,
                    const RoadUser* bus) const;
  void arrive(Walker& w);
  void show(Walker& w, Vec3 at, Vec3 facing, bool moving);

  Scene* scene_ = nullptr;
  std::vector<Walker> walkers_;
};

} // namespace engine
