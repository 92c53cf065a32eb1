#pragma once
// One frame of the scene as the front end (FrameBuilder) describes it and the back end
// (ScenePasses) draws it: the view, the light, the visible instances in batches of one mesh
// and material, and the shadow casters. Plain data without GL, which tests read.
//
// Order. Opaque batches are sorted by the largest thing each holds, small first, so that the
// ground and the hills, drawn last, cover few hidden pixels on a software rasteriser; batches
// of equal size sort by material (one shader and texture change at most per material) and then
// mesh. Inside a batch the instances go near to far, so that depth testing rejects what is
// behind. Blended batches follow the same order (the blob shadows first: they are flat on the
// ground), their instances far to near, so that see-through shapes cover one another as they
// stand. sortKey holds the order: blended last, then the size, then material and mesh.

#include "engine/render/GraphicsQuality.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/MeshInstance.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/ViewSetup.h"

#include <cstdint>
#include <vector>

namespace engine {

// The scene's light and air (from its Environment) as the passes use them.
struct SceneLight {
  Vec3 sunDirection{0.3f, 0.75f, -0.6f};
  glm::vec4 sunColour{1.0f};
  glm::vec4 skyAmbient{1.0f};
  glm::vec4 groundAmbient{1.0f};
  glm::vec4 skyTop{1.0f};
  glm::vec4 skyHorizon{1.0f};
  float fogStart = 150.0f;
  float fogEnd = 600.0f;
};

// `count` instances of one mesh in one material, from `first` in the frame's instances: one
// instanced draw call.
struct DrawBatch {
  std::uint64_t sortKey = 0;
  MaterialId material = 0;
  MeshId mesh = kNoMesh;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  float largest = 0.0f; // the radius of its largest instance (blob shadows: 0)
};

// What throws a shadow for a shadow map: an opaque, lit shape near enough to the eye for its
// shadow to matter, whether or not it is in view itself (a wall behind the camera still shades
// the road ahead). Terrain patches receive shadows but are left out as casters.
struct ShadowCaster {
  MaterialId material = 0; // a swaying crown's shadow sways with it
  MeshId mesh = kNoMesh;
  MeshInstance instance;
  Vec3 centre{0.0f};
  float radius = 0.0f;
};

// The sun's shadow map of a frame: the light's box around the near part of the view, and the
// casters inside it in batches of one material and mesh (their instances in `instances`).
// Empty at a quality without a map.
struct ShadowMapFrame {
  bool drawn = false;
  ShadowSettings settings;
  LightBox box;
  std::vector<MeshInstance> instances;
  std::vector<DrawBatch> batches;
};

struct FrameDescription {
  // False when no camera is active: the screen is only cleared.
  bool hasCamera = false;
  glm::ivec2 screen{0};
  ViewSetup view;
  SceneLight light;
  // Seconds of game time, for what moves in the shader (swaying canopies); it wraps at 600 s,
  // a whole number of the sway's periods, so it stays exact in a float.
  float time = 0.0f;
  std::vector<MeshInstance> instances; // batch after batch, opaque then blended
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> blended;
  std::vector<ShadowCaster> casters;
  ShadowMapFrame shadow;
  int drawn = 0;  // shapes and height-field patches in the batches
  int culled = 0; // left out: outside the view, beyond the fog or too small
};

} // namespace engine
