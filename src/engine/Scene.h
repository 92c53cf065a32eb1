#pragma once
// A loaded scene: its objects, its behaviours in creation order, its routines and tweens,
// and the lifecycle rules that activation follows. The frame order that drives it is in
// Runtime.cpp (runFrame).

#include "engine/AppContext.h"
#include "engine/FailureReporter.h"
#include "engine/FrameClock.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenRunner.h"

#include "platform/Services.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Behaviour;
class SceneObject;
struct Collision;

namespace engine {

class Scene {
public:
  Scene(const AppContext& app, std::string name, int buildIndex);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // Routines and tweens go first, then the objects; no game hook runs.
  ~Scene();

  const std::string& name() const noexcept { return name_; }
  int buildIndex() const noexcept { return buildIndex_; }
  const Services& services() const noexcept { return services_; }
  const AppContext& app() const noexcept { return app_; }

  // Builds an object (inactive in hierarchy until the scene is entered).
  SceneObject& create(std::string name, SceneObject* parent = nullptr, bool active = true);
  // Puts a behaviour made by name (ClassRegistry::create) on an object; scene loaders use it.
  Behaviour& addBehaviour(SceneObject& object, std::unique_ptr<Behaviour> behaviour);
  // Wakes and enables what is active, roots in order, parents before children.
  void enter();
  bool entered() const noexcept { return entered_; }

  const std::vector<SceneObject*>& roots() const noexcept { return roots_; }
  // The object at a path of names from the root ("Canvas/Menu/Play"); nullptr if none.
  SceneObject* find(std::string_view path) const;
  const std::vector<Behaviour*>& behaviours() const noexcept { return behaviours_; }
  // What the scene data binds to its buttons and sliders: the control, the behaviour called
  // and the operation's name (for checks of the scene data; calls go through the bindings).
  struct BoundCall {
    SceneObject* control = nullptr;
    Behaviour* target = nullptr;
    std::string call;
  };
  void noteBoundCall(BoundCall call) { boundCalls_.push_back(std::move(call)); }
  const std::vector<BoundCall>& boundCalls() const noexcept { return boundCalls_; }
  std::size_t objectCount() const noexcept { return objects_.size(); }
  // Changes whenever an object is made or a component added: what is looked up among the
  // objects (canvases, road graphs) can be kept while it stays the same.
  std::uint64_t structureVersion() const noexcept { return structureVersion_; }
  void componentAdded() noexcept { ++structureVersion_; }
  // Every object ever made in the scene, in creation order (removed ones included: check
  // removed()). Systems such as physics walk it.
  const std::vector<std::unique_ptr<SceneObject>>& objects() const noexcept { return objects_; }

  // Frame phases (Runtime::runFrame calls them in order).
  void runStarts();
  void runTicks();
  void runRoutines() { routines_.resumeDue(); }
  void runTweens() { tweens_.update(); }
  void runLateTicks();
  void runRemovals();

  // Contacts from physics, delivered to the enabled behaviours of the object.
  void deliverTriggerEntered(SceneObject& object, SceneObject& other);
  void deliverTriggerLeft(SceneObject& object, SceneObject& other);
  void deliverCollision(SceneObject& object, const Collision& collision);

  RoutineScheduler& routines() noexcept { return routines_; }
  TweenRunner& tweens() noexcept { return tweens_; }

  // Called by SceneObject and Behaviour.
  void activeSelfChanged(SceneObject& object);
  void behaviourAdded(Behaviour& behaviour);
  void enabledChanged(Behaviour& behaviour);
  void queueRemoval(SceneObject& object);

  // Runs one hook of game code behind the failure boundary.
  template <class F> void guarded(Behaviour& b, std::string_view operation, F&& hook) {
    app_.failures.guard(&b, operation, std::forward<F>(hook));
  }

private:
  void refresh(SceneObject& object, bool parentActive);
  void updateActivity(Behaviour& behaviour);
  void markRemoved(SceneObject& object, bool removed);
  template <class F> void forEachLive(F&& call);

  const AppContext& app_;
  std::string name_;
  int buildIndex_;
  TweenRunner tweens_;
  Services services_;
  RoutineScheduler routines_;
  bool entered_ = false;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::uint64_t structureVersion_ = 0;
  std::vector<SceneObject*> roots_;
  std::vector<Behaviour*> behaviours_;
  std::vector<BoundCall> boundCalls_;
  std::vector<Behaviour*> pendingStarts_;
  std::vector<Behaviour*> startsRunning_;
  std::vector<SceneObject*> pendingRemovals_;
};

} // namespace engine
