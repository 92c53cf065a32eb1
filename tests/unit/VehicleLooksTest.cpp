// The seven vehicles as they are drawn, on the handling test ground (tests/fixtures/handling
// holds the game's own prefabs): each closed door's aperture and leaves lie in the body's side
// and inside its outline, every drawn wheel turns as the vehicle rolls (the articulated bus's
// trailer axle too), and the brake lamps light while the driver brakes and go out after.

#include "engine/ChildPath.h"
#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Shape.h"
#include "engine/assembly/ComponentTable.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/scenes/JsonSceneSource.h"
#include "engine/vehicles/VehicleParts.h"
#include "engine/vehicles/VehicleSystem.h"
#include "support/SourceTree.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Checks how each vehicle prefab is put together and how it moves, on one loaded scene that every
// test reuses vehicle by vehicle. The fixture steps the real vehicle and physics systems at a
// fixed frame time. The door test measures boxes against outlines taken from the body's shapes,
// without driving. The wheel and lamp tests first settle one vehicle alone with place(), then
// press controls and run frames, releasing everything before the next vehicle's turn.
constexpr double kDt = 1.0 / 60.0;
// How far a door's box may stand out of the body's side or outline.
constexpr float kTolerance = 0.04f;

const char* const kVehicles[] = {"city_bus",   "coach",           "double_decker", "minibus",
                                 "school_bus", "articulated_bus", "offroad_truck"};

class VehicleLooks : public ::testing::Test {
protected:
  void SetUp() override {
    // The vehicle system stands in as the runtime's physics, wrapping physics_, and is also a
    // frame system; both are set before the scene begins.
    runtime_.setPhysics(&vehicles_);
    runtime_.addFrameSystem(vehicles_);
    ASSERT_TRUE(runtime_.begin("Track"));
    runtime_.runFrame(kDt);
  }
  SceneObject& vehicle(const std::string& name) {
    return *runtime_.scene()->find("Vehicles/" + name);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      runtime_.runFrame(kDt);
  }
  // The vehicle alone on the ground, at rest on its wheels.
  void place(SceneObject& v) {
    // The controls are shared, so a second active vehicle could answer them or be in the way.
    for (SceneObject* other : runtime_.scene()->find("Vehicles")->children())
      if (other != &v && other->activeSelf()) other->setActive(false);
    v.setPosition({0, 0, 0});
    v.setRotation(identityRotation());
    v.setActive(true);
    // One second of game time, for the springs to settle before anything is measured.
    frames(60);
  }

  // Declaration order matters: source_ takes registry_, vehicles_ takes physics_ and inputs_, and
  // runtime_, last, takes the others by name. Members are destroyed in reverse, so runtime_ goes
  // first.
  engine::ClassRegistry registry_;
  engine::JsonSceneSource source_{test::fixture("handling"), registry_,
                                  engine::makeComponentTable()};
  engine::MemoryPrefStore prefs_;
  engine::RecordingBackends backends_;
  engine::BulletPhysics physics_;
  engine::DrivingInputs inputs_;
  engine::VehicleSystem vehicles_{physics_, inputs_};
  engine::Runtime runtime_{source_, prefs_, registry_, backends_.backends()};
};

// The body's side outlines (one per section) and its width.
struct Outline {
  // Points are (z, y) in the vehicle's frame: x along its length, y up. They are used as the shape
  // holds them, with no offset for the part.
  std::vector<std::vector<glm::vec2>> sections;
  float width = 0;
};

// Tries the one-piece body and the two-section paths alike, skipping parts that are absent or
// whose shape is not a measured mesh. The width is that of the widest section.
Outline outlineOf(SceneObject& vehicle) {
  Outline out;
  for (const char* part : {"Body", "Body/Front", "Body/Rear"}) {
    SceneObject* o = engine::childAtPath(vehicle, part);
    const auto* shape = o ? o->get<engine::Shape>() : nullptr;
    if (!shape || !engine::measuredMesh(shape->kind)) continue;
    out.sections.push_back(shape->profile);
    out.width = std::max(out.width, shape->size.x);
  }
  return out;
}

// Projects p on the segment and clamps to its ends: for a (0,0), b (2,0), p (3,1), t is 6/4,
// clamped to 1, giving about 1.41 from b. The 1e-9 floor keeps a zero-length edge from dividing by
// zero.
float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = b - a;
  const float t = std::clamp(glm::dot(p - a, d) / std::max(glm::dot(d, d), 1e-9f), 0.0f, 1.0f);
  return glm::length(p - (a + d * t));
}

// Inside one of the sections, or within the tolerance of its edge.
bool withinOutline(const Outline& outline, glm::vec2 p) {
  for (const auto& poly : outline.sections) {
    bool inside = false;
    float nearest = 1e9f;
    // j trails i and starts at the last point, so the closing edge is tested too. An empty profile
    // skips the loop and matches nothing.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      const glm::vec2 a = poly[i], b = poly[j];
      // Even-odd rule: each edge crossed by a ray towards +x flips the answer. The first condition
      // also rules out level edges, so the divisor is never zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
      nearest = std::min(nearest, distanceToSegment(p, a, b));
    }
    if (inside || nearest <= kTolerance) return true;
  }
  return false;
}

TEST_F(VehicleLooks, ClosedDoorsSitInTheBodysSideWithinItsOutline) {
  for (const char* name : kVehicles) {
    SceneObject& v = vehicle(name);
    const Outline outline = outlineOf(v);
    ASSERT_FALSE(outline.sections.empty()) << name;
    const auto* parts = v.get<engine::VehicleParts>();
    ASSERT_NE(parts, nullptr) << name;
    ASSERT_FALSE(parts->doorLeaves.empty()) << name;
    std::vector<SceneObject*> panels;
    for (const std::string& path : parts->doorLeaves) {
      SceneObject* leaf = engine::childAtPath(v, path);
      ASSERT_NE(leaf, nullptr) << name << " " << path;
      panels.push_back(leaf);
      // The door's aperture, round its leaves.
      if (SceneObject* aperture = engine::childAtPath(*leaf->parent(), "Aperture"))
        panels.push_back(aperture);
    }
    for (SceneObject* panel : panels) {
      const auto* box = panel->get<engine::Shape>();
      ASSERT_NE(box, nullptr) << name << " " << panel->path();
      // The three bits of corner pick the sign on x, y and z: 5 is +x, -y, +z.
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                        (corner & 4) ? 0.5f : -0.5f);
        const Vec3 world = panel->position() + panel->rotation() * (box->center + sign * box->size);
        // Back into the vehicle's frame, so where it is parked makes no difference.
        const Vec3 p = glm::inverse(v.rotation()) * (world - v.position());
        // With the next check this makes a band on either side: a 2.5 m wide body allows 1.15 to
        // 1.29 m from the centre line.
        EXPECT_LE(std::abs(p.x), outline.width / 2 + kTolerance)
            << name << " " << panel->path() << " stands out of the side";
        EXPECT_GE(std::abs(p.x), outline.width / 2 - 0.1f)
            << name << " " << panel->path() << " is not in the side";
        EXPECT_TRUE(withinOutline(outline, {p.z, p.y}))
            << name << " " << panel->path() << " corner at z " << p.z << ", y " << p.y
            << " is outside the body's outline";
      }
    }
  }
}

TEST_F(VehicleLooks, EveryDrawnWheelTurnsAsTheVehicleRolls) {
  for (const char* name : kVehicles) {
    SceneObject& v = vehicle(name);
    place(v);
    SceneObject* wheels = engine::childAtPath(v, "Wheels");
    ASSERT_NE(wheels, nullptr) << name;
    std::vector<Quat> before;
    for (SceneObject* w : wheels->children())
      before.push_back(w->localRotation());
    inputs_.press(engine::DrivingInput::Throttle);
    frames(50);
    inputs_.releaseAll();
    for (std::size_t i = 0; i < wheels->children().size(); ++i) {
      const Quat now = wheels->children()[i]->localRotation();
      // The dot of two unit quaternions is the cosine of half the angle between them, so 0.999
      // asks for about 5 degrees. The absolute value is needed because q and -q are the same
      // rotation. A wheel ending near a whole turn would read as unturned, which matters if the
      // frame count changes.
      EXPECT_LT(std::abs(glm::dot(now, before[i])), 0.999f)
          << name << " " << wheels->children()[i]->name() << " did not turn";
    }
    v.setActive(false);
  }
}

TEST_F(VehicleLooks, BrakeLampsLightWhileTheDriverBrakes) {
  for (const char* name : kVehicles) {
    SceneObject& v = vehicle(name);
    place(v);
    SceneObject* lamp = engine::childAtPath(v, "Body/Lights/BrakeLamp0");
    ASSERT_NE(lamp, nullptr) << name;
    inputs_.press(engine::DrivingInput::Throttle);
    frames(90);
    EXPECT_FALSE(lamp->activeSelf()) << name << ": lit under throttle";
    inputs_.releaseAll();
    // Coasting slows the vehicle with no pedal down, which tells a lamp that follows the brake
    // from one that follows the loss of speed.
    frames(20);
    EXPECT_FALSE(lamp->activeSelf()) << name << ": lit while coasting";
    inputs_.press(engine::DrivingInput::Brake);
    frames(10);
    EXPECT_TRUE(lamp->activeSelf()) << name << ": dark while braking";
    inputs_.releaseAll();
    frames(10);
    EXPECT_FALSE(lamp->activeSelf()) << name << ": still lit after the brake";
    v.setActive(false);
  }
}

} // namespace
