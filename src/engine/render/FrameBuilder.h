#pragma once
// The renderer's front end: from the scene and its active camera, the frame to draw
// (FrameDescription.h) without touching GL. The camera with the highest depth sees (of equals,
// the first in the scene), lit by the scene's first active Environment (a clear midday
// without one). What the camera cannot see is culled: outside the view, beyond the fog, or
// smaller than a pixel. Levels of detail are picked per instance: terrain patches coarser the
// farther their nearest part, round shapes with fewer sides when small on screen and more when
// large. At a quality with a shadow map, the casters inside the sun's box around the near part
// of the view are batched for it; at low quality, blob shadows come from BlobShadow components
// instead, near ones only.

#include "engine/render/FlatScene.h"
#include "engine/render/FrameDescription.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/MeshLibrary.h"

#include <unordered_map>
#include <utility>
#include <vector>

class Camera;
class SceneObject;

namespace engine {

class Scene;

class FrameBuilder {
public:
  // The frame of `scene` on a screen of `screen` pixels.
  const FrameDescription& build(Scene& scene, glm::ivec2 screen);
  // A new scene: its meshes and materials go.
  void sceneEntered();
  // Leaves the object and everything under it out of the frames built until it is set again.
  void leaveOut(const SceneObject* object) noexcept { leftOut_ = object; }
  // From the next frame on (default: GraphicsQuality::Default).
  void setQuality(GraphicsQuality quality) noexcept { quality_ = quality; }
  GraphicsQuality quality() const noexcept { return quality_; }

  const FrameDescription& frame() const noexcept { return frame_; }
  // The camera the last frame was seen through (nullptr: none was active).
  const Camera* camera() const noexcept { return camera_; }
  MeshLibrary& meshes() noexcept { return meshes_; }
  const MaterialTable& materials() const noexcept { return materials_; }
  const FlatScene& flatScene() const noexcept { return flat_; }

private:
  struct Candidate {
    MaterialId material;
    MeshId mesh;
    MeshInstance instance;
    Vec3 centre;
    float radius;
    float drawDistance = 0.0f; // the shape's own (0: none)
    // Height-field patches: coarser drawings for farther away (mesh is the finest).
    MeshId coarser[2] = {kNoMesh, kNoMesh};
    // Round shapes: the same with fewer sides and with more.
    MeshId fewer = kNoMesh;
    MeshId more = kNoMesh;
    bool blended = false;
  };
  struct Visible {
    float distance;
    std::uint32_t candidate;
    MeshId mesh;
  };
  // A shape's material as last met, and its number.
  struct KnownMaterial {
    MaterialDescription material;
    bool known = false;
    MaterialId id = 0;
  };

  void collect();
  void addShape(std::size_t part);
  MaterialId materialFor(std::size_t part, const Shape& shape, float alpha);
  void cull();
  void batch();
  void batchCasters();

  FlatScene flat_;
  MeshLibrary meshes_;
  MaterialTable materials_;
  // The textures shown levels paint their materials with this frame (PaintMaterial).
  std::vector<std::pair<const Material*, const Texture*>> painted_;
  FrameDescription frame_;
  const SceneObject* leftOut_ = nullptr;
  GraphicsQuality quality_ = GraphicsQuality::Default;
  std::vector<std::uint32_t> casterOrder_;
  const Camera* camera_ = nullptr;
  const SceneObject* cameraObject_ = nullptr;
  std::uint64_t knownGeneration_ = 0;
  std::vector<KnownMaterial> known_;
  MaterialId blobMaterial_ = 0;
  std::vector<Candidate> candidates_;
  std::vector<Candidate> shadows_;
  std::vector<Visible> visible_;
  std::vector<std::uint32_t> batchOfVisible_;
  std::unordered_map<std::uint64_t, std::uint32_t> batchIndex_;
  std::vector<DrawBatch> batches_;
  std::vector<std::uint32_t> order_;
  std::vector<std::uint32_t> cursor_;
};

} // namespace engine
