#pragma once
// A test runtime stepped by the Bullet physics, with builders for bodies, zones, walls and
// ground, and a behaviour that writes down the contacts its object hears of.

#include "support/TestRuntime.h"

#include "engine/physics/BulletPhysics.h"
#include "engine/physics/GroundPlane.h"
#include "platform/Physics.h"

#include <string>
#include <vector>

namespace test {

// Lines such as "Bus entered Stop", "Stop left Bus", "Bus hit Wall Untagged".
class ContactLog : public Behaviour {
public:
  std::vector<std::string>* lines = nullptr;
  void triggerEntered(SceneObject& other) override { note(" entered " + other.name()); }
  void triggerLeft(SceneObject& other) override { note(" left " + other.name()); }
  void collided(const Collision& c) override { note(" hit " + c.other.name() + " " + c.otherTag); }

private:
  void note(const std::string& what) {
    if (lines) lines->push_back(object().name() + what);
  }
};

// Holds a body's velocity every frame, as a driver would.
class Driver : public Behaviour {
public:
  Vec3 velocity{0.0f};
  bool driving = true;
  void tick() override {
    if (driving) object().get<RigidBody>()->setVelocity(velocity);
  }
};

struct PhysicsTestRuntime {
  // Declared first: the runtime tells the physics when its scene goes, so physics outlives it.
  engine::BulletPhysics physics;
  TestRuntime t;
  std::vector<std::string> contacts;

  engine::Runtime& begin(std::string_view first = {}) {
    t.runtime =
        std::make_unique<engine::Runtime>(t.scenes, t.prefs, t.registry, t.backends.backends());
    t.runtime->setPhysics(&physics);
    t.runtime->begin(first);
    t.runtime->runFrame(kDt);
    return *t.runtime;
  }
  void frames(int n) { t.frames(n); }
  void wait(double seconds) { t.wait(seconds); }
  SceneObject& find(std::string_view path) { return t.find(path); }
  RigidBody& body(std::string_view path) { return *find(path).get<RigidBody>(); }
  // Contact lines since the last call.
  std::vector<std::string> takeContacts() { return std::exchange(contacts, {}); }

  // Builders for scene functions; objects that log get a ContactLog writing to contacts.
  SceneObject& logged(SceneObject& o) {
    o.addBehaviour<ContactLog>().lines = &contacts;
    return o;
  }
  static SceneObject& makeBody(engine::Scene& s, std::string name, Vec3 position, Vec3 size,
                               float mass = 1000.0f, SceneObject* parent = nullptr) {
    SceneObject& o = s.create(std::move(name), parent);
    o.setPosition(position);
    o.add<RigidBody>().mass = mass;
    o.add<BoxCollider>().size = size;
    return o;
  }
  static SceneObject& makeZone(engine::Scene& s, std::string name, Vec3 position, Vec3 size,
                               SceneObject* parent = nullptr) {
    SceneObject& o = s.create(std::move(name), parent);
    o.setPosition(position);
    auto& box = o.add<BoxCollider>();
    box.size = size;
    box.trigger = true;
    return o;
  }
  static SceneObject& makeWall(engine::Scene& s, std::string name, Vec3 position, Vec3 size,
                               std::string tag = "Untagged") {
    SceneObject& o = s.create(std::move(name));
    o.setPosition(position);
    o.setTag(std::move(tag));
    o.add<BoxCollider>().size = size;
    return o;
  }
  static SceneObject& makeGround(engine::Scene& s, std::string tag = "Road") {
    SceneObject& o = s.create("Ground");
    o.setTag(std::move(tag));
    o.add<engine::GroundPlane>();
    return o;
  }
};

} // namespace test
