/*
 * Flattens the scene's object tree into parallel arrays indexed alike, a parent always before its
 * children, so that world transforms come out of one forward pass. A rebuild walks the tree
 * through add, which files each drawable part under its object's index, and marks every pose as
 * out of date. Each update rebuilds first if it must, then composes poses from parents already
 * settled in the same pass.
 */
#include "engine/render/FlatScene.h"

#include "engine/EngineAccess.h"
#include "engine/Scene.h"
#include "engine/Shape.h"
#include "engine/physics/HeightField.h"
#include "engine/render/Environment.h"
#include "engine/render/PaintMaterial.h"
#include "engine/render/VehicleShadows.h"

#include "platform/Camera.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::uint64_t kUnseen = ~std::uint64_t{0};

} // namespace

// The generation is left as it is, so it still grows at the next rebuild; the null scene is what
// forces that rebuild.
void FlatScene::clear() {
  scene_ = nullptr;
  objects_.clear();
  parents_.clear();
  ends_.clear();
  versions_.clear();
  poses_.clear();
  shown_.clear();
  moved_.clear();
  stale_.clear();
  shapes_.clear();
  blobs_.clear();
  paints_.clear();
  cameras_.clear();
  environments_.clear();
}

bool FlatScene::add(SceneObject& object, std::int32_t parent) {
  const auto index = static_cast<std::uint32_t>(objects_.size());
  objects_.push_back(&object);
  parents_.push_back(parent);
  ends_.push_back(0);
  const std::size_t parts =
      shapes_.size() + cameras_.size() + environments_.size() + blobs_.size() + paints_.size();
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
    else if (auto* paint = dynamic_cast<PaintMaterial*>(c))
      paints_.push_back({index, paint});
  }
  bool kept = parts != shapes_.size() + cameras_.size() + environments_.size() + blobs_.size() +
                           paints_.size();
  // The call stands left of the || so that it runs for every child; the other way round, the first
  // child kept would cut off its later siblings.
  for (SceneObject* child : object.children())
    kept = add(*child, static_cast<std::int32_t>(index)) || kept;
  // Children not kept have already taken themselves off, so this object's entries are the last
  // ones and a single pop of each array removes them.
  if (!kept) {
    // Nothing drawn here or below (widgets, triggers, markers): left out of the arrays.
    objects_.pop_back();
    parents_.pop_back();
    ends_.pop_back();
    return false;
  }
  // For a root with children A and B, A having one child, the order is root, A, A's child, B and
  // the ends are 4, 3, 3, 4.
  ends_[index] = static_cast<std::uint32_t>(objects_.size());
  return true;
}

void FlatScene::rebuild(Scene& scene) {
  clear();
  // Runs before the version is read and the tree is walked, so what it adds is in the arrays and
  // does not set off another rebuild.
  giveVehiclesShadows(scene);
  scene_ = &scene;
  ++generation_;
  structure_ = scene.structureVersion();
  for (SceneObject* root : scene.roots())
    add(*root, -1);
  versions_.assign(objects_.size(), kUnseen);
  poses_.resize(objects_.size());
  shown_.assign(objects_.size(), 0);
  moved_.assign(objects_.size(), 0);
  stale_.assign(objects_.size(), 1);
}

void FlatScene::update(Scene& scene, const SceneObject* leftOut) {
  if (&scene != scene_ || scene.structureVersion() != structure_) rebuild(scene);
  recomputed_ = 0;
  // Parents come before their children, so one pass in order sees each parent settled. A
  // hidden object's subtree is passed over whole; its transforms are worked out afresh when it
  // shows again, since its parents may have moved meanwhile.
  for (std::size_t i = 0; i < objects_.size();) {
    const SceneObject& object = *objects_[i];
    if (!object.activeInHierarchy() || object.removed() || &object == leftOut) {
      const std::size_t end = ends_[i];
      std::fill(shown_.begin() + static_cast<std::ptrdiff_t>(i),
                shown_.begin() + static_cast<std::ptrdiff_t>(end), std::uint8_t{0});
      // Marking the top is enough: once shown it counts as moved, and that passes down to its
      // descendants.
      stale_[i] = 1;
      i = end;
      continue;
    }
    shown_[i] = 1;
    const std::int32_t parent = parents_[i];
    const std::uint64_t version = EngineAccess::transformVersion(object);
    const bool parentMoved = parent >= 0 && moved_[static_cast<std::size_t>(parent)];
    moved_[i] = parentMoved || stale_[i] || version != versions_[i];
    if (moved_[i]) {
      versions_[i] = version;
      stale_[i] = 0;
      ++recomputed_;
      static const WorldPose kRoot;
      const WorldPose& up = parent < 0 ? kRoot : poses_[static_cast<std::size_t>(parent)];
      WorldPose& p = poses_[i];
      // A parent at x 10 with scale 2 and no rotation puts a child at local x 3 at 10 + 2 * 3 =
      // 16.
      p.position = up.position + up.rotation * (up.scale * object.localPosition());
      p.rotation = up.rotation * object.localRotation();
      p.scale = up.scale * object.localScale();
    }
    ++i;
  }
}

} // namespace engine
