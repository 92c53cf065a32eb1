/*
 * Builds meshes, numbers each by its index in one growing array, and answers which number a shape
 * or height field is drawn with. The constructor fills the front of the array with shared meshes;
 * scene meshes are appended behind them on first request and cached by shape, measurements or
 * height field. Entering a scene cuts the array back to the shared part and empties those caches
 * with it, so the numbers above that part are then given out again for other meshes.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/Shape.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/HeightFieldGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Height-field patches: this many cells a side, culled one by one.
constexpr int kPatchCells = 64;
// Grids finer than this many samples a side are drawn with every second (third ...) sample.
constexpr int kMostDrawnSamples = 513;
// Planes wider than this many metres are drawn divided into cells a side.
constexpr float kLargePlane = 60.0f;
constexpr int kGroundCells = 32;

// The letter keeps kinds apart and the colons keep numbers apart: 'e' with 2.5 gives "e:2500", and
// a profile point (0.1, 0.25) appends ",:100:250".
std::string measuredKey(char kind, std::initializer_list<float> numbers) {
  std::string key(1, kind);
  char text[32];
  for (float n : numbers) {
    // Millimetres: shapes that measure the same to the millimetre share a mesh.
    std::snprintf(text, sizeof text, ":%ld", std::lround(static_cast<double>(n) * 1000.0));
    key += text;
  }
  return key;
}

} // namespace

MeshLibrary::MeshLibrary() {
  box = add(unitBox());
  plane = add(unitPlane());
  groundPlane = add(unitPlane(kGroundCells));
  cylinder = addRound(unitCylinder(), unitCylinder(8), unitCylinder(56));
  cone = addRound(unitCone(), unitCone(8), unitCone(56));
  sphere = addRound(unitSphere(), unitSphere(8, 5), unitSphere(40, 24));
  lump = addRound(unitLump(), unitLump(6, 4), unitLump(16, 10));
  roundedBox = add(roundedBoxTemplate());
  // Taken after the last shared add: three single meshes, four round ones of three each and the
  // template make 16, so scene meshes are numbered from 16.
  shared_ = entries_.size();
}

MeshId MeshLibrary::add(MeshData data) {
  Entry e;
  e.centre = data.centre();
  e.radius = data.radius();
  e.triangles = data.triangles();
  const auto id = static_cast<MeshId>(entries_.size());
  // The receiver runs before the entry is stored, so it must work from the id and data passed to
  // it: looking that id up here would read past the array.
  if (receive_)
    receive_(id, data);
  else
    e.data = std::move(data);
  entries_.push_back(std::move(e));
  return id;
}

MeshId MeshLibrary::addRound(MeshData normal, MeshData fewer, MeshData more) {
  const MeshId id = add(std::move(normal));
  const MeshId f = add(std::move(fewer));
  const MeshId m = add(std::move(more));
  // Linked by index once all three are in, since each add may move the entries. The coarser and
  // finer meshes keep kNoMesh themselves.
  entries_[id].fewer = f;
  entries_[id].more = m;
  return id;
}

MeshId MeshLibrary::meshFor(const Shape& shape) {
  switch (shape.kind) {
  case ShapeKind::Box:
    return box;
  case ShapeKind::Plane:
    // Light and fog change across a large plane: it gets vertices to carry them.
    return std::max(shape.size.x, shape.size.z) > kLargePlane ? groundPlane : plane;
  case ShapeKind::Cylinder:
    return cylinder;
  case ShapeKind::Cone:
    return cone;
  case ShapeKind::Sphere:
    return sphere;
  case ShapeKind::Lump:
    return lump;
  case ShapeKind::HeightField:
    return kNoMesh;
  case ShapeKind::RoundedBox:
    return roundedBox;
  case ShapeKind::Extrusion:
  case ShapeKind::RoundedExtrusion:
  case ShapeKind::Lathe:
    break;
  }
  // Looking up the address first saves building the key. It also means a shape's measurements are
  // read once: a later change to them shows only after sceneEntered.
  auto found = shapeMeshes_.find(&shape);
  if (found != shapeMeshes_.end()) return found->second;
  std::string key;
  if (shape.kind == ShapeKind::Extrusion)
    key = measuredKey('e', {shape.size.x});
  else if (shape.kind == ShapeKind::RoundedExtrusion)
    key = measuredKey('r', {shape.size.x, shape.radius});
  else
    key = measuredKey('l', {});
  for (auto p : shape.profile)
    key += measuredKey(',', {p.x, p.y});
  auto [entry, made] = measured_.try_emplace(key, kNoMesh);
  if (made) {
    if (shape.kind == ShapeKind::Extrusion)
      entry->second = add(extrusion(shape.profile, shape.size.x));
    else if (shape.kind == ShapeKind::RoundedExtrusion)
      entry->second = add(roundedExtrusion(shape.profile, shape.size.x, shape.radius));
    else
      entry->second = add(lathe(shape.profile));
  }
  shapeMeshes_[&shape] = entry->second;
  return entry->second;
}

const std::vector<MeshLibrary::Patch>& MeshLibrary::patchesOf(const HeightField& field) {
  auto [found, made] = heightFields_.try_emplace(&field);
  std::vector<Patch>& patches = found->second;
  if (!made) return patches;
  const HeightFieldGrid grid(field);
  const int step = std::max(1, (std::max(grid.rows(), grid.cols()) + kMostDrawnSamples - 2) /
                                   (kMostDrawnSamples - 1));
  // At step 2 a full patch spans 128 grid cells yet draws 64 a side at the first level, then 32
  // and 16.
  const int cells = kPatchCells * step;
  // Curtains deep enough to hide the seams of coarser neighbours.
  const float skirt = 1.0f + 0.05f *
                                 std::max(grid.sizeX() / static_cast<float>(grid.cols() - 1),
                                          grid.sizeZ() / static_cast<float>(grid.rows() - 1)) *
                                 8.0f;
  for (int r = 0; r < grid.rows() - 1; r += cells)
    for (int c = 0; c < grid.cols() - 1; c += cells) {
      Patch p;
      for (int level = 0; level < 3; ++level)
        p.detail[level] =
            add(heightFieldPatch(grid, r, std::min(r + cells, grid.rows() - 1), c,
                                 std::min(c + cells, grid.cols() - 1), step << level, skirt));
      patches.push_back(p);
    }
  return patches;
}

void MeshLibrary::sceneEntered() {
  entries_.resize(shared_);
  // These maps hold numbers that were just cut off, under addresses a later scene's objects may
  // reuse, so they must be emptied along with the array.
  measured_.clear();
  shapeMeshes_.clear();
  heightFields_.clear();
}

} // namespace engine
