#pragma once
// The renderer's back end: runs the passes over a frame the front end described
// (FrameDescription.h), and owns every piece of GL state the scene is drawn with: the shader
// variants, the meshes on the GPU, the instance buffer, the blob shadow's picture.
//
// Passes, in order: shadow (at a quality with a shadow map: the casters inside the sun's box
// into a depth texture, seen from the sun; the colour passes compare each pixel with it),
// opaque (depth written, back faces culled), sky (on the far plane, where nothing was
// drawn), blended (blob shadows at low quality, and see-through shapes, depth tested but not
// written, pulled towards the eye so that shadows win over the ground they lie on). The user
// interface and the stretch of a scaled scene onto the screen run after these, as the window's
// layers above.

#include "engine/render/FrameDescription.h"
#include "engine/render/GlObjects.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/SceneShader.h"
#include "engine/render/SkyPass.h"
#include "engine/render/TextureCache.h"

#include <memory>
#include <vector>

namespace engine {

struct PassStats {
  int drawCalls = 0;
  long triangles = 0;
  int shadowCasters = 0;   // what the shadow pass went over
  int shadowDrawCalls = 0; // of drawCalls, those into the shadow map
};

// The shadow map: a depth texture that the colour passes read with comparisons (OpenGL ES 3.0
// and WebGL 2 both have them), and the framebuffer that draws into it.
class ShadowMap {
public:
  explicit ShadowMap(int size);
  // Draws go into the map until another framebuffer is bound.
  void bind() const;
  void bindTexture(int unit) const;
  int size() const noexcept { return size_; }

private:
  int size_;
  GlName<gl::deleteTexture> depth_;
  GlName<gl::deleteFramebuffer> framebuffer_;
};

class ScenePasses {
public:
  explicit ScenePasses(TextureCache& textures);
  ~ScenePasses();

  // Uploads the meshes of the library and, from then on, each it makes as it is made.
  void takeMeshesOf(MeshLibrary& meshes);
  // A new scene: the meshes of the old one go.
  void sceneEntered(const MeshLibrary& meshes);
  // Draws the frame into the bound framebuffer (cleared first).
  PassStats run(const FrameDescription& frame, const MaterialTable& materials);

private:
  // The scene shader compiled for one variant, with its uniforms.
  struct Program {
    Program(const ShaderVariantInfo& variant, const SceneShaderPass& pass);
    void setFrame(const FrameDescription& frame) const;
    ShaderProgram program;
    GLint viewProjection, sunDirection, sunColour, skyAmbient, groundAmbient, tile, unlit, gloss,
        texture, eye, fogColour, fog, time, sway, lightViewProjection, shadowTexel, shadowMap,
        shadowStep, patch, grain;
  };
  using Programs = std::vector<std::unique_ptr<Program>>; // by ShaderVariant

  void adopt(MeshId id, const MeshData& data, std::size_t triangles);
  static Programs compile(const SceneShaderPass& pass);
  void shadowPass(const FrameDescription& frame, const MaterialTable& materials, PassStats& stats);
  void drawBatches(const std::vector<DrawBatch>& batches, const FrameDescription& frame,
                   const MaterialTable& materials, PassStats& stats);
  const GlTexture& textureOf(const MaterialDescription& material);

  TextureCache& textures_;
  Programs programs_; // the colour passes', for programsTaps_ shadow taps
  int programsTaps_ = 0;
  Programs depthPrograms_; // the shadow map's, made with the first map
  std::unique_ptr<ShadowMap> shadowMap_;
  SkyPass sky_;
  GlBuffer instanceBuffer_{GL_ARRAY_BUFFER};
  GlBuffer shadowInstanceBuffer_{GL_ARRAY_BUFFER};
  std::unique_ptr<GlTexture> blobTexture_;
  std::unique_ptr<GlTexture> groundTexture_;     // GroundNoise.h
  std::vector<std::unique_ptr<GpuMesh>> meshes_; // by MeshId
  std::vector<std::size_t> triangles_;
};

} // namespace engine
