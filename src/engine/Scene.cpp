#include "engine/Scene.h"

#include "engine/EventLog.h"
#include "engine/FailureReporter.h"
#include "engine/Slot.h"

#include "platform/Behaviour.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"

namespace engine {

Scene::Scene(const AppContext& app, std::string name, int buildIndex)
    : app_(app), name_(std::move(name)), buildIndex_(buildIndex),
      tweens_(app.clock, app.failures), services_{app.clock,     app.scenes,   tweens_,
                                                  app.audio,     app.input,    app.device,
                                                  app.ads,       app.prefs,    app.vehicleKit,
                                                  app.languages, app.graphics, app.traffic},
      routines_(app.clock, app.failures) {}

Scene::~Scene() {
  routines_.clear();
  pendingStarts_.clear();
  behaviours_.clear();
  roots_.clear();
  objects_.clear();
}

SceneObject& Scene::create(std::string name, SceneObject* parent, bool active) {
  objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
  ++structureVersion_;
  SceneObject& object = *objects_.back();
  object.activeSelf_ = active;
  object.parent_ = parent;
  if (parent)
    parent->children_.push_back(&object);
  else
    roots_.push_back(&object);
  // An object made in a running scene under an active parent comes alive at once.
  if (entered_ && (!parent || parent->activeInHierarchy_)) refresh(object, true);
  return object;
}

Behaviour& Scene::addBehaviour(SceneObject& object, std::unique_ptr<Behaviour> behaviour) {
  Behaviour& added = *behaviour;
  object.adoptBehaviour(std::move(behaviour));
  return added;
}

void Scene::enter() {
  if (entered_) return;
  entered_ = true;
  const auto roots = roots_;
  for (SceneObject* root : roots)
    refresh(*root, true);
}

SceneObject* Scene::find(std::string_view path) const {
  const std::vector<SceneObject*>* level = &roots_;
  SceneObject* found = nullptr;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    found = nullptr;
    for (SceneObject* candidate : *level)
      if (!candidate->removed() && candidate->name() == part) {
        found = candidate;
        break;
      }
    if (!found) return nullptr;
    level = &found->children_;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return found;
}

// Activation. Becoming active: the object's behaviours wake (once) and enable, then its
// children, in order. Becoming inactive: the object counts a deactivation (its routines end),
// its children go first, then its own behaviours disable. Hooks may change activation again;
// every step re-reads the current state.
void Scene::refresh(SceneObject& object, bool parentActive) {
  const bool active =
      entered_ && parentActive && object.activeSelf_ && !object.removed_ && !object.dying_;
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  if (active) {
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
      if (!object.activeInHierarchy_) return;
      Behaviour& b = *object.behaviours_[i];
      if (!b.woken_) {
        b.woken_ = true;
        guarded(b, "wake", [&] { b.wake(); });
      }
      updateActivity(b);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
      if (!object.activeInHierarchy_) return;
      refresh(*object.children_[i], true);
    }
  } else {
    ++object.deactivations_;
    for (std::size_t i = 0; i < object.children_.size(); ++i)
      refresh(*object.children_[i], false);
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i)
      updateActivity(*object.behaviours_[i]);
  }
}

void Scene::updateActivity(Behaviour& b) {
  const bool active = b.enabled_ && b.object_->activeInHierarchy_;
  if (active == b.wasActive_) return;
  b.wasActive_ = active;
  if (active) {
    if (!b.started_ && !b.startQueued_) {
      b.startQueued_ = true;
      pendingStarts_.push_back(&b);
    }
    guarded(b, "onEnable", [&] { b.onEnable(); });
  } else {
    guarded(b, "onDisable", [&] { b.onDisable(); });
  }
}

void Scene::activeSelfChanged(SceneObject& object) {
  refresh(object, object.parent_ ? object.parent_->activeInHierarchy_ : true);
}

namespace {
// Gives each reference and list field its name, for failure reports.
class FieldNamer final : public Fields {
public:
  using Fields::Fields;

protected:
  void visitField(std::string_view name, FieldSlot& slot) override { Slot(slot).setName(name); }
  bool wantsOperations() const override { return false; }
};
} // namespace

void Scene::behaviourAdded(Behaviour& b) {
  FieldNamer namer(b);
  b.describe(namer);
  behaviours_.push_back(&b);
  if (!b.object_->activeInHierarchy_) return;
  b.woken_ = true;
  guarded(b, "wake", [&] { b.wake(); });
  updateActivity(b);
}

void Scene::enabledChanged(Behaviour& b) {
  if (b.woken_) updateActivity(b);
}

void Scene::runStarts() {
  // Starts that activate further objects add to the list; they start in this same pass.
  while (!pendingStarts_.empty()) {
    startsRunning_.swap(pendingStarts_);
    for (Behaviour* b : startsRunning_) {
      b->startQueued_ = false;
      if (b->started_ || b->removed() || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      guarded(*b, "start", [&] { b->start(); });
    }
    startsRunning_.clear();
  }
}

template <class F> void Scene::forEachLive(F&& call) {
  // Behaviours added during the walk wait for the next frame; ones deactivated are skipped.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour& b = *behaviours_[i];
    if (b.started_ && b.isActiveAndEnabled() && !b.removed()) call(b);
  }
}

void Scene::runTicks() {
  forEachLive([this](Behaviour& b) { guarded(b, "tick", [&] { b.tick(); }); });
}

void Scene::runLateTicks() {
  forEachLive([this](Behaviour& b) { guarded(b, "lateTick", [&] { b.lateTick(); }); });
}

void Scene::deliverTriggerEntered(SceneObject& object, SceneObject& other) {
  for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
    Behaviour& b = *object.behaviours_[i];
    if (b.isActiveAndEnabled()) guarded(b, "triggerEntered", [&] { b.triggerEntered(other); });
  }
}

void Scene::deliverTriggerLeft(SceneObject& object, SceneObject& other) {
  for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
    Behaviour& b = *object.behaviours_[i];
    if (b.isActiveAndEnabled()) guarded(b, "triggerLeft", [&] { b.triggerLeft(other); });
  }
}

void Scene::deliverCollision(SceneObject& object, const Collision& collision) {
  bool heard = false;
  for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
    Behaviour& b = *object.behaviours_[i];
    if (!b.isActiveAndEnabled()) continue;
    heard = true;
    guarded(b, "collided", [&] { b.collided(collision); });
  }
  // Hitting an object of the default tag (a lamp, a building, a parked car) is what the game
  // marks as a collision; the log names both, so a run shows what was hit and when.
  if (heard && collision.otherTag == "Untagged")
    app_.events.record(app_.clock.time(), app_.clock.frameCount(), "collision",
                       object.path() + " hit " + collision.other.path());
}

void Scene::queueRemoval(SceneObject& object) {
  if (object.removalQueued_ || object.removed_) return;
  object.removalQueued_ = true;
  pendingRemovals_.push_back(&object);
}

void Scene::markRemoved(SceneObject& object, bool removed) {
  object.dying_ = true;
  object.removed_ = removed;
  for (SceneObject* child : object.children_)
    markRemoved(*child, removed);
}

void Scene::runRemovals() {
  // Removal waits for the end of the frame so that no walk over the scene sees it happen.
  // The objects stay allocated until the scene unloads, so references to them read as gone.
  while (!pendingRemovals_.empty()) {
    auto removals = std::move(pendingRemovals_);
    pendingRemovals_.clear();
    for (SceneObject* object : removals) {
      if (object->removed_) continue;
      // Dying first, so a disable hook that shows the object again cannot bring it back.
      markRemoved(*object, false);
      refresh(*object, false);
      markRemoved(*object, true);
      auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
      std::erase(siblings, object);
    }
  }
}

} // namespace engine
