#include "engine/render/ScenePasses.h"

#include "engine/render/SceneShader.h"

#include <algorithm>

namespace engine {

namespace {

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

} // namespace

ScenePasses::Program::Program(const ShaderVariantInfo& variant)
    : program(sceneVertexSource(variant).c_str(), sceneFragmentSource(variant).c_str(),
              kMeshAttributes),
      viewProjection(program.uniform("u_viewProjection")),
      sunDirection(program.uniform("u_sunDirection")), sunColour(program.uniform("u_sunColour")),
      skyAmbient(program.uniform("u_skyAmbient")),
      groundAmbient(program.uniform("u_groundAmbient")), tile(program.uniform("u_tile")),
      unlit(program.uniform("u_unlit")), gloss(program.uniform("u_gloss")),
      texture(program.uniform("u_texture")), eye(program.uniform("u_eye")),
      fogColour(program.uniform("u_fogColour")), fog(program.uniform("u_fog")),
      time(program.uniform("u_time")), sway(program.uniform("u_sway")) {}

void ScenePasses::Program::setFrame(const FrameDescription& frame) const {
  const ViewSetup& view = frame.view;
  const SceneLight& light = frame.light;
  program.use();
  program.set(viewProjection, view.projection * view.view);
  program.set(sunDirection, glm::normalize(light.sunDirection));
  program.set(sunColour, Vec3(light.sunColour));
  program.set(skyAmbient, Vec3(light.skyAmbient));
  program.set(groundAmbient, Vec3(light.groundAmbient));
  program.set(texture, 0);
  program.set(eye, view.eye);
  program.set(fogColour, Vec3(light.skyHorizon));
  program.set(fog,
              glm::vec2(light.fogStart, 1.0f / std::max(light.fogEnd - light.fogStart, 1e-3f)));
  if (time >= 0) program.set(time, frame.time);
}

ScenePasses::ScenePasses(TextureCache& textures)
    : textures_(textures),
      blobTexture_(std::make_unique<GlTexture>(blobPicture(), TextureOptions{true, false, false})) {
  for (const auto& variant : kShaderVariants) {
    const auto index = static_cast<std::size_t>(variant.variant);
    if (programs_.size() <= index) programs_.resize(index + 1);
    programs_[index] = std::make_unique<Program>(variant);
  }
}

ScenePasses::~ScenePasses() = default;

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
  meshes_.resize(std::min(meshes_.size(), meshes.sharedCount()));
  triangles_.resize(meshes_.size());
}

const GlTexture& ScenePasses::textureOf(const MaterialDescription& material) {
  if (material.builtIn == BuiltInTexture::ShadowBlob) return *blobTexture_;
  return textures_.texture(material.texture);
}

void ScenePasses::shadowPass(const FrameDescription& frame, PassStats& stats) {
  // No shadow map yet: blob shadows are drawn with the blended shapes. The pass goes over the
  // casters so that a shadow map drawn here has them in hand.
  stats.shadowCasters = static_cast<int>(frame.casters.size());
}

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
    program.program.set(program.tile, material.tile);
    program.program.set(program.unlit, material.unlit ? 1.0f : 0.0f);
    program.program.set(program.gloss, material.gloss);
    if (program.sway >= 0) program.program.set(program.sway, material.sway);
    if (variant.textured) textureOf(material).bind(0);
    meshes_[batch.mesh]->drawInstances(instanceBuffer_, batch.first, batch.count);
    ++stats.drawCalls;
    stats.triangles += static_cast<long>(triangles_[batch.mesh] * batch.count);
  }
}

PassStats ScenePasses::run(const FrameDescription& frame, const MaterialTable& materials) {
  PassStats stats;
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  if (!frame.hasCamera) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return stats;
  }
  instanceBuffer_.stream(frame.instances.data(), frame.instances.size() * sizeof(MeshInstance));
  shadowPass(frame, stats);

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
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2.0f, -2.0f);
  drawBatches(frame.blended, frame, materials, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  return stats;
}

} // namespace engine
