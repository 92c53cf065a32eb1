#pragma once
// The vehicle the player drives: the first active object tagged "Player" that carries a
// RigidBody (only the driven vehicle is active; the others wait inactive).

class SceneObject;

namespace engine {

class Scene;

SceneObject* drivenVehicle(Scene& scene);

} // namespace engine
