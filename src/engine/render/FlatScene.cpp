#include "engine/render/FlatScene.h"

#include "engine/EngineAccess.h"
#include "engine/Scene.h"
#include "engine/Shape.h"
#include "engine/physics/HeightField.h"
#include "engine/render/Environment.h"
#include "engine/render/VehicleShadows.h"

#include "platform/Camera.h"
#include "platform/SceneObject.h"

namespace engine {

namespace {

// Never a transform version: every object's pose is worked out on the first update.
constexpr std::uint64_t kUnseen = ~std::uint64_t{0};

} // namespace

void FlatScene::clear() {
  scene_ = nullptr;
  objects_.clear();
  parents_.clear();
  versions_.clear();
  poses_.clear();
  shown_.clear();
  moved_.clear();
  shapes_.clear();
  blobs_.clear();
  cameras_.clear();
  environments_.clear();
}

void FlatScene::add(SceneObject& object, std::int32_t parent) {
  const auto index = static_cast<std::uint32_t>(objects_.size());
  objects_.push_back(&object);
  parents_.push_back(parent);
  for (const auto& component : object.components()) {
    Component* c = component.get();
    if (auto* shape = dynamic_cast<Shape*>(c))
      shapes_.push_back({index, shape, object.get<HeightField>()});
    else if (auto* camera = dynamic_cast<Camera*>(c))
      cameras_.push_back({index, camera});
    else if (auto* environment = dynamic_cast<Environment*>(c))
      environments_.push_back({index, environment});
    else if (auto* blob = dynamic_cast<BlobShadow*>(c))
      blobs_.push_back({index, blob});
  }
  for (SceneObject* child : object.children())
    add(*child, static_cast<std::int32_t>(index));
}

void FlatScene::rebuild(Scene& scene) {
  clear();
  giveVehiclesShadows(scene);
  scene_ = &scene;
  ++generation_;
  structure_ = scene.structureVersion();
  for (SceneObject* root : scene.roots())
    add(*root, -1);
  versions_.assign(objects_.size(), kUnseen);
  poses_.resize(objects_.size());
  shown_.resize(objects_.size());
  moved_.resize(objects_.size());
}

void FlatScene::update(Scene& scene, const SceneObject* leftOut) {
  if (&scene != scene_ || scene.structureVersion() != structure_) rebuild(scene);
  recomputed_ = 0;
  // Parents come before their children, so one pass in order sees each parent settled.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const SceneObject& object = *objects_[i];
    const std::int32_t parent = parents_[i];
    const bool parentShown = parent < 0 || shown_[static_cast<std::size_t>(parent)];
    shown_[i] =
        parentShown && object.activeInHierarchy() && !object.removed() && &object != leftOut;
    const std::uint64_t version = EngineAccess::transformVersion(object);
    const bool parentMoved = parent >= 0 && moved_[static_cast<std::size_t>(parent)];
    moved_[i] = parentMoved || version != versions_[i];
    if (!moved_[i]) continue;
    versions_[i] = version;
    ++recomputed_;
    static const WorldPose kRoot;
    const WorldPose& up = parent < 0 ? kRoot : poses_[static_cast<std::size_t>(parent)];
    WorldPose& p = poses_[i];
    p.position = up.position + up.rotation * (up.scale * object.localPosition());
    p.rotation = up.rotation * object.localRotation();
    p.scale = up.scale * object.localScale();
  }
}

} // namespace engine
