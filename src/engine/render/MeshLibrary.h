#pragma once
// The meshes the scene is drawn with, in memory and known by number, so that the front end
// picks and sorts them without GL and the back end uploads each once. The unit meshes (box,
// plane, cylinder, cone, sphere, lump, the rounded-box template) are shared by every shape, with
// coarser and finer round ones for shapes small or large on screen; extrusions of the same
// measurements share one mesh; a height field is cut into patches, each in three levels of
// detail. Extrusions and height fields belong to the scene and go when a new one is entered.

#include "engine/render/MeshData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class HeightField;
class Shape;

using MeshId = std::uint32_t;
inline constexpr MeshId kNoMesh = ~MeshId{0};

class MeshLibrary {
public:
  MeshLibrary();

  // The mesh a shape is drawn with (kNoMesh for a height field, which has patches).
  MeshId meshFor(const Shape& shape);
  // A height field's patches: every sample, every second, every fourth.
  struct Patch {
    MeshId detail[3] = {kNoMesh, kNoMesh, kNoMesh};
  };
  const std::vector<Patch>& patchesOf(const HeightField& field);

  // Round shapes: the same mesh with fewer sides, and with more (kNoMesh for other meshes).
  MeshId fewerSides(MeshId mesh) const noexcept { return entries_[mesh].fewer; }
  MeshId moreSides(MeshId mesh) const noexcept { return entries_[mesh].more; }

  glm::vec3 centre(MeshId mesh) const noexcept { return entries_[mesh].centre; }
  float radius(MeshId mesh) const noexcept { return entries_[mesh].radius; }
  std::size_t triangles(MeshId mesh) const noexcept { return entries_[mesh].triangles; }
  std::size_t size() const noexcept { return entries_.size(); }
  // The vertices and indices (empty once handed to the receiver below).
  const MeshData& data(MeshId mesh) const noexcept { return entries_[mesh].data; }
  // The same, handed over: the copy here goes.
  MeshData take(MeshId mesh) noexcept { return std::move(entries_[mesh].data); }
  // Hands every mesh made from now on to `receive` as it is made, and keeps only its bounds:
  // the back end uploads each at once, so a large terrain's patches (tens of megabytes) are
  // never all in memory together. The meshes made before stay here (data()).
  void handMadeMeshesTo(std::function<void(MeshId, const MeshData&)> receive) {
    receive_ = std::move(receive);
  }

  // A new scene: its extrusions and height fields go; the shared meshes stay.
  void sceneEntered();
  // The shared meshes, numbered below this, outlive scenes.
  std::size_t sharedCount() const noexcept { return shared_; }

  MeshId box, plane, groundPlane, cylinder, cone, sphere, lump, roundedBox;

private:
  struct Entry {
    MeshData data;
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    std::size_t triangles = 0;
    MeshId fewer = kNoMesh;
    MeshId more = kNoMesh;
  };
  MeshId add(MeshData data);
  MeshId addRound(MeshData normal, MeshData fewer, MeshData more);

  std::vector<Entry> entries_;
  std::size_t shared_ = 0;
  std::function<void(MeshId, const MeshData&)> receive_;
  // Extrusions by a key of their measurements, and the shapes that were given them.
  std::map<std::string, MeshId> measured_;
  std::unordered_map<const Shape*, MeshId> shapeMeshes_;
  std::unordered_map<const HeightField*, std::vector<Patch>> heightFields_;
};

} // namespace engine
