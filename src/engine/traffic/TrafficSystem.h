#pragma once
// Road traffic: every TrafficVehicle of the scene driven along the lanes of its road graphs
// (TrafficLanes.h) by the Intelligent Driver Model (CarFollowing.h). Each driver follows what
// is ahead in its lane, the player's vehicle as any other; stops at a red TrafficStop it can
// still stop for; gives way at a junction (three or more roads) while anything else is in it;
// picks its way at each node by a draw seeded from the scene's Traffic seed, indicating in the
// last 30 m before a turn (its lamps blinking, TrafficLooks.h); and sounds its horn (the Sound of
// its child "Horn") after 8 s stood behind the player, and again after each 8 s more. One stood
// there for 30 s leaves the road (its object inactive) once the camera does not see it.
//
// It steps the physics for the runtime: it moves the traffic's kinematic bodies, then hands
// the step on (to the vehicle package), so the bus meets the traffic where it now is.
// The density (the lower of the setting and the scene's Traffic) leaves the rest of the
// traffic inactive: light runs every other vehicle, off none.
//
// The streets' walkers (Pedestrians.h) step first, and a zebra's stop line (`forWalkers`)
// holds the cars while one is on it. To the vehicles layer (the autopilot) it is the road's
// other users: each car that runs, and each walker on a crossing.

#include "engine/Runtime.h"
#include "engine/traffic/CarFollowing.h"
#include "engine/traffic/Pedestrians.h"
#include "engine/traffic/TrafficLanes.h"
#include "engine/traffic/TrafficLooks.h"
#include "engine/traffic/TrafficParts.h"
#include "engine/vehicles/RoadUsers.h"

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

class SceneObject;

namespace engine {

class Scene;

class TrafficSystem final : public PhysicsStepper, public RoadUsers {
public:
  explicit TrafficSystem(PhysicsStepper& next) : next_(next) {}

  void step(Scene& scene, double fixedStep) override;
  void sceneUnloading(Scene& scene) override;
  void near(Vec3 point, float radius, std::vector<RoadUser>& out) const override;

  // Applies to the running scene at once: the traffic it leaves out goes, what it lets in again
  // comes back where it stood.
  void setDensity(TrafficDensity density);
  TrafficDensity density() const noexcept { return density_; }
  const CarFollowing& driving() const noexcept { return driving_; }
  const Pedestrians& pedestrians() const noexcept { return pedestrians_; }

private:
  struct Driver {
    SceneObject* object = nullptr;
    TrafficVehicle* vehicle = nullptr;
    int lane = -1;
    int next = -1;
    float along = 0.0f;
    float height = 0.0f;
    bool heldBack = false; // left inactive by the density
    TrafficLooks looks;
    std::minstd_rand draw;
  };
  struct Stop {
    SceneObject* object = nullptr;
    TrafficStop* stop = nullptr;
    SceneObject* lamp = nullptr;
  };
  struct Ahead {
    float gap = CarFollowing::kOpenRoad;
    float speed = 0.0f;
    bool player = false;
  };

  void setUp(Scene& scene);
  // Whether a road graph has come or gone since setUp (a level of the scene activated).
  bool roadsChanged() const;
  void applyDensity();
  int pickNext(Driver& d);
  // How far ahead along the driver's path the point lies, when it lies on it (within
  // `reach` metres of the lane's line); negative when it does not.
  float aheadOnPath(const Driver& d, Vec3 point, float reach) const;
  Ahead lookAhead(const Driver& d, Scene& scene) const;
  // Whether the scene's camera (the active one of highest depth) may see the point.
  bool inView(Scene& scene, Vec3 point) const;
  void drive(Driver& d, Scene& scene, float dt);
  void place(Driver& d) const;

  PhysicsStepper& next_;
  CarFollowing driving_;
  TrafficDensity density_ = TrafficDensity::Normal;
  TrafficDensity sceneDensity_ = TrafficDensity::Normal;
  Scene* scene_ = nullptr;
  TrafficLanes lanes_;
  std::vector<Driver> drivers_;
  std::vector<Stop> stops_;
  std::vector<std::pair<SceneObject*, bool>> roads_; // each road graph, and whether it was active
  Pedestrians pedestrians_;
  std::vector<RoadUser> running_;       // the cars that run, as the walkers see them this step
  std::set<std::string> missingParts_; // told once each
};

} // namespace engine
