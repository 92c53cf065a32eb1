#pragma once
// Base of the data components a scene object carries (colliders, bodies, widgets, sounds,
// animators ...). Components are plain data that game code reads and sets; the engine's
// systems (physics, audio, renderer) act on them each frame.

class SceneObject;

class Component {
public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const noexcept { return *object_; }
  // True once the component's object has been removed from the scene for good.
  bool removed() const noexcept;

private:
  friend class SceneObject;
  SceneObject* object_ = nullptr;
};
