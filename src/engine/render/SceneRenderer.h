#pragma once
// Draws a scene's 3D view: the shapes of active objects, seen through the active camera with
// the highest depth, lit by the scene's Environment (sun, sky ambient, fog, sky gradient), with
// soft blob shadows under vehicles and BlobShadow objects.
//
// Every frame it walks the active objects once, works out their world transforms, culls what
// the camera cannot see (outside the view or beyond the fog) and groups the rest by mesh and
// material, so that every group is one instanced draw call: a level of thousands of shapes is
// tens of draw calls. Unit meshes (box, cylinder, cone, sphere, plane) are shared by every
// shape; rounded boxes and extrusions of the same measurements share one mesh; height fields
// are cut into patches that are culled one by one.

#include "engine/render/Batch2D.h"
#include "engine/render/GlObjects.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/TextureCache.h"

#include "platform/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class Camera;
class SceneObject;

namespace engine {

class Environment;
class HeightField;
class Scene;
class Shape;

struct SceneDrawStats {
  int drawCalls = 0;
  long triangles = 0;
  int drawn = 0;  // shapes (and height-field patches) drawn
  int culled = 0; // left out: outside the view or beyond the fog
};

// The view a frame is drawn from.
struct ViewSetup {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  Vec3 eye{0.0f};
  float farPlane = 1000.0f;
};

class SceneRenderer {
public:
  // Needs the window's context current; faults in pictures go to `warn` once each.
  explicit SceneRenderer(TextureCache& textures);
  ~SceneRenderer();

  // Draws into the bound framebuffer, `screen` pixels; clears it first.
  void draw(Scene& scene, glm::ivec2 screen);
  // A new scene: meshes made for the old one's shapes go.
  void sceneEntered();

  const SceneDrawStats& stats() const noexcept { return stats_; }
  // The camera the last frame was seen through (nullptr: none was active, only cleared).
  const Camera* camera() const noexcept { return camera_; }
  // Leaves the object and everything under it out of the frames drawn until it is set again
  // (nullptr draws everything): picture checks compare frames with and without an object.
  void leaveOut(const SceneObject* object) noexcept { leftOut_ = object; }
  // Where on the last frame's screen the object's shapes (and its children's) can show, in
  // pixels from the top-left; nothing when it has none or no frame was drawn.
  std::optional<Rect> screenRect(const SceneObject& object) const;
  // The view of a camera object for a screen of that aspect (tests, the overlay).
  static ViewSetup viewOf(const SceneObject& camera, float fieldOfView, float aspect,
                          float farPlane);

private:
  struct GroupKey {
    const GpuMesh* mesh;
    const GlTexture* texture;
    float tile;
    bool unlit;
    bool blended;
    auto operator<=>(const GroupKey&) const = default;
  };
  struct Candidate {
    GroupKey key;
    MeshInstance instance;
    Vec3 centre;
    float radius;
    // Height-field patches: coarser drawings for farther away (key.mesh is the finest).
    const GpuMesh* coarser[2] = {nullptr, nullptr};
    // Round shapes: the same with fewer sides, for when they are small on screen, and with
    // more for when they are large.
    const GpuMesh* smaller = nullptr;
    const GpuMesh* larger = nullptr;
  };
  struct HeightFieldMeshes {
    struct Patch {
      // Every sample, every second, every fourth.
      std::unique_ptr<GpuMesh> detail[3];
    };
    std::vector<Patch> patches;
  };

  void gather(Scene& scene);
  void visit(SceneObject& object, Vec3 position, Quat rotation, Vec3 scale);
  void addShape(const Shape& shape, Vec3 position, Quat rotation, Vec3 scale,
                const SceneObject& object);
  void addShadow(Vec3 position, Quat rotation, glm::vec2 size, float opacity);
  const GpuMesh* meshFor(const Shape& shape);
  const HeightFieldMeshes* heightFieldFor(const HeightField& field);
  void drawSky(const ViewSetup& view, const Environment& environment);
  void drawGroups(bool blended, const ViewSetup& view, const Environment& environment);

  // The scene shader with its uniforms: one for textured materials, one for plain colours.
  struct Program {
    explicit Program(bool textured);
    void setFrame(const ViewSetup& view, const Environment& environment) const;
    ShaderProgram program;
    GLint viewProjection, sunDirection, sunColour, skyAmbient, groundAmbient, tile, unlit, texture,
        eye, fogColour, fog;
  };

  TextureCache& textures_;
  Program plain_;
  Program textured_;
  ShaderProgram skyProgram_;
  GlBuffer instanceBuffer_{GL_ARRAY_BUFFER};
  GlBuffer skyBuffer_{GL_ARRAY_BUFFER};
  VertexArray skyLayout_;
  std::unique_ptr<GlTexture> blobTexture_;

  std::unique_ptr<GpuMesh> box_, plane_, groundPlane_, cylinder_, cone_, sphere_, roundedBox_;
  std::unique_ptr<GpuMesh> smallCylinder_, smallCone_, smallSphere_;
  std::unique_ptr<GpuMesh> largeCylinder_, largeCone_, largeSphere_;
  // Extrusions, by a key of their measurements.
  std::map<std::string, std::unique_ptr<GpuMesh>> measured_;
  // This scene's shapes and height fields to their meshes (cleared on a new scene).
  std::unordered_map<const Shape*, const GpuMesh*> shapeMeshes_;
  std::unordered_map<const HeightField*, std::unique_ptr<HeightFieldMeshes>> heightFields_;

  // The frame being drawn.
  std::vector<Candidate> candidates_;
  std::vector<Candidate> shadows_;
  struct Group {
    std::vector<MeshInstance> instances;
    float largest = 0;     // the largest instance's radius
    std::size_t first = 0; // its first instance in the frame's instance buffer
  };
  std::map<GroupKey, Group> groups_;
  struct Visible {
    float distance;
    const Candidate* candidate;
    const GpuMesh* mesh;
  };
  std::vector<Visible> visible_;
  std::vector<std::pair<const GroupKey, Group>*> order_;
  std::vector<MeshInstance> uploaded_;
  const Camera* camera_ = nullptr;
  const SceneObject* cameraObject_ = nullptr;
  const Environment* environment_ = nullptr;
  SceneDrawStats stats_;
  const SceneObject* leftOut_ = nullptr;
  ViewSetup lastView_;
  glm::ivec2 lastScreen_{0};
};

} // namespace engine
