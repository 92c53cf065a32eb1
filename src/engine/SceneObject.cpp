/*
 * Computes world transforms on demand by walking up the parent chain, storing only local values,
 * so moving a parent moves its descendants without touching them. Changes to activation,
 * components, behaviours and removal are recorded here or handed straight to the owning scene,
 * which runs the hooks.
 */
#include "platform/SceneObject.h"

#include "engine/Scene.h"

#include "platform/Behaviour.h"

#include <string>

SceneObject::SceneObject(engine::Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
  // The flag is stored before the scene is told, because its refresh reads it.
  if (removed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->activeSelfChanged(*this);
}

SceneObject& SceneObject::child(int index) const {
  if (index < 0 || index >= childCount())
    throw MissingReference("child " + std::to_string(index) + " of " + path(),
                           std::to_string(children_.size()) + " children");
  return *children_[static_cast<std::size_t>(index)];
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

Vec3 SceneObject::worldScale() const {
  return parent_ ? parent_->worldScale() * localScale_ : localScale_;
}

Vec3 SceneObject::position() const {
  if (!parent_) return localPosition_;
  return parent_->position() + parent_->rotation() * (parent_->worldScale() * localPosition_);
}

void SceneObject::setPosition(Vec3 world) {
  if (!parent_) {
    setLocalPosition(world);
    return;
  }
  const Vec3 scale = parent_->worldScale();
  const Vec3 local = glm::inverse(parent_->rotation()) * (world - parent_->position());
  // Undoes position(): with an unrotated parent at x 10 and scale 2, world x 16 gives local (16 -
  // 10) / 2 = 3. An axis scaled to zero gets 0 instead of a division by zero.
  setLocalPosition(Vec3(scale.x != 0 ? local.x / scale.x : 0.0f,
                        scale.y != 0 ? local.y / scale.y : 0.0f,
                        scale.z != 0 ? local.z / scale.z : 0.0f));
}

Quat SceneObject::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void SceneObject::setRotation(Quat world) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void SceneObject::setLocalPosition(Vec3 local) {
  localPosition_ = local;
  // Counts this object's own changes only; moving a parent leaves it alone.
  ++transformVersion_;
}

void SceneObject::setLocalRotation(Quat local) {
  localRotation_ = glm::normalize(local);
  ++transformVersion_;
}

void SceneObject::setLocalScale(Vec3 scale) {
  localScale_ = scale;
  ++transformVersion_;
}

void SceneObject::adoptComponent(std::unique_ptr<Component> component) {
  component->object_ = this;
  components_.push_back(std::move(component));
  scene_->componentAdded();
}

void SceneObject::adoptBehaviour(std::unique_ptr<Behaviour> behaviour) {
  Behaviour& b = *behaviour;
  b.object_ = this;
  // Owner and list entry come first, since behaviourAdded reads the owner and may run wake at
  // once.
  behaviours_.push_back(std::move(behaviour));
  scene_->behaviourAdded(b);
}

void SceneObject::removeForGood() {
  scene_->queueRemoval(*this);
}

const Services& SceneObject::services() const {
  return scene_->services();
}
