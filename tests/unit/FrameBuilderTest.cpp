// The renderer's front end without GL: what a frame holds for scenes built in code. Culling,
// the order of batches and of the instances inside them, the levels of detail, the shadow
// casters, blob shadows from components (vehicles' included), the material table, world
// transforms kept in flat arrays that follow moved objects, and the pictures a shown level
// paints on a material (the destination boards).

#include "support/TestRuntime.h"

#include "engine/Shape.h"
#include "engine/physics/HeightField.h"
#include "engine/render/Environment.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/PaintMaterial.h"
#include "engine/scenes/ProceduralAssets.h"

#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/VehicleKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using engine::DrawBatch;
using engine::FrameDescription;

// Every frame in these tests is built for this 320 by 180 view. What counts as smaller than a
// pixel, and which level of detail a shape gets, depends on it, so another size can move the
// expected results of those cases.
constexpr glm::ivec2 kScreen{320, 180};

// GoogleTest makes a new fixture for each test, so quality, left-out objects and material numbers
// never carry over from one test to the next. Within a test the order is build(), which starts the
// scene, then frame() as often as needed; builder settings may come before or between.
struct FrameBuilderTest : ::testing::Test {
  engine::FrameBuilder builder;
  // Members are destroyed in reverse order, so the runtime and its scene go first and the builder
  // outlives the scene it has read.
  test::TestRuntime t;

  // A camera 2 m up, 10 m behind the origin, looking along +z; no ground unless asked.
  void build(std::function<void(engine::Scene&)> more) {
    // The callback is held by copy, so the scene's recipe does not depend on the parameter of
    // build() once that has returned.
    t.scenes.add("S", [more](engine::Scene& s) {
      auto& camera = s.create("Camera");
      camera.add<Camera>();
      camera.setLocalPosition({0, 2, -10});
      // Runs after the camera exists, so a test can find "Camera" by name and move it, as the
      // terrain test does. Cameras added here come later in the scene than the default one, which
      // matters where depths tie.
      if (more) more(s);
    });
    t.begin();
  }
  // Each call builds from the scene as it stands, so whatever a test hides, moves or adds between
  // two calls shows up in the second.
  const FrameDescription& frame() { return builder.build(t.scene(), kScreen); }
  // The position is local, so with a parent it is an offset from that parent. The defaults give an
  // opaque white box of 1 m; an alpha below 1 sends the shape to the blended batches. Being
  // static, it can be called from scene callbacks that capture nothing, and the returned shape
  // lets the caller set a material or draw distance.
  static engine::Shape& shape(engine::Scene& s, const char* name, Vec3 at,
                              engine::ShapeKind kind = engine::ShapeKind::Box,
                              Vec3 size = Vec3(1.0f), glm::vec4 colour = glm::vec4(1.0f),
                              SceneObject* parent = nullptr) {
    auto& o = s.create(name, parent);
    o.setLocalPosition(at);
    auto& sh = o.add<engine::Shape>();
    sh.kind = kind;
    sh.size = size;
    sh.colour = colour;
    return sh;
  }
  // The batch of that mesh (nullptr when none).
  static const DrawBatch* batchOf(const std::vector<DrawBatch>& batches, engine::MeshId mesh) {
    // Matches on the mesh alone and stops at the first hit, so it suits scenes where one material
    // uses that mesh. The pointer leads into the given vector and is good only while that vector
    // is unchanged.
    auto found = std::find_if(batches.begin(), batches.end(),
                              [&](const DrawBatch& b) { return b.mesh == mesh; });
    return found == batches.end() ? nullptr : &*found;
  }
  // Adds up what the batches hold, not the batches: one batch of three boxes counts as 3.
  static int instances(const std::vector<DrawBatch>& batches) {
    int n = 0;
    for (const auto& b : batches)
      n += static_cast<int>(b.count);
    return n;
  }
  // An instance's world transform is stored as three rows with the translation in their w parts:
  // row0.w is x, row1.w is y and row2.w is z.
  static float zOf(const FrameDescription& f, std::uint32_t instance) {
    return f.instances[instance].row2.w;
  }
};

TEST_F(FrameBuilderTest, WithoutAnActiveCameraTheFrameIsOnlyCleared) {
  build([](engine::Scene& s) { shape(s, "Box", {0, 1, 0}); });
  // The box stays active and in front of the camera's place, so an empty opaque list can come only
  // from the camera being hidden.
  hide(t.find("Camera"));
  const auto& f = frame();
  EXPECT_FALSE(f.hasCamera);
  EXPECT_TRUE(f.opaque.empty());
  EXPECT_EQ(builder.camera(), nullptr);
}

TEST_F(FrameBuilderTest, CullsWhatTheCameraCannotSee) {
  // Distances count from the eye at z = -10. With a limit of 70, the box at z = 50 is about 60 m
  // away and drawn, while the one at z = 90 is about 100 m away and dropped.
  struct Case {
    const char* what;
    Vec3 at;
    Vec3 size;
    bool drawn;
    // Zero means the shape has no limit of its own; the cases that leave it out are judged by
    // view, fog and size alone.
    float drawDistance = 0.0f;
  } cases[] = {
      {"ahead", {0, 1, 10}, Vec3(1.0f), true},
      {"behind the camera", {0, 1, -30}, Vec3(1.0f), false},
      {"far to the side", {200, 1, 10}, Vec3(1.0f), false},
      {"beyond the fog", {0, 1, 700}, Vec3(1.0f), false},
      {"smaller than a pixel", {0, 1, 300}, Vec3(0.01f), false},
      {"large and only partly in view", {-8, 1, 4}, Vec3(6.0f), true},
      {"within its own draw distance", {0, 1, 50}, Vec3(1.0f), true, 70.0f},
      {"beyond its own draw distance", {0, 1, 90}, Vec3(1.0f), false, 70.0f},
  };
  // Each case gets its own runtime and builder, so its scene holds a single shape and the two
  // counters below must read 1 and 0 or 0 and 1.
  for (const auto& c : cases) {
    test::TestRuntime runtime;
    engine::FrameBuilder fresh;
    runtime.scenes.add("S", [&c](engine::Scene& s) {
      auto& camera = s.create("Camera");
      camera.add<Camera>();
      camera.setLocalPosition({0, 2, -10});
      shape(s, "Box", c.at, engine::ShapeKind::Box, c.size).drawDistance = c.drawDistance;
    });
    runtime.begin();
    const auto& f = fresh.build(runtime.scene(), kScreen);
    EXPECT_EQ(f.drawn, c.drawn ? 1 : 0) << c.what;
    EXPECT_EQ(f.culled, c.drawn ? 0 : 1) << c.what;
  }
}

// Four shapes, all placed in view. Hiding one and leaving out another each takes a child along, so
// one remains. Passing nullptr to leaveOut() lifts the exclusion and brings back "Left" and its
// child, giving 3, while the hidden pair stays away.
TEST_F(FrameBuilderTest, HiddenAndLeftOutObjectsAreNotDrawnNorTheirChildren) {
  build([](engine::Scene& s) {
    shape(s, "Shown", {0, 1, 5});
    auto& hidden = shape(s, "Hidden", {2, 1, 5}).object();
    shape(s, "UnderHidden", {0, 1, 1}, engine::ShapeKind::Box, Vec3(1.0f), glm::vec4(1.0f),
          &hidden);
    auto& left = shape(s, "Left", {-2, 1, 5}).object();
    shape(s, "UnderLeft", {0, 1, 1}, engine::ShapeKind::Box, Vec3(1.0f), glm::vec4(1.0f), &left);
  });
  hide(t.find("Hidden"));
  builder.leaveOut(&t.find("Left"));
  EXPECT_EQ(frame().drawn, 1);
  builder.leaveOut(nullptr);
  EXPECT_EQ(frame().drawn, 3);
}

TEST_F(FrameBuilderTest, TheActiveCameraWithTheHighestDepthSeesAndTheFirstOfEquals) {
  build([](engine::Scene& s) {
    auto& high = s.create("High");
    high.add<Camera>().depth = 3;
    high.setLocalPosition({5, 5, 5});
    auto& equal = s.create("Equal");
    equal.add<Camera>().depth = 3;
    auto& higher = s.create("Higher");
    higher.add<Camera>().depth = 9;
  });
  // Depth 9 would win, but an inactive camera does not take part. "High" and "Equal" then tie at
  // 3, and "High" wins because it was made first; its position tells the two apart.
  hide(t.find("Higher"));
  const auto& f = frame();
  EXPECT_EQ(builder.camera(), t.find("High").get<Camera>());
  EXPECT_EQ(f.view.eye, Vec3(5, 5, 5));
}

// The boxes are added at 30, 10 and 20 so that neither scene order nor its reverse passes for
// sorted. Drawing the nearest first lets the depth test reject hidden pixels of the later ones.
TEST_F(FrameBuilderTest, ShapesOfOneMeshAndMaterialAreOneBatchNearestFirst) {
  build([](engine::Scene& s) {
    for (float z : {30.0f, 10.0f, 20.0f})
      shape(s, "Box", {0, 1, z});
  });
  const auto& f = frame();
  ASSERT_EQ(f.opaque.size(), 1u);
  const DrawBatch& b = f.opaque[0];
  // A batch owns the run of instances from first to first + count - 1, so the order inside the
  // batch is the order in that array.
  ASSERT_EQ(b.count, 3u);
  EXPECT_FLOAT_EQ(zOf(f, b.first), 10.0f);
  EXPECT_FLOAT_EQ(zOf(f, b.first + 1), 20.0f);
  EXPECT_FLOAT_EQ(zOf(f, b.first + 2), 30.0f);
}

TEST_F(FrameBuilderTest, SmallThingsAreDrawnBeforeLargeOnesAndBlendedOnesAfterAllFarthestFirst) {
  engine::MaterialAsset paint("paint", glm::vec4(1.0f));
  // Being unlit is the only way this material differs from the plain one, and it is enough to
  // split the two boxes, which share a mesh, into two batches.
  paint.unlit = true;
  build([&](engine::Scene& s) {
    shape(s, "Ground", {0, 0, 50}, engine::ShapeKind::Plane, {400, 0, 400});
    shape(s, "Boxes", {0, 1, 10});
    shape(s, "Small painted", {1, 1, 10}, engine::ShapeKind::Box, Vec3(0.5f)).material = &paint;
    shape(s, "Sphere", {2, 1, 10}, engine::ShapeKind::Sphere, Vec3(3.0f));
    for (float z : {12.0f, 30.0f, 20.0f})
      shape(s, "Glass", {-2, 1, z}, engine::ShapeKind::Box, Vec3(1.0f), {1, 1, 1, 0.5f});
  });
  const auto& f = frame();
  const auto& meshes = builder.meshes();
  ASSERT_EQ(f.opaque.size(), 4u);
  // By the largest thing each holds: the painted box, the plain box, the sphere (with fewer
  // sides at that distance), the ground.
  EXPECT_EQ(f.opaque[0].mesh, meshes.box);
  EXPECT_EQ(f.opaque[1].mesh, meshes.box);
  EXPECT_NE(f.opaque[0].material, f.opaque[1].material);
  EXPECT_EQ(f.opaque[2].mesh, meshes.fewerSides(meshes.sphere));
  EXPECT_EQ(f.opaque[3].mesh, meshes.groundPlane);
  // The order lives in the sort keys, and they must rise strictly: with sizes 0.5, 1, 3 and 400 m,
  // no two batches here may tie.
  for (std::size_t i = 1; i < f.opaque.size(); ++i)
    EXPECT_LT(f.opaque[i - 1].sortKey, f.opaque[i].sortKey);
  ASSERT_EQ(f.blended.size(), 1u);
  const DrawBatch& glass = f.blended[0];
  // Blended things mix with what is already in the picture, so their key must come after the last
  // opaque one, and inside the batch the farthest pane must come first.
  EXPECT_GT(glass.sortKey, f.opaque.back().sortKey);
  ASSERT_EQ(glass.count, 3u);
  EXPECT_FLOAT_EQ(zOf(f, glass.first), 30.0f);
  EXPECT_FLOAT_EQ(zOf(f, glass.first + 1), 20.0f);
  EXPECT_FLOAT_EQ(zOf(f, glass.first + 2), 12.0f);
  // Every instance in exactly one batch.
  EXPECT_EQ(static_cast<std::size_t>(instances(f.opaque) + instances(f.blended)),
            f.instances.size());
}

TEST_F(FrameBuilderTest, LevelsOfDetailFollowTheSizeOnScreenAndTheDistance) {
  // What decides is size against distance. The 10 m sphere about 20 m away has a ratio of 0.5 and
  // keeps its normal mesh; the 2 m one about 40 m away has 0.05 and gets fewer sides; the 10 m one
  // centred 3 m from the eye gets more.
  struct Case {
    const char* what;
    engine::ShapeKind kind;
    Vec3 at;
    Vec3 size;
    // Which of the mesh's drawings: 0 the normal one, -1 fewer sides, 1 more sides.
    int detail;
  } cases[] = {
      {"a sphere of middle size", engine::ShapeKind::Sphere, {0, 1, 10}, Vec3(10.0f), 0},
      {"a small far sphere", engine::ShapeKind::Sphere, {0, 1, 30}, Vec3(2.0f), -1},
      {"a sphere seen close", engine::ShapeKind::Sphere, {0, 2, -7}, Vec3(10.0f), 1},
      {"a small far cylinder", engine::ShapeKind::Cylinder, {0, 1, 30}, Vec3(2.0f), -1},
      {"a cone seen close", engine::ShapeKind::Cone, {0, 2, -7}, Vec3(6.0f), 1},
      {"a small far box: boxes have one drawing",
       engine::ShapeKind::Box,
       {0, 1, 30},
       Vec3(2.0f),
       0},
  };
  for (const auto& c : cases) {
    test::TestRuntime runtime;
    engine::FrameBuilder fresh;
    runtime.scenes.add("S", [&c](engine::Scene& s) {
      auto& camera = s.create("Camera");
      camera.add<Camera>();
      camera.setLocalPosition({0, 2, -10});
      shape(s, "Shape", c.at, c.kind, c.size);
    });
    runtime.begin();
    const auto& f = fresh.build(runtime.scene(), kScreen);
    ASSERT_EQ(f.opaque.size(), 1u) << c.what;
    auto& meshes = fresh.meshes();
    // The expected mesh is worked out from the shape's normal one, so the table needs only a
    // direction. For the box the expected mesh is the normal one itself, however small it looks.
    const engine::MeshId normal = meshes.meshFor(*runtime.find("Shape").get<engine::Shape>());
    const engine::MeshId expected = c.detail < 0   ? meshes.fewerSides(normal)
                                    : c.detail > 0 ? meshes.moreSides(normal)
                                                   : normal;
    EXPECT_EQ(f.opaque[0].mesh, expected) << c.what;
  }
}

TEST_F(FrameBuilderTest, TerrainPatchesAreCoarserTheFartherTheirNearestPart) {
  build([](engine::Scene& s) {
    auto& camera = *s.find("Camera");
    // The default camera is moved back and up and tilted down, so that the patches lie at clearly
    // different distances and both the finest and the coarsest drawings occur in one frame.
    camera.setLocalPosition({0, 60, -600});
    camera.setLocalRotation(rotationFromDegrees({5, 0, 0}));
    auto& terrain = s.create("Terrain");
    auto& field = terrain.add<engine::HeightField>();
    field.sizeX = field.sizeZ = 1000.0f;
    // 257 samples a side make 256 cells a side, which divide evenly among the patches.
    field.rows = field.cols = 257;
    terrain.add<engine::Shape>().kind = engine::ShapeKind::HeightField;
  });
  const auto& f = frame();
  auto& meshes = builder.meshes();
  const auto& patches = meshes.patchesOf(*t.find("Terrain").get<engine::HeightField>());
  ASSERT_EQ(patches.size(), 16u);
  int fine = 0, coarser = 0, coarsest = 0;
  for (const DrawBatch& b : f.opaque)
    for (const auto& p : patches) {
      fine += b.mesh == p.detail[0] ? 1 : 0;
      coarser += b.mesh == p.detail[1] ? 1 : 0;
      coarsest += b.mesh == p.detail[2] ? 1 : 0;
    }
  // The near row of patches in full, the far ones at a quarter.
  EXPECT_GT(fine, 0);
  EXPECT_GT(coarsest, 0);
  // Batches are counted here, not instances. The sum equals the drawn count only if each drawn
  // thing is a terrain patch in a batch of its own, at one of its three details.
  EXPECT_EQ(fine + coarser + coarsest, f.drawn);
}

TEST_F(FrameBuilderTest, TheCasterSetHoldsNearOpaqueShapesInViewOrNot) {
  build([](engine::Scene& s) {
    shape(s, "Ahead", {0, 1, 10});
    shape(s, "Behind the camera", {0, 1, -30});
    shape(s, "Far", {0, 1, 300});
    // This one is 50 m from the eye, near enough to cast by distance alone, so only its own limit
    // of 40 m keeps it out.
    shape(s, "Grass behind, beyond its draw distance", {0, 0.3f, -60}).drawDistance = 40.0f;
    shape(s, "Glass", {3, 1, 10}, engine::ShapeKind::Box, Vec3(1.0f), {1, 1, 1, 0.4f});
    auto& terrain = s.create("Terrain");
    terrain.add<engine::HeightField>();
    terrain.add<engine::Shape>().kind = engine::ShapeKind::HeightField;
  });
  const auto& f = frame();
  std::vector<float> zs;
  for (const auto& c : f.casters)
    zs.push_back(c.centre.z);
  // The test promises nothing about the order of casters, so they are sorted first. The glass
  // shares z = 10 with the box ahead: were it to cast, 10 would appear twice and the comparison
  // would fail.
  std::sort(zs.begin(), zs.end());
  // The box behind the camera is not drawn but shades what is; glass and terrain cast none, nor
  // a shape beyond its own draw distance.
  EXPECT_EQ(zs, (std::vector<float>{-30.0f, 10.0f}));
  for (const auto& c : f.casters)
    EXPECT_EQ(c.mesh, builder.meshes().box);
}

TEST_F(FrameBuilderTest, AtLowQualityBlobShadowsComeFromComponentsAndVehiclesAreGivenOne) {
  builder.setQuality(engine::GraphicsQuality::Low);
  build([](engine::Scene& s) {
    auto& figure = s.create("Figure");
    figure.setLocalPosition({2, 0, 5});
    auto& blob = figure.add<engine::BlobShadow>();
    blob.size = {2, 3};
    blob.opacity = 0.4f;
    auto& far = s.create("Far figure");
    far.setLocalPosition({0, 0, 200});
    far.add<engine::BlobShadow>();
    auto& bus = s.create("Bus");
    bus.setLocalPosition({-2, 0, 8});
    bus.add<Vehicle>();
    auto& trigger = bus.add<BoxCollider>();
    // The trigger is added before the body on purpose of the case: a shadow sized from the first
    // collider found would get the trigger's default size instead of the body's.
    trigger.trigger = true;
    auto& body = bus.add<BoxCollider>();
    body.size = {2.5f, 3, 10};
    body.center = {0, 1.5f, 1};
    auto& cart = s.create("Cart without a body");
    cart.add<Vehicle>();
  });
  const auto& f = frame();
  // The vehicle's shadow component is added while a frame is built, so it can be looked up only
  // after frame() has run.
  const auto* shadow = t.find("Bus").get<engine::BlobShadow>();
  ASSERT_NE(shadow, nullptr);
  // Worked out from the body collider: 2.5 * 1.15 + 0.3 = 3.175 m across and 10 * 1.08 + 0.3 =
  // 11.1 m along. The shadow's size.y is its length on the ground and ends up in the instance's
  // scale.z.
  EXPECT_FLOAT_EQ(shadow->size.x, 2.5f * 1.15f + 0.3f);
  EXPECT_FLOAT_EQ(shadow->size.y, 10 * 1.08f + 0.3f);
  EXPECT_FLOAT_EQ(shadow->opacity, 0.55f);
  EXPECT_EQ(t.find("Cart without a body").get<engine::BlobShadow>(), nullptr);
  ASSERT_EQ(f.blended.size(), 1u);
  const DrawBatch& blobs = f.blended[0];
  EXPECT_EQ(builder.materials()[blobs.material].builtIn, engine::BuiltInTexture::ShadowBlob);
  ASSERT_EQ(blobs.count, 2u) << "the far figure's shadow is left out";
  // Farthest first: the bus's, a metre ahead of its origin, then the figure's.
  const auto& busShadow = f.instances[blobs.first];
  // The bus stands at z = 8 and its body's centre is 1 m ahead, so the shadow lies at 9. It is
  // lifted 0.04 m, which keeps it from coinciding with ground at height 0.
  EXPECT_FLOAT_EQ(busShadow.row2.w, 9.0f);
  EXPECT_FLOAT_EQ(busShadow.row1.w, 0.04f);
  EXPECT_FLOAT_EQ(busShadow.scale.x, 2.5f * 1.15f + 0.3f);
  const auto& figureShadow = f.instances[blobs.first + 1];
  EXPECT_FLOAT_EQ(figureShadow.row0.w, 2.0f);
  EXPECT_FLOAT_EQ(figureShadow.colour.a, 0.4f);
  EXPECT_FLOAT_EQ(figureShadow.scale.z, 3.0f);
  // A second frame does not give the bus another.
  frame();
  // get() hands back a single component and could not reveal a second, so the whole component list
  // is counted.
  int shadows = 0;
  for (const auto& c : t.find("Bus").components())
    shadows += dynamic_cast<const engine::BlobShadow*>(c.get()) ? 1 : 0;
  EXPECT_EQ(shadows, 1);
  EXPECT_FALSE(f.shadow.drawn) << "no shadow map at low quality";
}

// With a shadow map the map shades the ground, and a blob under the same bus would darken it a
// second time. The map's casters are those of the caster set inside the sun's box around the
// near part of the view, batched by material and mesh; flat planes shade nothing.
TEST_F(FrameBuilderTest, WithAShadowMapTheCastersInTheSunsBoxAreBatchedAndNoBlobIsDrawn) {
  build([](engine::Scene& s) {
    auto& figure = s.create("Figure");
    figure.setLocalPosition({2, 0, 5});
    figure.add<engine::BlobShadow>();
    shape(s, "Near", {0, 1, 10});
    shape(s, "Near too", {3, 1, 14});
    shape(s, "Pole", {-3, 2, 12}, engine::ShapeKind::Cylinder, {0.2f, 4, 0.2f});
    shape(s, "Road", {0, 0, 20}, engine::ShapeKind::Plane, {8, 1, 80});
    // In the caster set (within 80 m of the eye) but outside the box, which covers the first
    // 60 m ahead: behind the camera and away from the sun.
    shape(s, "Behind", {0, 1, -75});
  });
  for (const auto quality : {engine::GraphicsQuality::High}) {
    builder.setQuality(quality);
    const auto& f = frame();
    EXPECT_TRUE(f.blended.empty()) << "no blob shadow";
    ASSERT_TRUE(f.shadow.drawn);
    EXPECT_EQ(f.shadow.settings.mapSize, engine::shadowSettingsOf(quality).mapSize);
    std::vector<float> zs;
    for (const DrawBatch& b : f.shadow.batches) {
      EXPECT_NE(b.mesh, builder.meshes().plane);
      // These batches index the shadow pass's own instance array, not the frame's; the same number
      // in f.instances would name another thing.
      for (std::uint32_t i = b.first; i < b.first + b.count; ++i)
        zs.push_back(f.shadow.instances[i].row2.w);
    }
    std::sort(zs.begin(), zs.end());
    EXPECT_EQ(zs, (std::vector<float>{10.0f, 12.0f, 14.0f}));
    // The two boxes share a batch: one draw call.
    const DrawBatch* boxes = batchOf(f.shadow.batches, builder.meshes().box);
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->count, 2u);
  }
  // The same builder and scene go back to low quality, so this also checks that the casters of the
  // previous frame are cleared and the blob returns.
  builder.setQuality(engine::GraphicsQuality::Low);
  const auto& f = frame();
  EXPECT_FALSE(f.shadow.drawn);
  EXPECT_TRUE(f.shadow.batches.empty());
  ASSERT_EQ(f.blended.size(), 1u) << "the figure's blob";
}

TEST_F(FrameBuilderTest, WorldTransformsFollowMovedParentsAndOnlyMovedOnesAreWorkedOut) {
  build([](engine::Scene& s) {
    auto& parent = s.create("Parent");
    parent.setLocalPosition({0, 0, 10});
    shape(s, "Child", {1, 1, 0}, engine::ShapeKind::Box, Vec3(1.0f), glm::vec4(1.0f), &parent);
    for (int i = 0; i < 5; ++i)
      shape(s, "Still", {static_cast<float>(i) - 2, 1, 20});
  });
  frame();
  frame();
  EXPECT_EQ(builder.flatScene().recomputed(), 0u) << "nothing moved";
  auto& parent = t.find("Parent");
  parent.setLocalPosition({0, 0, 15});
  // The child sits 1 m to the side of its parent, so the turn moves it as well as the shift.
  // Applying only the parent's translation would miss the expected place.
  parent.setLocalRotation(rotationFromDegrees({0, 90, 0}));
  const auto& f = frame();
  EXPECT_EQ(builder.flatScene().recomputed(), 2u) << "the parent and its child";
  const auto& child = t.find("Parent/Child");
  // Instances are sorted by distance, so the child has no fixed index; any instance within 0.1 mm
  // of its world position counts.
  bool found = false;
  for (const auto& i : f.instances)
    if (glm::distance(Vec3(i.row0.w, i.row1.w, i.row2.w), child.position()) < 1e-4f) found = true;
  EXPECT_TRUE(found) << "the child's instance is where the scene says it is";
  // A child hidden while its parent moved is drawn where the parent took it once shown.
  auto& hiddenChild = t.find("Parent/Child");
  hide(hiddenChild);
  frame();
  // A frame is built between this move and showing the child. The parent's change is thus already
  // dealt with when the child returns, and an update that skipped hidden children for good would
  // draw it at its old place.
  parent.setLocalPosition({3, 0, 12});
  frame();
  show(hiddenChild);
  const auto& again = frame();
  found = false;
  for (const auto& i : again.instances)
    if (glm::distance(Vec3(i.row0.w, i.row1.w, i.row2.w), hiddenChild.position()) < 1e-4f)
      found = true;
  EXPECT_TRUE(found) << "the shown child's instance is where its moved parent took it";
  // An object made later is drawn in the next frame.
  shape(t.scene(), "Later", {0, 1, 5});
  // The child, the five still boxes and the new one make 7.
  EXPECT_EQ(frame().drawn, 7);
}

TEST_F(FrameBuilderTest, ASwayingCrownCarriesTheHeightOfItsBaseAboveItsTreesFoot) {
  // A tree standing on a rise 3 m up, two tiers of one crown (their bases 2 m and 4 m above
  // the foot), and a swaying shape of its own at the top of the scene (its own foot).
  static engine::MaterialAsset canopy("canopy", glm::vec4(1.0f));
  // A material that sways makes its instances carry the height of their base in scale.w. The low
  // cone is centred 3 m above the foot and is 2 m high, so its base is at 3 - 1 = 2; the high one
  // gives 5 - 1 = 4. The tree's own 3 m rise must not be added.
  canopy.sway = 0.03f;
  build([](engine::Scene& s) {
    auto& tree = s.create("Tree");
    tree.setLocalPosition({0, 3, 10});
    shape(s, "Low", {0, 3, 0}, engine::ShapeKind::Cone, {3, 2, 3}, glm::vec4(1), &tree).material =
        &canopy;
    shape(s, "High", {0, 5, 0}, engine::ShapeKind::Cone, {2, 2, 2}, glm::vec4(1), &tree).material =
        &canopy;
    shape(s, "Alone", {3, 1, 10}, engine::ShapeKind::Sphere, {2, 2, 2}).material = &canopy;
  });
  std::vector<float> bases;
  for (const auto& i : frame().instances)
    bases.push_back(i.scale.w);
  std::sort(bases.begin(), bases.end());
  ASSERT_EQ(bases.size(), 3u);
  EXPECT_NEAR(bases[0], -1.0f, 1e-4f); // the lone sphere's base, 1 m under its centre
  EXPECT_NEAR(bases[1], 2.0f, 1e-4f);
  EXPECT_NEAR(bases[2], 4.0f, 1e-4f);
}

TEST(MaterialTable, OneNumberPerDistinctMaterial) {
  engine::ImageSource red;
  red.colours = {glm::vec4(1, 0, 0, 1)};
  engine::TextureAsset texture("red", red);
  engine::MaterialAsset plain("plain", glm::vec4(1.0f)), textured("textured", glm::vec4(1.0f)),
      tiled("tiled", glm::vec4(0.5f)), lamp("lamp", glm::vec4(1.0f)),
      canopy("canopy", glm::vec4(1.0f)), grass("grass", glm::vec4(1.0f));
  textured.setMainTexture(texture);
  tiled.setMainTexture(texture);
  // Same texture as the material before it, so the tiling and not the picture must earn it a
  // separate number.
  tiled.tile = 4;
  lamp.unlit = true;
  canopy.sway = 0.03f;
  grass.grain = 0.2f;
  grass.patch = glm::vec4(0.5f, 0.4f, 0.3f, 1.0f);
  grass.patchShare = 0.25f;
  struct Case {
    const char* what;
    engine::MaterialDescription material;
    engine::ShaderVariant variant;
  } cases[] = {
      {"no material", engine::materialOf(nullptr, 1), engine::ShaderVariant::Plain},
      {"a colour", engine::materialOf(&plain, 1), engine::ShaderVariant::Plain},
      {"a texture", engine::materialOf(&textured, 1), engine::ShaderVariant::Textured},
      {"a tiled texture", engine::materialOf(&tiled, 1), engine::ShaderVariant::Textured},
      {"unlit", engine::materialOf(&lamp, 1), engine::ShaderVariant::Plain},
      {"see-through", engine::materialOf(&plain, 0.5f), engine::ShaderVariant::Plain},
      {"the blob shadow", engine::shadowBlobMaterial(), engine::ShaderVariant::Textured},
      {"a swaying canopy", engine::materialOf(&canopy, 1), engine::ShaderVariant::Swaying},
      {"grass", engine::materialOf(&grass, 1), engine::ShaderVariant::Ground},
      {"grass at low quality", engine::materialOf(&grass, 1, nullptr, false),
       engine::ShaderVariant::Plain},
  };
  engine::MaterialTable table;
  std::vector<engine::MaterialId> ids;
  for (const auto& c : cases) {
    EXPECT_EQ(c.material.variant, c.variant) << c.what;
    // Ground counts as textured although the grass has no picture of its own, because it reads a
    // built-in noise texture.
    EXPECT_EQ(engine::variantInfo(c.variant).textured,
              c.variant == engine::ShaderVariant::Textured ||
                  c.variant == engine::ShaderVariant::Ground)
        << c.what;
    // Numbers are collected in case order, and the checks on ids[0], ids[1] and ids[9] rely on it:
    // a case inserted before the last one shifts those indexes.
    ids.push_back(table.idOf(c.material));
    EXPECT_EQ(table[ids.back()], c.material) << c.what;
  }
  // "no material" and "a colour" draw the same (the colour goes with each instance), and so
  // does grass at low quality.
  EXPECT_EQ(ids[0], ids[1]);
  EXPECT_EQ(ids[0], ids[9]);
  // Sorting loses the link between numbers and cases, so it follows the checks by index;
  // std::unique needs it because it drops only neighbouring repeats. Ten cases, two of them
  // repeats of the first, leave 8.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()) - ids.begin(), 8);
  // Asking again for a known material must return its number without adding a row, so the table is
  // as long as the list of distinct numbers.
  EXPECT_EQ(table.size(), 8u);
  EXPECT_TRUE(engine::materialOf(&plain, 0.5f).blended);
  EXPECT_FALSE(engine::materialOf(&plain, 1).blended);
  EXPECT_FLOAT_EQ(engine::materialOf(&tiled, 1).tile, 4.0f);
  EXPECT_TRUE(engine::materialOf(&lamp, 1).unlit);
  EXPECT_FLOAT_EQ(engine::materialOf(&canopy, 1).sway, 0.03f);
  // Ground reads the renderer's own noise, patches a dozen metres across unless told.
  const auto ground = engine::materialOf(&grass, 1);
  EXPECT_EQ(ground.builtIn, engine::BuiltInTexture::GroundNoise);
  EXPECT_GT(ground.tile, 5.0f);
  EXPECT_FLOAT_EQ(ground.patch.r, 0.5f);
  EXPECT_FLOAT_EQ(ground.patchShare, 0.25f);
}

TEST(MaterialTable, EveryShaderVariantHasItsRowOnce) {
  for (std::size_t i = 0; i < engine::kShaderVariants.size(); ++i) {
    // The table is in the order of the enum, so a variant's value is its index. Comparing
    // addresses below shows that the lookup returns that very row and not merely an equal one.
    EXPECT_EQ(static_cast<std::size_t>(engine::kShaderVariants[i].variant), i);
    EXPECT_EQ(&engine::variantInfo(engine::kShaderVariants[i].variant),
              &engine::kShaderVariants[i]);
  }
}

} // namespace

namespace {

TEST_F(FrameBuilderTest, AShownLevelPaintsItsPictureOnTheBoardsMaterial) {
  // The scene's shapes and paint components point at these assets. Static storage keeps them alive
  // until after the fixture and its scene are gone.
  static engine::MaterialAsset board("board", glm::vec4(1.0f));
  static engine::TextureAsset dark("dark", engine::ImageSource{}),
      depot("depot", engine::ImageSource{}), airport("airport", engine::ImageSource{});
  board.setMainTexture(dark);
  build([](engine::Scene& s) {
    shape(s, "Board", {0, 2, 0}).material = &board;
    for (auto [name, picture] : {std::pair{"Level0", &depot}, std::pair{"Level1", &airport}}) {
      auto& level = s.create(name);
      auto& paint = level.add<engine::PaintMaterial>();
      paint.material = &board;
      paint.texture = picture;
      // Both levels start inactive, so the first frame shows the board's own picture. Later steps
      // switch one level off before the next comes on, so no two ever compete for the material.
      level.setActive(false);
    }
  });
  // The picture the board is drawn with this frame.
  auto drawnWith = [this]() -> const Texture* {
    const FrameDescription& f = frame();
    // The board is the only shape, so there must be exactly one opaque batch. Otherwise nullptr is
    // returned, which matches none of the expected pictures and fails the check.
    if (f.opaque.size() != 1) return nullptr;
    // The picture is read from the frame's material table, since painting replaces it there and
    // leaves the asset alone.
    return builder.materials()[f.opaque.front().material].texture;
  };
  EXPECT_EQ(drawnWith(), &dark);
  t.find("Level1").setActive(true);
  EXPECT_EQ(drawnWith(), &airport);
  t.find("Level1").setActive(false);
  t.find("Level0").setActive(true);
  EXPECT_EQ(drawnWith(), &depot);
  t.find("Level0").setActive(false);
  // With no level shown, the board falls back to its own picture: painting lasts only as long as
  // the level is active and needs no undoing.
  EXPECT_EQ(drawnWith(), &dark);
  // The shared material keeps its own picture throughout.
  EXPECT_EQ(board.mainTexture(), &dark);
}

} // namespace
