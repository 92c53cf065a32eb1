#include "engine/render/FrameBuilder.h"

#include "engine/Scene.h"
#include "engine/Shape.h"
#include "engine/render/Environment.h"
#include "engine/render/PaintMaterial.h"

#include "platform/Camera.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Terrain patches whose nearest part is this far are drawn with every second (fourth) sample.
constexpr float kCoarser = 90.0f;
constexpr float kCoarsest = 220.0f;
// Cylinders, cones and spheres less than this many pixels round are drawn with fewer sides.
constexpr float kFewerSides = 24.0f;
// ... and those more than this many, with more (a showroom's stand seen close).
constexpr float kMoreSides = 220.0f;
// Blob shadows are drawn within this many metres, and when at least this many pixels round.
constexpr float kShadowReach = 80.0f;
constexpr float kSmallestShadow = 6.0f;
// Shapes smaller on screen than this many pixels across are not drawn.
constexpr float kSmallest = 1.0f;
// Shapes nearer the eye than this cast shadows (the reach of a shadow map).
constexpr float kCasterReach = 80.0f;

// A mesh drawn turned by `rotation` at `position`, stretched by `scale`; `radius` for rounded
// boxes only.
MeshInstance instanceOf(Vec3 position, Quat rotation, Vec3 scale, glm::vec4 colour,
                        float radius = 0.0f) {
  const glm::mat3 m = glm::mat3_cast(rotation);
  MeshInstance i;
  i.row0 = {m[0][0], m[1][0], m[2][0], position.x};
  i.row1 = {m[0][1], m[1][1], m[2][1], position.y};
  i.row2 = {m[0][2], m[1][2], m[2][2], position.z};
  i.colour = colour;
  i.scale = glm::vec4(scale, radius);
  return i;
}

// Where a point of the mesh (before its stretch) lands in the world.
Vec3 transformPoint(const MeshInstance& i, Vec3 p) {
  const glm::vec4 q(p * Vec3(i.scale), 1.0f);
  return {glm::dot(i.row0, q), glm::dot(i.row1, q), glm::dot(i.row2, q)};
}

struct Frustum {
  std::array<glm::vec4, 6> planes;
  explicit Frustum(const glm::mat4& m) {
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
              row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (auto& p : planes)
      p /= glm::length(glm::vec3(p));
  }
  bool sees(Vec3 centre, float radius) const {
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

SceneLight lightOf(const Environment& e) {
  return {e.sunDirection, e.sunColour,  e.skyAmbient, e.groundAmbient,
          e.skyTop,       e.skyHorizon, e.fogStart,   e.fogEnd};
}

// Blended after opaque; then the batch's largest radius (a positive float's bits sort as the
// float does), then material, then mesh.
std::uint64_t sortKeyOf(bool blended, float largest, MaterialId material, MeshId mesh) {
  // memcpy, not std::bit_cast: the browser build's library lacks it.
  const float positive = std::max(largest, 0.0f);
  std::uint32_t size = 0;
  std::memcpy(&size, &positive, sizeof size);
  size &= 0x7fffffffu;
  return (std::uint64_t{blended} << 63) | (std::uint64_t{size} << 32) |
         (std::uint64_t{std::min<MaterialId>(material, 0xfff)} << 20) |
         std::uint64_t{mesh & 0xfffffu};
}

} // namespace

void FrameBuilder::sceneEntered() {
  meshes_.sceneEntered();
  materials_.clear();
  flat_.clear();
  known_.clear();
  painted_.clear();
  candidates_.clear();
  shadows_.clear();
  camera_ = nullptr;
  cameraObject_ = nullptr;
}

MaterialId FrameBuilder::materialFor(std::size_t part, const Shape& shape, float alpha) {
  // Read every frame (a material's texture may be replaced), looked up only when it changed.
  KnownMaterial& k = known_[part];
  const Texture* painted = nullptr;
  for (const auto& [m, texture] : painted_)
    if (m == shape.material) painted = texture;
  const MaterialDescription material =
      materialOf(shape.material, alpha, painted, quality_ != GraphicsQuality::Low);
  if (!k.known || k.material != material) k = {material, true, materials_.idOf(material)};
  return k.id;
}

void FrameBuilder::addShape(std::size_t part) {
  const FlatScene::ShapePart& p = flat_.shapes()[part];
  const Shape& shape = *p.shape;
  const WorldPose& pose = flat_.pose(p.object);
  const glm::vec4 colour = colourOf(shape);
  const MaterialId material = materialFor(part, shape, colour.a);
  const bool blended = materials_[material].blended;

  if (shape.kind == ShapeKind::HeightField) {
    if (!p.field) return;
    // Metres, as the physics has it: the object's scale does not apply, its rotation does.
    for (const auto& patch : meshes_.patchesOf(*p.field)) {
      const MeshId finest = patch.detail[0];
      Candidate c{material,
                  finest,
                  instanceOf(pose.position, pose.rotation, Vec3(1.0f), colour),
                  {},
                  meshes_.radius(finest)};
      c.centre = transformPoint(c.instance, meshes_.centre(finest));
      c.coarser[0] = patch.detail[1];
      c.coarser[1] = patch.detail[2];
      c.blended = blended;
      candidates_.push_back(c);
    }
    return;
  }
  const MeshId mesh = meshes_.meshFor(shape);
  if (mesh == kNoMesh) return;
  const Vec3 centre = pose.position + pose.rotation * (pose.scale * shape.center);
  Vec3 meshScale = pose.scale;
  float radius = 0.0f;
  if (!measuredMesh(shape.kind)) {
    Vec3 size = shape.size;
    if (shape.kind == ShapeKind::Plane) size.y = 1.0f;
    meshScale = pose.scale * glm::max(size, Vec3(1e-4f));
  }
  meshScale = glm::sign(meshScale) * glm::max(glm::abs(meshScale), Vec3(1e-4f));
  // The object's scale stretches a rounded box's edges, not its rounds.
  if (shape.kind == ShapeKind::RoundedBox) {
    meshScale = glm::abs(meshScale);
    radius = roundedBoxRadius(meshScale, shape.radius);
  }
  // A swaying shape bends by its height above its object's base (a tree's crown above the
  // tree's foot, its parent), so that the tiers of one crown bend as one; the instance's
  // radius, unused by them, carries the metres from that base up to the shape's own.
  if (materials_[material].variant == ShaderVariant::Swaying) {
    const std::int32_t parent = flat_.parent(p.object);
    const float foot =
        parent >= 0 ? flat_.pose(static_cast<std::uint32_t>(parent)).position.y : pose.position.y;
    radius = centre.y - std::abs(meshScale.y) * 0.5f - foot;
  }
  Candidate c{
      material, mesh, instanceOf(centre, pose.rotation, meshScale, colour, radius), {}, 0.0f};
  c.centre = transformPoint(c.instance, meshes_.centre(mesh));
  const Vec3 a = glm::abs(meshScale);
  c.radius = meshes_.radius(mesh) * std::max({a.x, a.y, a.z});
  c.fewer = meshes_.fewerSides(mesh);
  c.more = meshes_.moreSides(mesh);
  c.blended = blended;
  c.drawDistance = shape.drawDistance;
  candidates_.push_back(c);
}

void FrameBuilder::collect() {
  candidates_.clear();
  shadows_.clear();
  if (flat_.generation() != knownGeneration_ || known_.size() != flat_.shapes().size()) {
    known_.assign(flat_.shapes().size(), KnownMaterial{});
    knownGeneration_ = flat_.generation();
  }
  for (std::size_t i = 0; i < flat_.shapes().size(); ++i)
    if (flat_.shown(flat_.shapes()[i].object)) addShape(i);
  blobMaterial_ = materials_.idOf(shadowBlobMaterial());
  // With a shadow map the map shades the ground: a blob as well would darken it twice.
  if (shadowSettingsOf(quality_).mapSize > 0) return;
  for (const auto& [object, blob] : flat_.blobShadows()) {
    if (!flat_.shown(object)) continue;
    const WorldPose& pose = flat_.pose(object);
    const Vec3 at =
        pose.position + pose.rotation * (pose.scale * Vec3(blob->offset.x, 0.0f, blob->offset.z) +
                                         Vec3(0.0f, blob->offset.y, 0.0f));
    const glm::vec2 size = blob->size * glm::vec2(pose.scale.x, pose.scale.z);
    Candidate c{blobMaterial_, meshes_.plane,
                instanceOf(at, pose.rotation, Vec3(size.x, 1.0f, size.y),
                           glm::vec4(0, 0, 0, blob->opacity)),
                at, 0.5f * glm::length(size)};
    c.blended = true;
    shadows_.push_back(c);
  }
}

void FrameBuilder::cull() {
  const ViewSetup& view = frame_.view;
  const Frustum frustum(view.projection * view.view);
  const float reach = frame_.light.fogEnd;
  // Metres to pixels at a metre's distance: what is smaller on screen than a pixel is left out.
  const float pixels =
      static_cast<float>(frame_.screen.y) /
      (2.0f * std::tan(glm::radians(std::clamp(camera_->fieldOfView, 1.0f, 170.0f)) / 2));
  visible_.clear();
  for (std::uint32_t i = 0; i < candidates_.size(); ++i) {
    const Candidate& c = candidates_[i];
    const float d = glm::distance(c.centre, view.eye);
    // A shape with a draw distance of its own is gone beyond it, its shadow too.
    if (c.drawDistance > 0.0f && d - c.radius > c.drawDistance) {
      ++frame_.culled;
      continue;
    }
    if (!c.blended && c.coarser[0] == kNoMesh && d - c.radius <= kCasterReach)
      frame_.casters.push_back({c.material, c.mesh, c.instance, c.centre, c.radius});
    if (d - c.radius > reach || !frustum.sees(c.centre, c.radius) ||
        c.radius * pixels < kSmallest * d) {
      ++frame_.culled;
      continue;
    }
    MeshId mesh = c.mesh;
    const float nearest = d - c.radius;
    if (c.coarser[1] != kNoMesh && nearest > kCoarsest)
      mesh = c.coarser[1];
    else if (c.coarser[0] != kNoMesh && nearest > kCoarser)
      mesh = c.coarser[0];
    else if (c.fewer != kNoMesh && c.radius * pixels < kFewerSides * d)
      mesh = c.fewer;
    else if (c.more != kNoMesh && c.radius * pixels > kMoreSides * d)
      mesh = c.more;
    visible_.push_back({d, i, mesh});
  }
  std::sort(visible_.begin(), visible_.end(),
            [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
  frame_.drawn = static_cast<int>(visible_.size());
  // Shadows are soft and faint: only near ones, and not when a few pixels across. They follow
  // the shapes in the list, nearest first like them.
  const std::size_t shapes = visible_.size();
  for (std::uint32_t i = 0; i < shadows_.size(); ++i) {
    const Candidate& c = shadows_[i];
    const float d = glm::distance(c.centre, view.eye);
    if (d - c.radius <= kShadowReach && c.radius * pixels >= kSmallestShadow * d &&
        frustum.sees(c.centre, c.radius))
      visible_.push_back({d, i, c.mesh});
  }
  std::stable_sort(visible_.begin() + static_cast<std::ptrdiff_t>(shapes), visible_.end(),
                   [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
}

void FrameBuilder::batch() {
  batchIndex_.clear();
  batches_.clear();
  batchOfVisible_.resize(visible_.size());
  const std::size_t shapes = static_cast<std::size_t>(frame_.drawn);
  for (std::size_t v = 0; v < visible_.size(); ++v) {
    const bool shadow = v >= shapes;
    const Candidate& c =
        shadow ? shadows_[visible_[v].candidate] : candidates_[visible_[v].candidate];
    const std::uint64_t key = (std::uint64_t{c.material} << 32) | visible_[v].mesh;
    auto [found, made] = batchIndex_.try_emplace(key, static_cast<std::uint32_t>(batches_.size()));
    if (made) batches_.push_back({0, c.material, visible_[v].mesh, 0, 0, 0.0f});
    DrawBatch& b = batches_[found->second];
    ++b.count;
    // A blob shadow lies flat: it does not count as large.
    if (!shadow) b.largest = std::max(b.largest, c.radius);
    batchOfVisible_[v] = found->second;
  }
  for (DrawBatch& b : batches_)
    b.sortKey = sortKeyOf(materials_[b.material].blended, b.largest, b.material, b.mesh);
  // The batches' places in the instance list, in drawing order.
  std::vector<std::uint32_t>& order = order_;
  order.resize(batches_.size());
  for (std::uint32_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
    return batches_[a].sortKey < batches_[b].sortKey;
  });
  std::uint32_t first = 0;
  for (std::uint32_t i : order) {
    batches_[i].first = first;
    first += batches_[i].count;
  }
  frame_.instances.resize(first);
  cursor_.assign(batches_.size(), 0);
  for (std::size_t v = 0; v < visible_.size(); ++v) {
    const std::uint32_t bi = batchOfVisible_[v];
    DrawBatch& b = batches_[bi];
    const bool shadow = v >= shapes;
    const Candidate& c =
        shadow ? shadows_[visible_[v].candidate] : candidates_[visible_[v].candidate];
    const std::uint32_t n = cursor_[bi]++;
    // Solid ones near to far, blended ones far to near.
    const bool farFirst = materials_[b.material].blended;
    frame_.instances[b.first + (farFirst ? b.count - 1 - n : n)] = c.instance;
  }
  for (std::uint32_t i : order)
    (materials_[batches_[i].material].blended ? frame_.blended : frame_.opaque)
        .push_back(batches_[i]);
}

void FrameBuilder::batchCasters() {
  ShadowMapFrame& shadow = frame_.shadow;
  const std::vector<ShadowCaster>& casters = frame_.casters;
  casterOrder_.clear();
  for (std::uint32_t i = 0; i < casters.size(); ++i) {
    const ShadowCaster& c = casters[i];
    // A flat plane on the ground shades nothing but itself.
    if (c.mesh == meshes_.plane || c.mesh == meshes_.groundPlane) continue;
    if (shadow.box.holds(c.centre, c.radius)) casterOrder_.push_back(i);
  }
  auto keyOf = [&](std::uint32_t i) {
    return (std::uint64_t{casters[i].material} << 32) | casters[i].mesh;
  };
  std::sort(casterOrder_.begin(), casterOrder_.end(),
            [&](std::uint32_t a, std::uint32_t b) { return keyOf(a) < keyOf(b); });
  for (std::uint32_t i : casterOrder_) {
    const ShadowCaster& c = casters[i];
    if (shadow.batches.empty() || shadow.batches.back().material != c.material ||
        shadow.batches.back().mesh != c.mesh)
      shadow.batches.push_back(
          {0, c.material, c.mesh, static_cast<std::uint32_t>(shadow.instances.size()), 0, 0.0f});
    DrawBatch& b = shadow.batches.back();
    ++b.count;
    b.largest = std::max(b.largest, c.radius);
    shadow.instances.push_back(c.instance);
  }
}

const FrameDescription& FrameBuilder::build(Scene& scene, glm::ivec2 screen) {
  frame_.hasCamera = false;
  frame_.screen = screen;
  frame_.instances.clear();
  frame_.opaque.clear();
  frame_.blended.clear();
  frame_.casters.clear();
  frame_.shadow.drawn = false;
  frame_.shadow.instances.clear();
  frame_.shadow.batches.clear();
  frame_.drawn = 0;
  frame_.culled = 0;
  flat_.update(scene, leftOut_);
  camera_ = nullptr;
  cameraObject_ = nullptr;
  // The highest depth wins; of equals, the first in the scene.
  for (const auto& [object, camera] : flat_.cameras())
    if (flat_.shown(object) && (!camera_ || camera->depth > camera_->depth)) {
      camera_ = camera;
      cameraObject_ = &flat_.object(object);
    }
  const Environment* environment = nullptr;
  for (const auto& [object, e] : flat_.environments())
    if (flat_.shown(object)) {
      environment = e;
      break;
    }
  // The material itself is left alone: it outlives the scene whose textures paint it.
  painted_.clear();
  for (const auto& [object, paint] : flat_.paints())
    if (flat_.shown(object) && paint->material && paint->texture)
      painted_.emplace_back(paint->material, paint->texture);
  if (!camera_) return frame_;
  static const Environment kClearDay;
  frame_.light = lightOf(environment ? *environment : kClearDay);
  frame_.hasCamera = true;
  frame_.time = static_cast<float>(std::fmod(scene.services().clock.time(), 600.0));
  const float aspect = static_cast<float>(screen.x) / static_cast<float>(std::max(screen.y, 1));
  frame_.view = viewOf(*cameraObject_, camera_->fieldOfView, aspect, frame_.light.fogEnd + 10.0f);
  collect();
  cull();
  batch();
  frame_.shadow.settings = shadowSettingsOf(quality_);
  if (frame_.shadow.settings.mapSize > 0) {
    frame_.shadow.drawn = true;
    frame_.shadow.box = fitLightBox(frame_.view, frame_.light.sunDirection,
                                    frame_.shadow.settings.reach, frame_.shadow.settings.mapSize);
    batchCasters();
  }
  return frame_;
}

} // namespace engine
