#pragma once
// Base of the game's behaviours. A behaviour sits on a scene object and reacts through these
// hooks; the engine calls them in the frame order written down in engine/Frame.h.
//
//   wake       once, when the object is first active in hierarchy (at load, or when first
//              activated), whether or not the behaviour is enabled
//   onEnable   every time behaviour and object become active together
//   start      once, at the start of the first frame after the first onEnable
//   tick, lateTick   every frame while enabled, active and started
//   onDisable  every time it stops being enabled and active
//   triggerEntered/Left, collided   contacts of the object, while enabled and active
//
// A MissingReference thrown inside any hook ends that hook only; it is logged once per place.

#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Device.h"
#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/TimedRoutine.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

struct Collision;

class Behaviour {
public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  SceneObject& object() const noexcept { return *object_; }
  bool enabled() const noexcept { return enabled_; }
  // Runs onEnable or onDisable when the change makes the behaviour active or inactive.
  void setEnabled(bool enabled);
  // Enabled and on an object active in hierarchy.
  bool isActiveAndEnabled() const noexcept;
  bool removed() const noexcept { return object_->removed(); }
  // The class name scene data uses ("Gameplay").
  std::string className() const;

  virtual void wake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void tick() {}
  virtual void lateTick() {}
  virtual void onDisable() {}
  virtual void triggerEntered(SceneObject& other) { (void)other; }
  virtual void triggerLeft(SceneObject& other) { (void)other; }
  virtual void collided(const Collision& collision) { (void)collision; }
  // Lists the fields, in declared order, and the public operations.
  virtual void describe(Fields& fields) { (void)fields; }

  // Starts a routine owned by this behaviour and runs its first step now. A failure in that
  // first step ends the routine, not the caller. On an object that is not active in hierarchy
  // the routine does not start.
  void startRoutine(TimedRoutine routine);
  // Calls action after the given seconds of scaled game time, owned by this behaviour.
  void callAfter(double seconds, std::function<void()> action);

  // The engine as game code sees it (see Services.h).
  const Services& services() const { return object_->services(); }

protected:
  Clock& clock() const { return services().clock; }
  SceneLoader& scenes() const { return services().scenes; }
  Tweens& tweens() const { return services().tweens; }
  Audio& audio() const { return services().audio; }
  Input& input() const { return services().input; }
  Device& device() const { return services().device; }
  AdService& ads() const { return services().ads; }
  PrefStore& prefs() const { return services().prefs; }
  VehicleKit& vehicleKit() const { return services().vehicleKit; }
  Languages& languages() const { return services().languages; }
  Graphics& graphics() const { return services().graphics; }
  RoadTraffic& roadTraffic() const { return services().traffic; }
  float deltaTime() const { return clock().deltaTime(); }
  void log(std::string_view line) const { device().log(line); }

private:
  friend class SceneObject;
  friend class engine::Scene;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool woken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool wasActive_ = false; // enabled and active as of the last onEnable/onDisable
};

inline bool Behaviour::isActiveAndEnabled() const noexcept {
  return enabled_ && object_->activeInHierarchy();
}

inline void Fields::startOwned(Behaviour& owner, TimedRoutine routine) {
  owner.startRoutine(std::move(routine));
}

// Reference fields bind to the object itself, or to its component or behaviour of the type.
namespace detail {
template <class T> std::string RefSlot<T>::typeName() const {
  if constexpr (std::is_same_v<T, SceneObject>)
    return "scene object";
  else if constexpr (std::is_base_of_v<Asset, T>)
    return demangledTypeName(typeid(T)) + " asset";
  else if constexpr (std::is_base_of_v<Behaviour, T>)
    return demangledTypeName(typeid(T)) + " behaviour";
  else
    return demangledTypeName(typeid(T)) + " component";
}

template <class T> bool RefSlot<T>::bindObject(SceneObject* object) {
  if (!object) {
    field_.set(nullptr);
    return true;
  }
  if constexpr (std::is_same_v<T, SceneObject>) {
    field_.set(object);
    return true;
  } else if constexpr (std::is_base_of_v<Behaviour, T> || std::is_base_of_v<Component, T>) {
    T* found = nullptr;
    if constexpr (std::is_base_of_v<Behaviour, T>)
      found = object->behaviour<T>();
    else
      found = object->get<T>();
    if (!found) return false;
    field_.set(found);
    return true;
  } else {
    return false;
  }
}

template <class T> SceneObject* RefSlot<T>::referencedObject() const {
  T* target = field_.get();
  if (!target) return nullptr;
  if constexpr (std::is_same_v<T, SceneObject>)
    return target;
  else if constexpr (std::is_base_of_v<Behaviour, T> || std::is_base_of_v<Component, T>)
    return &target->object();
  else
    return nullptr;
}
} // namespace detail
