#pragma once
// A node of the loaded scene: name, tag, activation, ordered children, transform, components
// and behaviours. Show and hide are setActive(true) and setActive(false). Objects are made by
// the scene (scene files, or the engine's builders in tests), never by game code.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
struct EngineAccess;
} // namespace engine
class Behaviour;
struct Services;

class SceneObject {
public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const noexcept { return name_; }
  // "Untagged" unless scene data gives another tag.
  const std::string& tag() const noexcept { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const noexcept { return activeSelf_; }
  bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
  // Activation runs wake and enable (or disable) of the behaviours whose activity changes,
  // parents before children on the way up, children before parents on the way down.
  void setActive(bool active);

  SceneObject* parent() const noexcept { return parent_; }
  int childCount() const noexcept { return static_cast<int>(children_.size()); }
  // Child by index; a child the scene data does not provide throws MissingReference.
  SceneObject& child(int index) const;
  // Path from the scene root, "Canvas/Menu/Play".
  std::string path() const;

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 localPosition() const noexcept { return localPosition_; }
  void setLocalPosition(Vec3 local);
  Quat localRotation() const noexcept { return localRotation_; }
  void setLocalRotation(Quat local);
  Vec3 localScale() const noexcept { return localScale_; }
  void setLocalScale(Vec3 scale);

  template <class T> T* get() const {
    for (auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
  }
  template <class T, class... Args> T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    adoptComponent(std::move(owned));
    return ref;
  }
  template <class T> T* behaviour() const {
    for (auto& b : behaviours_)
      if (auto* typed = dynamic_cast<T*>(b.get())) return typed;
    return nullptr;
  }
  template <class T, class... Args> T& addBehaviour(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    adoptBehaviour(std::move(owned));
    return ref;
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const noexcept { return behaviours_; }
  const std::vector<std::unique_ptr<Component>>& components() const noexcept { return components_; }
  const std::vector<SceneObject*>& children() const noexcept { return children_; }

  // Takes the object out of the scene for good at the end of the frame.
  void removeForGood();
  bool removed() const noexcept { return removed_; }

  const Services& services() const;

private:
  friend class engine::Scene;
  friend struct engine::EngineAccess;
  SceneObject(engine::Scene& scene, std::string name);
  void adoptComponent(std::unique_ptr<Component> component);
  void adoptBehaviour(std::unique_ptr<Behaviour> behaviour);
  Vec3 worldScale() const;

  engine::Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool removed_ = false;
  bool removalQueued_ = false;
  bool dying_ = false; // being removed at the end of the frame: nothing re-activates it
  std::uint64_t deactivations_ = 0;
  std::uint64_t transformVersion_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = identityRotation();
  Vec3 localScale_{1.0f};
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

inline bool Component::removed() const noexcept {
  return object_ && object_->removed();
}

// Show and hide, the words the game uses. An empty reference throws MissingReference.
inline void show(SceneObject& object) {
  object.setActive(true);
}
inline void hide(SceneObject& object) {
  object.setActive(false);
}
inline void show(const Ref<SceneObject>& object) {
  object->setActive(true);
}
inline void hide(const Ref<SceneObject>& object) {
  object->setActive(false);
}
