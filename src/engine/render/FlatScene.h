#pragma once
// The scene's objects as flat arrays in drawing order (depth first from the roots, as the tree
// is), with the parts the renderer draws from: shapes, blob shadows, cameras, environments.
// Objects with none of those, and nothing under them that has one, are left out.
// World transforms are kept in an array and worked out again only for objects whose own
// transform or an ancestor's changed since the last frame (the object's transform version),
// so a frame is loops over arrays, not a walk of the tree. The arrays are rebuilt when the
// scene's structure changes (an object made or a component added).

#include "platform/Math.h"

#include <cstdint>
#include <vector>

class Camera;
class SceneObject;

namespace engine {

class BlobShadow;
class Environment;
class HeightField;
class PaintMaterial;
class Scene;
class Shape;

struct WorldPose {
  Vec3 position{0.0f};
  Quat rotation = identityRotation();
  Vec3 scale{1.0f};
};

class FlatScene {
public:
  template <class T> struct Part {
    std::uint32_t object; // index into the objects' arrays
    T* part;
  };
  struct ShapePart {
    std::uint32_t object;
    const Shape* shape;
    const HeightField* field; // the object's, for height-field shapes
  };

  // Re-reads the scene when it is another or its structure changed; then brings the world
  // transforms up to date and marks what is drawn this frame: active, not removed and not
  // under `leftOut`.
  void update(Scene& scene, const SceneObject* leftOut);
  // Forgets the scene: the next update reads it afresh.
  void clear();

  const WorldPose& pose(std::uint32_t object) const noexcept { return poses_[object]; }
  bool shown(std::uint32_t object) const noexcept { return shown_[object] != 0; }
  // The object's parent among the arrays; -1 for a root.
  std::int32_t parent(std::uint32_t object) const noexcept { return parents_[object]; }
  const SceneObject& object(std::uint32_t object) const noexcept { return *objects_[object]; }
  std::size_t objectCount() const noexcept { return objects_.size(); }
  // Transforms worked out again in the last update (moved objects and everything under them).
  std::size_t recomputed() const noexcept { return recomputed_; }
  // Grows each time the arrays are rebuilt: what is kept per part must be read again.
  std::uint64_t generation() const noexcept { return generation_; }

  const std::vector<ShapePart>& shapes() const noexcept { return shapes_; }
  const std::vector<Part<const BlobShadow>>& blobShadows() const noexcept { return blobs_; }
  const std::vector<Part<const PaintMaterial>>& paints() const noexcept { return paints_; }
  const std::vector<Part<const Camera>>& cameras() const noexcept { return cameras_; }
  const std::vector<Part<const Environment>>& environments() const noexcept {
    return environments_;
  }

private:
  void rebuild(Scene& scene);
  // True when the object or one under it has a part the renderer draws from.
  bool add(SceneObject& object, std::int32_t parent);

  const Scene* scene_ = nullptr;
  std::uint64_t structure_ = 0;
  std::vector<SceneObject*> objects_;
  std::vector<std::int32_t> parents_; // -1 for roots
  std::vector<std::uint32_t> ends_;   // one past the object's last descendant
  std::vector<std::uint64_t> versions_;
  std::vector<WorldPose> poses_;
  std::vector<std::uint8_t> shown_;
  std::vector<std::uint8_t> moved_;
  std::vector<std::uint8_t> stale_; // passed over while hidden: worked out again when shown
  std::size_t recomputed_ = 0;
  std::uint64_t generation_ = 0;
  std::vector<ShapePart> shapes_;
  std::vector<Part<const BlobShadow>> blobs_;
  std::vector<Part<const PaintMaterial>> paints_;
  std::vector<Part<const Camera>> cameras_;
  std::vector<Part<const Environment>> environments_;
};

} // namespace engine
