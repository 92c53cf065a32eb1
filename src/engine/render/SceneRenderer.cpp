#include "engine/render/SceneRenderer.h"

#include "engine/Scene.h"
#include "engine/Shape.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/HeightFieldGrid.h"
#include "engine/render/Environment.h"
#include "engine/scenes/ProceduralAssets.h"

#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/VehicleKit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// The scene's shader, compiled twice: with TEXTURED for shapes whose material has a texture,
// without for plain colours (most of a level), which saves the software rasteriser a texture
// read a pixel. Light and fog are worked out per vertex (planes are finely divided for that).
const char* const kSceneVertex = R"(
uniform mat4 u_viewProjection;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColour;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform float u_tile;
uniform float u_unlit;
uniform vec3 u_eye;
uniform vec2 u_fog; // start, 1 / (end - start)
uniform vec3 u_fogColour;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_row0;
in vec4 a_row1;
in vec4 a_row2;
in vec4 a_colour;
in vec4 a_scale;
#ifdef TEXTURED
out vec2 v_uv;
#endif
out vec4 v_colour;
out vec3 v_fogColour;
void main() {
  // The instance gives a rotation and a place (the rows), the size, and a rounded box's radius
  // (0 for every other mesh): rounded boxes of every size are one mesh whose vertices hold the
  // corner they round, +-0.5 on each axis, and the round's normal.
  vec3 s = a_scale.xyz;
  float r = a_scale.w;
  vec3 local = a_position * s + (a_normal - 2.0 * a_position) * r;
  vec4 p = vec4(local, 1.0);
  vec3 world = vec3(dot(a_row0, p), dot(a_row1, p), dot(a_row2, p));
  // A stretched mesh's normals go through 1 / scale; a rounded box's are its own.
  vec3 ns = r > 0.0 ? a_normal : a_normal / (s * s);
  vec3 n = normalize(vec3(dot(a_row0.xyz, ns), dot(a_row1.xyz, ns), dot(a_row2.xyz, ns)));
#ifdef TEXTURED
  if (u_tile > 0.0) {
    // Tiled textures: metres across the face the normal picks, so a long road repeats its
    // picture along its length instead of stretching it.
    vec3 m = local;
    vec3 an = abs(a_normal);
    vec2 uv = (an.y >= an.x && an.y >= an.z) ? m.xz : ((an.x >= an.z) ? m.zy : m.xy);
    v_uv = vec2(uv.x, -uv.y) / u_tile;
  } else {
    v_uv = a_uv;
  }
#endif
  float up = 0.5 + 0.5 * n.y;
  vec3 light = u_skyAmbient * up + u_groundAmbient * (1.0 - up) +
               u_sunColour * max(dot(n, u_sunDirection), 0.0);
  light = mix(light, vec3(1.0), u_unlit);
  // Fog as a share of the fog's colour to add and of the lit colour to keep, so that a plain
  // colour's pixel is the interpolated colour and nothing more.
  float fog = clamp((distance(world, u_eye) - u_fog.x) * u_fog.y, 0.0, 1.0);
  v_colour = vec4(a_colour.rgb * light * (1.0 - fog), a_colour.a);
  v_fogColour = u_fogColour * fog;
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

const char* const kSceneFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
#ifdef TEXTURED
in vec2 v_uv;
#endif
in vec4 v_colour;
in vec3 v_fogColour;
out vec4 fragColour;
void main() {
#ifdef TEXTURED
  vec4 t = texture(u_texture, v_uv);
  fragColour = vec4(t.rgb * v_colour.rgb + v_fogColour, t.a * v_colour.a);
#else
  fragColour = vec4(v_colour.rgb + v_fogColour, v_colour.a);
#endif
}
)";

std::string variant(bool textured, const char* body) {
  return std::string("#version 300 es\n") + (textured ? "#define TEXTURED\n" : "") + body;
}

const char* const kSkyVertex = R"(#version 300 es
in vec2 a_position;
in vec4 a_colour;
out vec4 v_colour;
void main() {
  v_colour = a_colour;
  // On the far plane: drawn after the solid shapes, it fills only what they left uncovered.
  gl_Position = vec4(a_position, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision mediump float;
in vec4 v_colour;
out vec4 fragColour;
void main() {
  fragColour = v_colour;
}
)";

constexpr std::array<const char*, 2> kSkyAttributes{"a_position", "a_colour"};
constexpr int kSkyRows = 24;
// Below this elevation (a sine: about 10 degrees down) the sky is the one colour it fades to.
constexpr float kSkyFloor = -0.17f;
constexpr float kNear = 0.1f;
// Height-field patches: this many cells a side, culled one by one.
constexpr int kPatchCells = 64;
// Grids finer than this many samples a side are drawn with every second (third ...) sample.
constexpr int kMostDrawnSamples = 513;
// Planes wider than this many metres are drawn divided into cells a side.
constexpr float kLargePlane = 60.0f;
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
constexpr int kGroundCells = 32;

struct SkyVertex {
  glm::vec2 position;
  glm::vec4 colour;
};

Pixels blobPicture() {
  Pixels p(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) / 32.0f - 1.0f);
      const float a = 1.0f - glm::smoothstep(0.35f, 1.0f, d);
      p.at(x, y) = toRgba8(glm::vec4(0, 0, 0, a));
    }
  return p;
}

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

} // namespace

SceneRenderer::Program::Program(bool textured)
    : program(variant(textured, kSceneVertex).c_str(), variant(textured, kSceneFragment).c_str(),
              kMeshAttributes),
      viewProjection(program.uniform("u_viewProjection")),
      sunDirection(program.uniform("u_sunDirection")), sunColour(program.uniform("u_sunColour")),
      skyAmbient(program.uniform("u_skyAmbient")),
      groundAmbient(program.uniform("u_groundAmbient")), tile(program.uniform("u_tile")),
      unlit(program.uniform("u_unlit")), texture(program.uniform("u_texture")),
      eye(program.uniform("u_eye")), fogColour(program.uniform("u_fogColour")),
      fog(program.uniform("u_fog")) {}

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), plain_(false), textured_(true),
      skyProgram_(kSkyVertex, kSkyFragment, kSkyAttributes),
      blobTexture_(std::make_unique<GlTexture>(blobPicture(), TextureOptions{true, false, false})),
      box_(std::make_unique<GpuMesh>(unitBox())), plane_(std::make_unique<GpuMesh>(unitPlane())),
      groundPlane_(std::make_unique<GpuMesh>(unitPlane(kGroundCells))),
      cylinder_(std::make_unique<GpuMesh>(unitCylinder())),
      cone_(std::make_unique<GpuMesh>(unitCone())),
      sphere_(std::make_unique<GpuMesh>(unitSphere())),

      roundedBox_(std::make_unique<GpuMesh>(roundedBoxTemplate())),
      smallCylinder_(std::make_unique<GpuMesh>(unitCylinder(8))),
      smallCone_(std::make_unique<GpuMesh>(unitCone(8))),
      smallSphere_(std::make_unique<GpuMesh>(unitSphere(8, 5))),
      largeCylinder_(std::make_unique<GpuMesh>(unitCylinder(56))),
      largeCone_(std::make_unique<GpuMesh>(unitCone(56))),
      largeSphere_(std::make_unique<GpuMesh>(unitSphere(40, 24))) {
  constexpr auto stride = static_cast<GLsizei>(sizeof(SkyVertex));
  skyLayout_.attribute(skyBuffer_, 0, 2, GL_FLOAT, false, stride, offsetof(SkyVertex, position));
  skyLayout_.attribute(skyBuffer_, 1, 4, GL_FLOAT, false, stride, offsetof(SkyVertex, colour));
  VertexArray::unbind();
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::sceneEntered() {
  shapeMeshes_.clear();
  heightFields_.clear();
  groups_.clear();
  candidates_.clear();
  shadows_.clear();
  camera_ = nullptr;
  cameraObject_ = nullptr;
  environment_ = nullptr;
}

ViewSetup SceneRenderer::viewOf(const SceneObject& camera, float fieldOfView, float aspect,
                                float farPlane) {
  ViewSetup v;
  v.eye = camera.position();
  const Quat r = camera.rotation();
  // A camera looks along its object's +z with +y up.
  v.view = glm::lookAt(v.eye, v.eye + r * Vec3(0, 0, 1), r * Vec3(0, 1, 0));
  v.farPlane = farPlane;
  v.projection = glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 170.0f)),
                                  std::max(aspect, 1e-3f), kNear, farPlane);
  return v;
}

const GpuMesh* SceneRenderer::meshFor(const Shape& shape) {
  switch (shape.kind) {
  case ShapeKind::Box:
    return box_.get();
  case ShapeKind::Plane:
    // Light and fog change across a large plane: it gets vertices to carry them.
    return std::max(shape.size.x, shape.size.z) > kLargePlane ? groundPlane_.get() : plane_.get();
  case ShapeKind::Cylinder:
    return cylinder_.get();
  case ShapeKind::Cone:
    return cone_.get();
  case ShapeKind::Sphere:
    return sphere_.get();
  case ShapeKind::HeightField:
    return nullptr;
  case ShapeKind::RoundedBox:
    return roundedBox_.get();
  case ShapeKind::Extrusion:
    break;
  }
  auto found = shapeMeshes_.find(&shape);
  if (found != shapeMeshes_.end()) return found->second;
  std::string key = measuredKey('e', {shape.size.x});
  for (auto p : shape.profile)
    key += measuredKey(',', {p.x, p.y});
  auto& mesh = measured_[key];
  if (!mesh) mesh = std::make_unique<GpuMesh>(extrusion(shape.profile, shape.size.x));
  shapeMeshes_[&shape] = mesh.get();
  return mesh.get();
}

const SceneRenderer::HeightFieldMeshes* SceneRenderer::heightFieldFor(const HeightField& field) {
  auto& meshes = heightFields_[&field];
  if (meshes) return meshes.get();
  meshes = std::make_unique<HeightFieldMeshes>();
  const HeightFieldGrid grid(field);
  const int step = std::max(1, (std::max(grid.rows(), grid.cols()) + kMostDrawnSamples - 2) /
                                   (kMostDrawnSamples - 1));
  const int patch = kPatchCells * step;
  // Curtains deep enough to hide the seams of coarser neighbours.
  const float skirt = 1.0f + 0.05f *
                                 std::max(grid.sizeX() / static_cast<float>(grid.cols() - 1),
                                          grid.sizeZ() / static_cast<float>(grid.rows() - 1)) *
                                 8.0f;
  for (int r = 0; r < grid.rows() - 1; r += patch)
    for (int c = 0; c < grid.cols() - 1; c += patch) {
      HeightFieldMeshes::Patch p;
      for (int level = 0; level < 3; ++level)
        p.detail[level] = std::make_unique<GpuMesh>(
            heightFieldPatch(grid, r, std::min(r + patch, grid.rows() - 1), c,
                             std::min(c + patch, grid.cols() - 1), step << level, skirt));
      meshes->patches.push_back(std::move(p));
    }
  return meshes.get();
}

void SceneRenderer::addShape(const Shape& shape, Vec3 position, Quat rotation, Vec3 scale,
                             const SceneObject& object) {
  const auto* material = dynamic_cast<const MaterialAsset*>(shape.material);
  glm::vec4 colour = shape.colour;
  if (material) colour *= material->colour();
  const GlTexture* texture =
      &textures_.texture(shape.material ? shape.material->mainTexture() : nullptr);
  const float tile = material ? material->tile : 0.0f;
  const bool unlit = material && material->unlit;
  const bool blended = colour.a < 0.999f;

  if (shape.kind == ShapeKind::HeightField) {
    const auto* field = object.get<HeightField>();
    if (!field) return;
    // Metres, as the physics has it: the object's scale does not apply, its rotation does.
    const HeightFieldMeshes* meshes = heightFieldFor(*field);
    for (const auto& patch : meshes->patches) {
      const GpuMesh& finest = *patch.detail[0];
      Candidate c{{&finest, texture, tile, unlit, blended},
                  instanceOf(position, rotation, Vec3(1.0f), colour),
                  {},
                  finest.radius()};
      c.centre = transformPoint(c.instance, finest.centre());
      c.coarser[0] = patch.detail[1].get();
      c.coarser[1] = patch.detail[2].get();
      candidates_.push_back(c);
    }
    return;
  }
  const GpuMesh* mesh = meshFor(shape);
  if (!mesh) return;
  const Vec3 centre = position + rotation * (scale * shape.center);
  Vec3 meshScale = scale;
  float radius = 0.0f;
  if (shape.kind != ShapeKind::Extrusion) {
    Vec3 size = shape.size;
    if (shape.kind == ShapeKind::Plane) size.y = 1.0f;
    meshScale = scale * glm::max(size, Vec3(1e-4f));
  }
  meshScale = glm::sign(meshScale) * glm::max(glm::abs(meshScale), Vec3(1e-4f));
  // The object's scale stretches a rounded box's edges, not its rounds.
  if (shape.kind == ShapeKind::RoundedBox) {
    meshScale = glm::abs(meshScale);
    radius = roundedBoxRadius(meshScale, shape.radius);
  }
  Candidate c{{mesh, texture, tile, unlit, blended},
              instanceOf(centre, rotation, meshScale, colour, radius),
              {},
              0.0f};
  c.centre = transformPoint(c.instance, mesh->centre());
  const Vec3 a = glm::abs(meshScale);
  c.radius = mesh->radius() * std::max({a.x, a.y, a.z});
  // Round shapes small on screen are drawn with fewer sides.
  if (mesh == cylinder_.get()) {
    c.smaller = smallCylinder_.get();
    c.larger = largeCylinder_.get();
  } else if (mesh == cone_.get()) {
    c.smaller = smallCone_.get();
    c.larger = largeCone_.get();
  } else if (mesh == sphere_.get()) {
    c.smaller = smallSphere_.get();
    c.larger = largeSphere_.get();
  }
  candidates_.push_back(c);
}

void SceneRenderer::addShadow(Vec3 position, Quat rotation, glm::vec2 size, float opacity) {
  Candidate c{
      {plane_.get(), blobTexture_.get(), 0.0f, true, true},
      instanceOf(position, rotation, Vec3(size.x, 1.0f, size.y), glm::vec4(0, 0, 0, opacity)),
      position,
      0.5f * glm::length(size)};
  shadows_.push_back(c);
}

void SceneRenderer::visit(SceneObject& object, Vec3 parentPosition, Quat parentRotation,
                          Vec3 parentScale) {
  if (!object.activeInHierarchy() || object.removed() || &object == leftOut_) return;
  const Vec3 position = parentPosition + parentRotation * (parentScale * object.localPosition());
  const Quat rotation = parentRotation * object.localRotation();
  const Vec3 scale = parentScale * object.localScale();
  const BoxCollider* collider = nullptr;
  bool vehicle = false;
  for (const auto& component : object.components()) {
    Component* c = component.get();
    if (auto* shape = dynamic_cast<Shape*>(c)) {
      addShape(*shape, position, rotation, scale, object);
    } else if (auto* camera = dynamic_cast<Camera*>(c)) {
      // The highest depth wins; of equals, the first in the scene.
      if (!camera_ || camera->depth > camera_->depth) {
        camera_ = camera;
        cameraObject_ = &object;
      }
    } else if (auto* environment = dynamic_cast<Environment*>(c)) {
      if (!environment_) environment_ = environment;
    } else if (auto* blob = dynamic_cast<BlobShadow*>(c)) {
      addShadow(position + rotation * Vec3(0, 0.03f, 0), rotation,
                blob->size * glm::vec2(scale.x, scale.z), blob->opacity);
    } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      if (!box->trigger && !collider) collider = box;
    } else if (dynamic_cast<Vehicle*>(c)) {
      vehicle = true;
    }
  }
  // A vehicle's shadow: a little larger than its body, on the ground at its origin.
  if (vehicle && collider) {
    const Vec3 under = scale * Vec3(collider->center.x, 0.0f, collider->center.z);
    addShadow(position + rotation * (under + Vec3(0, 0.04f, 0)), rotation,
              glm::vec2(collider->size.x * scale.x * 1.15f + 0.3f,
                        collider->size.z * scale.z * 1.08f + 0.3f),
              0.55f);
  }
  for (SceneObject* child : object.children())
    visit(*child, position, rotation, scale);
}

void SceneRenderer::gather(Scene& scene) {
  candidates_.clear();
  shadows_.clear();
  camera_ = nullptr;
  cameraObject_ = nullptr;
  environment_ = nullptr;
  for (SceneObject* root : scene.roots())
    visit(*root, Vec3(0.0f), identityRotation(), Vec3(1.0f));
}

namespace {

// The sky's colour along a ray of the view (x, y from -1 to 1 across the screen).
glm::vec4 skyColour(const glm::mat4& inverseRotationProjection, float x, float y,
                    const Environment& environment) {
  const glm::vec4 top = environment.skyTop, horizon = environment.skyHorizon;
  const glm::vec4 below = glm::vec4(glm::vec3(horizon) * 0.85f, 1.0f);
  const glm::vec4 far = inverseRotationProjection * glm::vec4(x, y, 1.0f, 1.0f);
  const float e = glm::normalize(Vec3(far) / far.w).y;
  const glm::vec4 colour = e >= 0 ? glm::mix(horizon, top, std::pow(std::min(e * 1.6f, 1.0f), 0.7f))
                                  : glm::mix(horizon, below, std::min(-e * 6.0f, 1.0f));
  return glm::vec4(glm::vec3(colour), 1.0f);
}

} // namespace

void SceneRenderer::drawSky(const ViewSetup& view, const Environment& environment) {
  const glm::mat4 inverse = glm::inverse(view.projection * glm::mat4(glm::mat3(view.view)));
  // Well below the horizon the sky is one colour, which the screen was cleared to: the strip
  // starts at the lowest screen row that still looks up to near the horizon at either edge, so
  // the rasteriser does not test the ground's pixels against it.
  auto elevation = [&inverse](float x, float y) {
    const glm::vec4 far = inverse * glm::vec4(x, y, 1.0f, 1.0f);
    return glm::normalize(Vec3(far) / far.w).y;
  };
  float bottom = -1.0f;
  for (int step = 0; step < 64; ++step) {
    const float y = -1.0f + 2.0f * static_cast<float>(step) / 64.0f;
    if (std::max(elevation(-1.0f, y), elevation(1.0f, y)) >= kSkyFloor) break;
    bottom = y;
  }
  std::vector<SkyVertex> strip;
  strip.reserve(kSkyRows * 2 + 2);
  for (int r = 0; r <= kSkyRows; ++r) {
    const float y = bottom + (1.0f - bottom) * static_cast<float>(r) / kSkyRows;
    for (float x : {-1.0f, 1.0f})
      strip.push_back({{x, y}, skyColour(inverse, x, y, environment)});
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  skyProgram_.use();
  skyLayout_.bind();
  skyBuffer_.stream(strip.data(), strip.size() * sizeof(SkyVertex));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size()));
  VertexArray::unbind();
  ++stats_.drawCalls;
  stats_.triangles += kSkyRows * 2;
}

void SceneRenderer::Program::setFrame(const ViewSetup& view, const Environment& environment) const {
  program.use();
  program.set(viewProjection, view.projection * view.view);
  program.set(sunDirection, glm::normalize(environment.sunDirection));
  program.set(sunColour, Vec3(environment.sunColour));
  program.set(skyAmbient, Vec3(environment.skyAmbient));
  program.set(groundAmbient, Vec3(environment.groundAmbient));
  program.set(texture, 0);
  program.set(eye, view.eye);
  program.set(fogColour, Vec3(environment.skyHorizon));
  program.set(fog, glm::vec2(environment.fogStart,
                             1.0f / std::max(environment.fogEnd - environment.fogStart, 1e-3f)));
}

void SceneRenderer::drawGroups(bool blended, const ViewSetup& view,
                               const Environment& environment) {
  const Program* current = nullptr;
  for (auto* entry : order_) {
    const GroupKey& key = entry->first;
    const Group& group = entry->second;
    const std::size_t count = group.instances.size();
    if (key.blended != blended || !count) continue;
    const Program& program = key.texture == &textures_.white() ? plain_ : textured_;
    if (&program != current) {
      program.setFrame(view, environment);
      current = &program;
    }
    program.program.set(program.tile, key.tile);
    program.program.set(program.unlit, key.unlit ? 1.0f : 0.0f);
    if (current == &textured_) key.texture->bind(0);
    key.mesh->drawInstances(instanceBuffer_, group.first, count);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long>(key.mesh->triangles() * count);
  }
}

void SceneRenderer::draw(Scene& scene, glm::ivec2 screen) {
  stats_ = {};
  gather(scene);
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  if (!camera_ || !cameraObject_) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return;
  }
  static const Environment kClearDay;
  const Environment& environment = environment_ ? *environment_ : kClearDay;
  const float aspect = static_cast<float>(screen.x) / static_cast<float>(std::max(screen.y, 1));
  const ViewSetup view =
      viewOf(*cameraObject_, camera_->fieldOfView, aspect, environment.fogEnd + 10.0f);
  lastView_ = view;
  lastScreen_ = screen;
  const Frustum frustum(view.projection * view.view);

  for (auto& [key, group] : groups_) {
    group.instances.clear();
    group.largest = 0;
  }
  const float reach = environment.fogEnd;
  // Metres to pixels at a metre's distance: what is smaller on screen than a pixel is left out.
  const float pixels =
      static_cast<float>(screen.y) /
      (2.0f * std::tan(glm::radians(std::clamp(camera_->fieldOfView, 1.0f, 170.0f)) / 2));
  visible_.clear();
  for (const Candidate& c : candidates_) {
    const float d = glm::distance(c.centre, view.eye);
    if (d - c.radius > reach || !frustum.sees(c.centre, c.radius) ||
        c.radius * pixels < kSmallest * d) {
      ++stats_.culled;
      continue;
    }
    // Terrain patches: coarser the farther their nearest part. Round shapes: fewer sides when
    // they are small on screen.
    const GpuMesh* mesh = c.key.mesh;
    const float nearest = d - c.radius;
    if (c.coarser[1] && nearest > kCoarsest)
      mesh = c.coarser[1];
    else if (c.coarser[0] && nearest > kCoarser)
      mesh = c.coarser[0];
    else if (c.smaller && c.radius * pixels < kFewerSides * d)
      mesh = c.smaller;
    else if (c.larger && c.radius * pixels > kMoreSides * d)
      mesh = c.larger;
    visible_.push_back({d, &c, mesh});
  }
  std::sort(visible_.begin(), visible_.end(),
            [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
  for (const Visible& v : visible_) {
    GroupKey key = v.candidate->key;
    key.mesh = v.mesh;
    Group& group = groups_[key];
    group.instances.push_back(v.candidate->instance);
    group.largest = std::max(group.largest, v.candidate->radius);
    ++stats_.drawn;
  }
  // Shadows are soft and faint: only near ones, and not when a few pixels across.
  for (const Candidate& c : shadows_) {
    const float d = glm::distance(c.centre, view.eye);
    if (d - c.radius <= kShadowReach && c.radius * pixels >= kSmallestShadow * d &&
        frustum.sees(c.centre, c.radius))
      groups_[c.key].instances.push_back(c.instance);
  }

  // Small things before large ones (the ground, a hill), so those cover fewer hidden pixels.
  order_.clear();
  for (auto& entry : groups_)
    if (!entry.second.instances.empty()) order_.push_back(&entry);
  std::stable_sort(order_.begin(), order_.end(), [](const auto* a, const auto* b) {
    return a->second.largest < b->second.largest;
  });
  // Every instance of the frame in one buffer, group after group.
  uploaded_.clear();
  for (auto* entry : order_) {
    entry->second.first = uploaded_.size();
    uploaded_.insert(uploaded_.end(), entry->second.instances.begin(),
                     entry->second.instances.end());
  }
  instanceBuffer_.stream(uploaded_.data(), uploaded_.size() * sizeof(MeshInstance));

  // The colour of the sky well below the horizon (a whole clear costs almost nothing).
  const glm::vec3 below = glm::vec3(environment.skyHorizon) * 0.85f;
  glClearColor(below.r, below.g, below.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Solid shapes first, near ones first (each group's instances are sorted by distance, the
  // large ground last), so the software rasteriser shades few hidden pixels; then the sky
  // where nothing was drawn.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  drawGroups(false, view, environment);
  drawSky(view, environment);

  // Shadows and see-through shapes over the solid ones, without writing depth.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2.0f, -2.0f);
  drawGroups(true, view, environment);
  glDisable(GL_POLYGON_OFFSET_FILL);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

} // namespace engine

namespace engine {

std::optional<Rect> SceneRenderer::screenRect(const SceneObject& object) const {
  if (!camera_ || lastScreen_.x <= 0) return std::nullopt;
  // The object's world scale, as the scene works it out (parents' scales multiplied).
  Vec3 scale = object.localScale();
  for (const SceneObject* p = object.parent(); p; p = p->parent())
    scale *= p->localScale();
  const glm::mat4 viewProjection = lastView_.projection * lastView_.view;
  const glm::vec2 size(lastScreen_);
  bool any = false;
  glm::vec2 low(1e9f), high(-1e9f);
  bool behind = false;
  auto sphere = [&](Vec3 centre, float radius) {
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p =
          centre + radius * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
      const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
      if (clip.w <= kNear) {
        behind = true;
        continue;
      }
      const glm::vec2 ndc = glm::vec2(clip) / clip.w;
      const glm::vec2 pixel((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
      low = glm::min(low, pixel);
      high = glm::max(high, pixel);
      any = true;
    }
  };
  // Every shape of the object and of its active children, as bounding spheres.
  std::vector<std::pair<const SceneObject*, Vec3>> stack{{&object, scale}};
  while (!stack.empty()) {
    auto [o, s] = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy() || o->removed()) continue;
    for (const auto& c : o->components())
      if (const auto* shape = dynamic_cast<const Shape*>(c.get())) {
        const Vec3 extent = shape->kind == ShapeKind::Extrusion
                                ? Vec3(shape->size.x, 8.0f, 12.0f) // an outline's reach
                                : shape->size;
        float r = 0.5f * glm::length(glm::abs(s) * extent);
        if (shape->kind == ShapeKind::Extrusion) {
          float reach = 0;
          for (auto p : shape->profile)
            reach = std::max(reach, glm::length(p));
          r = glm::length(glm::abs(s) * Vec3(shape->size.x * 0.5f, reach, reach));
        }
        sphere(o->position() + o->rotation() * (s * shape->center), r);
      } else if (const auto* box = dynamic_cast<const BoxCollider*>(c.get())) {
        // A vehicle's shadow spreads round its body.
        if (!box->trigger && o->get<Vehicle>())
          sphere(o->position(), 0.5f * glm::length(glm::abs(s) * box->size) + 0.5f);
      }
    for (const SceneObject* child : o->children())
      stack.push_back({child, s * child->localScale()});
  }
  if (!any) return std::nullopt;
  if (behind) return Rect{0, 0, size.x, size.y};
  low = glm::clamp(low, glm::vec2(0.0f), size);
  high = glm::clamp(high, glm::vec2(0.0f), size);
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace engine
