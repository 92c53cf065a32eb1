#pragma once
// The trigger and collision reports a physics step decided, held until the step is over and
// then handed to the behaviours in the order they were found.

#include <vector>

class SceneObject;

namespace engine {

class Scene;

class ContactEvents {
public:
  enum class Kind { Entered, Left, Collided };
  struct Event {
    Kind kind;
    SceneObject* object;
    SceneObject* other;
  };

  void add(Kind kind, SceneObject& object, SceneObject& other) {
    events_.push_back({kind, &object, &other});
  }
  bool empty() const noexcept { return events_.empty(); }
  const std::vector<Event>& pending() const noexcept { return events_; }
  // Every report decided in the step goes out, even when an earlier handler disabled the
  // collider; reports for objects removed from the scene are dropped.
  void deliver(Scene& scene);

private:
  std::vector<Event> events_;
};

} // namespace engine
