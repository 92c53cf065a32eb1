/*
 * Draws one described frame with OpenGL. The run method uploads the instances, renders the shadow
 * casters into a depth map, then draws solid batches, the sky and blended batches into the
 * caller's framebuffer. Batches refer to meshes and materials by index, so meshes must have been
 * adopted before a frame names them. Shader programs are kept by variant and rebuilt when the
 * number of shadow taps changes. Texture unit 0 serves material textures and unit 1 the shadow
 * map; code that switches units goes back to 0.
 */
#include "engine/render/ScenePasses.h"

#include "engine/render/GroundNoise.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// A black disc whose alpha fades outwards, painted once and used for materials that ask for the
// built-in shadow blob.
Pixels blobPicture() {
  Pixels p(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Distance of the pixel's centre from the picture's centre, scaled so that the middle of
      // each side is about 1. A corner pixel lies at about 1.39, so it comes out fully
      // transparent.
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) / 32.0f - 1.0f);
      // Opaque up to 0.35, clear from 1 on; halfway, at 0.675, alpha is 0.5.
      const float a = 1.0f - glm::smoothstep(0.35f, 1.0f, d);
      p.at(x, y) = toRgba8(glm::vec4(0, 0, 0, a));
    }
  return p;
}

} // namespace

// Each GL name goes into its owning member as soon as it is made, so the throw at the end still
// frees both the texture and the framebuffer.
ShadowMap::ShadowMap(int size) : size_(size) {
  GLuint id = 0;
  glGenTextures(1, &id);
  depth_ = GlName<gl::deleteTexture>(id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
  // Linear filtering of a comparison blends the four nearest texels' answers.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the outcome of a comparison instead of a depth: 1 where the reference is no
  // farther than the stored depth, 0 where something nearer to the light covers it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &id);
  framebuffer_ = GlName<gl::deleteFramebuffer>(id);
  glBindFramebuffer(GL_FRAMEBUFFER, id);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.id(), 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading colour are both switched off.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  // Must be asked while the new framebuffer is still bound, since it reports on the bound one.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw GlError("the shadow map's framebuffer is incomplete (" + std::to_string(status) + ")");
}

void ShadowMap::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, size_, size_);
}

void ShadowMap::bindTexture(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, depth_.id());
  glActiveTexture(GL_TEXTURE0);
}

// Looks up the uniform locations once per program. The program member is used by all the lookups,
// so it must be initialised before them. A location below 0 means the variant lacks that uniform,
// which later code tests before setting the optional ones.
ScenePasses::Program::Program(const ShaderVariantInfo& variant, const SceneShaderPass& pass)
    : program(sceneVertexSource(variant, pass).c_str(), sceneFragmentSource(variant, pass).c_str(),
              kMeshAttributes),
      viewProjection(program.uniform("u_viewProjection")),
      sunDirection(program.uniform("u_sunDirection")), sunColour(program.uniform("u_sunColour")),
      skyAmbient(program.uniform("u_skyAmbient")),
      groundAmbient(program.uniform("u_groundAmbient")), tile(program.uniform("u_tile")),
      unlit(program.uniform("u_unlit")), gloss(program.uniform("u_gloss")),
      texture(program.uniform("u_texture")), eye(program.uniform("u_eye")),
      fogColour(program.uniform("u_fogColour")), fog(program.uniform("u_fog")),
      time(program.uniform("u_time")), sway(program.uniform("u_sway")),
      lightViewProjection(program.uniform("u_lightViewProjection")),
      shadowTexel(program.uniform("u_shadowTexel")), shadowMap(program.uniform("u_shadowMap")),
      shadowStep(program.uniform("u_shadowStep")), patch(program.uniform("u_patch")),
      grain(program.uniform("u_grain")) {}

void ScenePasses::Program::setFrame(const FrameDescription& frame) const {
  const ViewSetup& view = frame.view;
  const SceneLight& light = frame.light;
  // Uniform values go to the program in use, so this comes before the sets below and before the
  // material uniforms that drawBatches adds.
  program.use();
  program.set(viewProjection, view.projection * view.view);
  program.set(sunDirection, glm::normalize(light.sunDirection));
  program.set(sunColour, Vec3(light.sunColour));
  program.set(skyAmbient, Vec3(light.skyAmbient));
  program.set(groundAmbient, Vec3(light.groundAmbient));
  program.set(texture, 0);
  program.set(eye, view.eye);
  program.set(fogColour, Vec3(light.skyHorizon));
  // Packs the fog's start and the inverse of its length: 50 to 250 metres gives (50, 0.005). The
  // floor of 0.001 avoids dividing by zero when both ends coincide.
  program.set(fog,
              glm::vec2(light.fogStart, 1.0f / std::max(light.fogEnd - light.fogStart, 1e-3f)));
  if (time >= 0) program.set(time, frame.time);
  if (lightViewProjection >= 0) {
    const ShadowMapFrame& shadow = frame.shadow;
    program.set(lightViewProjection, shadow.box.viewProjection);
    program.set(shadowTexel, shadow.box.texel);
    // Unit 1 is where shadowPass leaves the finished map bound.
    program.set(shadowMap, 1);
    // The size of one map texel in texture coordinates, 1/2048 for a map of 2048.
    program.set(shadowStep, 1.0f / static_cast<float>(std::max(shadow.settings.mapSize, 1)));
  }
}

ScenePasses::ScenePasses(TextureCache& textures)
    : textures_(textures), programs_(compile({})),
      blobTexture_(std::make_unique<GlTexture>(blobPicture(), TextureOptions{true, false, false})),
      groundTexture_(
          std::make_unique<GlTexture>(groundNoisePicture(), TextureOptions{true, true, false})) {}

ScenePasses::Programs ScenePasses::compile(const SceneShaderPass& pass) {
  Programs programs;
  for (const auto& variant : kShaderVariants) {
    const auto index = static_cast<std::size_t>(variant.variant);
    // Slots follow the variant's enum value, not its place in the table, so the table may be in
    // any order.
    if (programs.size() <= index) programs.resize(index + 1);
    programs[index] = std::make_unique<Program>(variant, pass);
  }
  return programs;
}

ScenePasses::~ScenePasses() = default;

// Uploads a mesh under its id, replacing one already there. Both lists grow together, because
// drawing looks up the mesh and its triangle count by the same id.
void ScenePasses::adopt(MeshId id, const MeshData& data, std::size_t triangles) {
  if (meshes_.size() <= id) {
    meshes_.resize(id + 1);
    triangles_.resize(id + 1);
  }
  meshes_[id] = std::make_unique<GpuMesh>(data);
  triangles_[id] = triangles;
}

void ScenePasses::takeMeshesOf(MeshLibrary& meshes) {
  for (MeshId id = 0; id < meshes.size(); ++id)
    adopt(id, meshes.take(id), meshes.triangles(id));
  meshes.handMadeMeshesTo(
      [this](MeshId id, const MeshData& data) { adopt(id, data, data.triangles()); });
}

void ScenePasses::sceneEntered(const MeshLibrary& meshes) {
  // Drops the meshes past the shared ones, and their GPU copies with them. The minimum keeps this
  // from growing the list: with 8 shared, 12 become 8, but 5 stay 5.
  meshes_.resize(std::min(meshes_.size(), meshes.sharedCount()));
  triangles_.resize(meshes_.size());
}

const GlTexture& ScenePasses::textureOf(const MaterialDescription& material) {
  if (material.builtIn == BuiltInTexture::ShadowBlob) return *blobTexture_;
  if (material.builtIn == BuiltInTexture::GroundNoise) return *groundTexture_;
  return textures_.texture(material.texture);
}

void ScenePasses::shadowPass(const FrameDescription& frame, const MaterialTable& materials,
                             PassStats& stats) {
  stats.shadowCasters = static_cast<int>(frame.casters.size());
  const ShadowMapFrame& shadow = frame.shadow;
  // With no map drawn the count is 0, so turning shadows off also rebuilds the colour programs,
  // for zero taps.
  const int taps = shadow.drawn ? shadow.settings.taps : 0;
  // A new quality: the colour passes' shaders for it, and a map of its size.
  if (taps != programsTaps_) {
    programs_ = compile({false, taps});
    programsTaps_ = taps;
  }
  if (!shadow.drawn) return;
  // The pass draws into the map and gives the framebuffers and viewport back as it found them
  // (the scene may be drawn into a smaller one and stretched, or into a test's target).
  GLint drawFramebuffer = 0, readFramebuffer = 0;
  // Saved before the map is made, because the ShadowMap constructor leaves framebuffer 0 bound.
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (!shadowMap_ || shadowMap_->size() != shadow.settings.mapSize)
    shadowMap_ = std::make_unique<ShadowMap>(shadow.settings.mapSize);
  // Built on the first frame that draws shadows and then kept, as the depth programs don't depend
  // on the taps.
  if (depthPrograms_.empty()) depthPrograms_ = compile({true, 0});
  shadowMap_->bind();
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Both faces: thin shapes (a sign, a leaf card) shade from either side. The slope-scaled
  // offset keeps sunlit faces off their own depth; the colour pass reads the map a little off
  // each surface as well (SceneShader.cpp).
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  // A buffer of its own: run has already filled instanceBuffer_ for the colour passes, which still
  // need it.
  shadowInstanceBuffer_.stream(shadow.instances.data(),
                               shadow.instances.size() * sizeof(MeshInstance));
  // The light's box is the depth pass's view.
  const Program* current = nullptr;
  for (const DrawBatch& batch : shadow.batches) {
    // Empty batches and meshes not uploaded are skipped here, while drawBatches expects each mesh
    // to be present.
    if (!batch.count || batch.mesh >= meshes_.size() || !meshes_[batch.mesh]) continue;
    const MaterialDescription& material = materials[batch.material];
    const Program& program = *depthPrograms_[static_cast<std::size_t>(material.variant)];
    // The per-frame uniforms are set only when the program changes, so neighbouring batches of one
    // variant share that work.
    if (&program != current) {
      program.program.use();
      program.program.set(program.viewProjection, shadow.box.viewProjection);
      if (program.time >= 0) program.program.set(program.time, frame.time);
      current = &program;
    }
    if (program.sway >= 0) program.program.set(program.sway, material.sway);
    meshes_[batch.mesh]->drawInstances(shadowInstanceBuffer_, batch.first, batch.count);
    ++stats.drawCalls;
    ++stats.shadowDrawCalls;
    stats.triangles += static_cast<long>(triangles_[batch.mesh] * batch.count);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  // Bound for reading only after the map's framebuffer has been let go, so it is never sampled
  // while being drawn into.
  shadowMap_->bindTexture(1);
}

// Draws the batches in the order given, which the blended ones rely on for their look. Instances
// come from instanceBuffer_, so run must have streamed it first.
void ScenePasses::drawBatches(const std::vector<DrawBatch>& batches, const FrameDescription& frame,
                              const MaterialTable& materials, PassStats& stats) {
  const Program* current = nullptr;
  for (const DrawBatch& batch : batches) {
    if (!batch.count) continue;
    const MaterialDescription& material = materials[batch.material];
    const ShaderVariantInfo& variant = variantInfo(material.variant);
    const Program& program = *programs_[static_cast<std::size_t>(material.variant)];
    if (&program != current) {
      program.setFrame(frame);
      current = &program;
    }
    // Set for each batch, since two materials may share a program and would otherwise inherit each
    // other's values.
    program.program.set(program.tile, material.tile);
    program.program.set(program.unlit, material.unlit ? 1.0f : 0.0f);
    program.program.set(program.gloss, material.gloss);
    if (program.sway >= 0) program.program.set(program.sway, material.sway);
    // One test covers both uniforms: grain is set only in programs that have the patch uniform.
    if (program.patch >= 0) {
      program.program.set(program.patch, glm::vec4(material.patch.r, material.patch.g,
                                                   material.patch.b, material.patchShare));
      program.program.set(program.grain, material.grain);
    }
    if (variant.textured) textureOf(material).bind(0);
    meshes_[batch.mesh]->drawInstances(instanceBuffer_, batch.first, batch.count);
    ++stats.drawCalls;
    // Counts what is drawn, not what is stored: 200 triangles in 30 instances add 6000.
    stats.triangles += static_cast<long>(triangles_[batch.mesh] * batch.count);
  }
}

PassStats ScenePasses::run(const FrameDescription& frame, const MaterialTable& materials) {
  PassStats stats;
  // glClear leaves depth untouched while depth writes are off, so they go on before either clear
  // below.
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  if (!frame.hasCamera) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return stats;
  }
  instanceBuffer_.stream(frame.instances.data(), frame.instances.size() * sizeof(MeshInstance));
  // Runs before the colour clear and draws, since they read its map and need the framebuffer and
  // viewport it restores.
  shadowPass(frame, materials, stats);

  // The colour of the sky well below the horizon (a whole clear costs almost nothing).
  const glm::vec3 below = glm::vec3(frame.light.skyHorizon) * 0.85f;
  glClearColor(below.r, below.g, below.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Solid shapes first, near ones first, so the software rasteriser shades few hidden pixels;
  // then the sky where nothing was drawn.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  drawBatches(frame.opaque, frame, materials, stats);
  sky_.draw(frame.view, frame.light, stats.drawCalls, stats.triangles);

  // Shadows and see-through shapes over the solid ones, without writing depth.
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls blended shapes slightly towards the viewer, so a blob shadow lying on the ground passes
  // the depth test instead of flickering against it.
  glPolygonOffset(-2.0f, -2.0f);
  drawBatches(frame.blended, frame, materials, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The map is let go of once read: the next frame draws into it.
  if (frame.shadow.drawn) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }

  // Leaves depth writes on and the other switches off, so later drawing does not inherit the
  // blended pass's state.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  return stats;
}

} // namespace engine
