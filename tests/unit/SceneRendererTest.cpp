// The 3D view drawn offscreen from code-built scenes and read back: what the camera with the
// highest depth sees, which way is up and left, the sky, fog, materials repainted at once,
// hidden objects, instancing into few draw calls, culling, blob shadows under vehicles at low
// quality and the sun's shadows from the shadow map at the high quality.

#include "support/GlTestContext.h"
#include "support/TestRuntime.h"

#include "engine/Shape.h"
#include "engine/render/Environment.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scenes/ProceduralAssets.h"

#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/VehicleKit.h"

#include <gtest/gtest.h>

namespace {

using engine::Rgba8;

struct SceneRendererTest : ::testing::Test {
  test::GlTestContext gl;
  engine::RenderTarget target{{160, 90}};
  engine::TextureCache textures;
  engine::SceneRenderer renderer{textures};
  test::TestRuntime t;

  // A camera 2 m up, 10 m behind the origin, looking along +z; open ground.
  void build(std::function<void(engine::Scene&)> more) {
    t.scenes.add("S", [more](engine::Scene& s) {
      auto& camera = s.create("Camera");
      camera.add<Camera>();
      camera.setLocalPosition({0, 2, -10});
      auto& ground = s.create("Ground");
      auto& shape = ground.add<engine::Shape>();
      shape.kind = engine::ShapeKind::Plane;
      shape.size = {400, 0, 400};
      shape.colour = {0.2f, 0.6f, 0.2f, 1};
      if (more) more(s);
    });
    t.begin();
  }
  engine::Pixels draw() {
    target.bind();
    renderer.draw(t.scene(), target.size());
    auto pixels = target.read();
    test::keepPicture(pixels);
    return pixels;
  }
  static engine::Shape& box(engine::Scene& s, const char* name, Vec3 at, glm::vec4 colour,
                            Vec3 size = Vec3(2.0f)) {
    auto& o = s.create(name);
    o.setLocalPosition(at);
    auto& shape = o.add<engine::Shape>();
    shape.size = size;
    shape.colour = colour;
    return shape;
  }
  static bool reddish(Rgba8 c) { return c.r > 100 && c.g < 60 && c.b < 60; }
};

TEST_F(SceneRendererTest, DrawsWhatTheCameraSeesRightWayUpAboveTheSky) {
  build([](engine::Scene& s) {
    box(s, "Red", {0, 2, 0}, {1, 0, 0, 1});
    box(s, "Blue on the left", {6, 2, 0}, {0, 0, 1, 1}); // +x is the camera's left
    box(s, "White above", {0, 7, 0}, {1, 1, 1, 1});
  });
  const auto p = draw();
  // 60 degrees up and down: at 10 m, 1 m is 7.8 pixels.
  EXPECT_TRUE(reddish(p.at(80, 45))) << test::describe(p.at(80, 45));
  EXPECT_GT(p.at(33, 45).b, 150) << test::describe(p.at(33, 45)); // the blue box, on the left
  EXPECT_GT(p.at(80, 6).r, 150) << test::describe(p.at(80, 6));   // the white box, above
  EXPECT_GT(p.at(150, 2).b, p.at(150, 2).r + 30);                 // sky at the top corner
  EXPECT_GT(p.at(150, 88).g, p.at(150, 88).r + 30);               // ground at the bottom
  EXPECT_EQ(renderer.camera(), t.find("Camera").get<Camera>());
}

TEST_F(SceneRendererTest, TheActiveCameraWithTheHighestDepthDecides) {
  build([](engine::Scene& s) {
    box(s, "Red", {0, 2, 0}, {1, 0, 0, 1});
    // Looking back along -z from beyond a green box that the red one hides from the first.
    auto& cut = s.create("Cut-scene camera");
    cut.add<Camera>().depth = 2;
    cut.setLocalPosition({0, 2, 30});
    cut.setLocalRotation(rotationFromDegrees({0, 180, 0}));
    box(s, "Green", {0, 2, 20}, {0, 1, 0, 1});
  });
  auto p = draw();
  EXPECT_GT(p.at(80, 45).g, 80) << test::describe(p.at(80, 45)); // its shaded side
  EXPECT_LT(p.at(80, 45).r, 60);
  EXPECT_EQ(renderer.camera(), t.find("Cut-scene camera").get<Camera>());
  hide(t.find("Cut-scene camera"));
  p = draw();
  EXPECT_TRUE(reddish(p.at(80, 45)));
}

TEST_F(SceneRendererTest, ShapesOfOneMaterialAreOneDrawCallAndUnseenOnesAreCulled) {
  build([](engine::Scene& s) {
    for (int i = 0; i < 100; ++i)
      box(s, "Ahead", {static_cast<float>(i % 10) * 3 - 15, 1, static_cast<float>(i / 10) * 3 + 10},
          {0.8f, 0.8f, 0.8f, 1}, Vec3(1.0f));
    for (int i = 0; i < 30; ++i)
      box(s, "Behind", {static_cast<float>(i), 1, -40}, {0.8f, 0.8f, 0.8f, 1});
    for (int i = 0; i < 20; ++i)
      box(s, "Beyond the fog", {0, 1, 700.0f + static_cast<float>(i) * 5}, {0.8f, 0.8f, 0.8f, 1});
  });
  renderer.setQuality(engine::GraphicsQuality::Low);
  draw();
  // The sky, the ground, and every visible box in one instanced call.
  EXPECT_EQ(renderer.stats().drawCalls, 3);
  EXPECT_EQ(renderer.stats().drawn, 101);
  EXPECT_EQ(renderer.stats().culled, 50);
  // The sky's 24 bands, the large ground divided into 32 x 32 cells, 12 a box.
  EXPECT_EQ(renderer.stats().triangles, 48 + 32 * 32 * 2 + 100 * 12);
  // With the shadow map, one call more: the boxes near enough to cast, in view or behind the
  // camera on the sun's side, into the map (the flat ground casts nothing).
  renderer.setQuality(engine::GraphicsQuality::High);
  draw();
  EXPECT_EQ(renderer.stats().drawCalls, 4);
  EXPECT_EQ(renderer.stats().triangles, 48 + 32 * 32 * 2 + 100 * 12 + 130 * 12);
}

TEST_F(SceneRendererTest, ReplacingAMaterialsTextureRepaintsEveryShapeAndHiddenOnesAreNotDrawn) {
  engine::ImageSource red, blue;
  red.colours = {glm::vec4(1, 0, 0, 1)};
  blue.colours = {glm::vec4(0, 0, 1, 1)};
  engine::TextureAsset redTexture("red", red), blueTexture("blue", blue);
  engine::MaterialAsset paint("paint", glm::vec4(1.0f));
  paint.setMainTexture(redTexture);
  build([&](engine::Scene& s) {
    box(s, "Left", {3, 2, 0}, glm::vec4(1.0f)).material = &paint;
    box(s, "Right", {-3, 2, 0}, glm::vec4(1.0f)).material = &paint;
    box(s, "Hidden", {0, 2, -5}, {1, 1, 0, 1}, Vec3(1.0f));
  });
  hide(t.find("Hidden"));
  auto p = draw();
  EXPECT_TRUE(reddish(p.at(57, 45))) << test::describe(p.at(57, 45));
  EXPECT_TRUE(reddish(p.at(103, 45))) << test::describe(p.at(103, 45));
  EXPECT_GT(p.at(80, 45).b, 150) << "no yellow box in the middle, the horizon";
  paint.setMainTexture(blueTexture);
  p = draw();
  EXPECT_GT(p.at(57, 45).b, 100);
  EXPECT_GT(p.at(103, 45).b, 100);
  EXPECT_LT(p.at(57, 45).r, 40);
}

TEST_F(SceneRendererTest, FogFadesDistantShapesIntoTheHorizon) {
  build([](engine::Scene& s) {
    auto& env = s.create("Air").add<engine::Environment>();
    env.fogStart = 10;
    env.fogEnd = 60;
    env.skyHorizon = {1, 0, 1, 1};
    box(s, "Near", {3, 2, 0}, {0, 0, 0, 1});
    box(s, "Far", {-20, 2, 45}, {0, 0, 0, 1}, Vec3(6.0f));
  });
  const auto p = draw();
  EXPECT_LT(p.at(50, 45).r, 100); // near: dark, a little fogged
  const auto far = p.at(100, 44); // far: mostly the horizon's magenta
  EXPECT_GT(far.r, 150);
  EXPECT_GT(far.b, 150);
  EXPECT_LT(far.g, 60);
}

TEST_F(SceneRendererTest, AtLowQualityVehiclesCastASoftShadowOnTheGround) {
  renderer.setQuality(engine::GraphicsQuality::Low);
  build([](engine::Scene& s) {
    // A bus seen from above: the shadow shows round it, the body hides its middle.
    auto& camera = *s.find("Camera");
    camera.setLocalPosition({0, 30, 0});
    camera.setLocalRotation(rotationFromDegrees({90, 0, 0}));
    auto& bus = s.create("Bus");
    bus.add<Vehicle>();
    auto& collider = bus.add<BoxCollider>();
    collider.size = {2.5f, 3, 10};
    collider.center = {0, 1.5f, 0};
    auto& body = bus.add<engine::Shape>();
    body.size = {1, 1, 1}; // a small body, so the shadow round it shows
    body.center = {0, 1, 0};
  });
  const auto p = draw();
  // Ground just beside the small body, inside the shadow, is darker than open ground.
  const auto shaded = p.at(80, 38), open = p.at(10, 45);
  EXPECT_LT(shaded.g + 30, open.g) << test::describe(shaded) << " vs " << test::describe(open);
}

// Ground of one colour in a ground material shows patches and grain over the open field at the
// default quality; at low quality it is its one colour again.
TEST_F(SceneRendererTest, GroundMaterialsBreakUpTheirColourExceptAtLowQuality) {
  static engine::MaterialAsset grass("grass", glm::vec4(1.0f));
  grass.grain = 0.3f;
  grass.patch = glm::vec4(0.5f, 0.35f, 0.2f, 1.0f);
  grass.patchShare = 0.3f;
  grass.tile = 4.0f;
  build([](engine::Scene& s) {
    auto& env = s.create("Air").add<engine::Environment>();
    env.fogStart = 300;
    env.fogEnd = 400;
    s.find("Ground")->get<engine::Shape>()->material = &grass;
  });
  // The spread of the green channel over the lower half of the picture (all ground).
  auto spread = [](const engine::Pixels& p) {
    int low = 255, high = 0;
    for (int y = p.height() / 2 + 5; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) {
        low = std::min<int>(low, p.at(x, y).g);
        high = std::max<int>(high, p.at(x, y).g);
      }
    return high - low;
  };
  const int detailed = spread(draw());
  renderer.setQuality(engine::GraphicsQuality::Low);
  const int flat = spread(draw());
  EXPECT_GT(detailed, 30);
  EXPECT_LT(flat, 12);
}

// (At low quality: with the shadow map its shadow goes with it, wherever the sun puts it.)
TEST_F(SceneRendererTest, AnObjectLeftOutChangesOnlyPixelsWhereItShows) {
  renderer.setQuality(engine::GraphicsQuality::Low);
  build([](engine::Scene& s) {
    box(s, "Left", {4, 2, 0}, {1, 0, 0, 1});
    auto& right = s.create("Right");
    right.setLocalPosition({-4, 2, 0});
    box(s, "Child", {0, 0, 0}, {0, 0, 1, 1});
    s.find("Child")->setLocalPosition({-4, 2, 0});
  });
  const auto full = draw();
  renderer.leaveOut(&t.find("Left"));
  const auto without = draw();
  renderer.leaveOut(nullptr);
  const auto rect = renderer.screenRect(t.find("Left"));
  ASSERT_TRUE(rect.has_value());
  int changed = 0, outside = 0;
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x)
      if (full.at(x, y) != without.at(x, y)) {
        ++changed;
        if (!rect->contains({static_cast<float>(x), static_cast<float>(y)})) ++outside;
      }
  EXPECT_GT(changed, 100);
  EXPECT_EQ(outside, 0);
  EXPECT_LT(rect->right(), 80.0f);                                // the left half of the screen
  EXPECT_FALSE(renderer.screenRect(t.find("Right")).has_value()); // no shapes of its own
}

// Seen from above, a tall box on the ground at noon-ish: its shadow falls away from the sun, on
// the ground beyond it, and that ground is lit by the sky alone, as open ground with no sun at
// all is; the ground on the sun's side of it keeps the sun. No stripes on the sunlit ground.
TEST_F(SceneRendererTest, TheSunsShadowDarkensOnlyTheSunsPartOfTheLightBeyondACaster) {
  build([](engine::Scene& s) {
    auto& camera = *s.find("Camera");
    camera.setLocalPosition({0, 30, 0});
    camera.setLocalRotation(rotationFromDegrees({90, 0, 0}));
    s.create("Air").add<engine::Environment>().sunDirection = {0.0f, 1.0f, -1.0f};
    box(s, "Tower", {0, 3, 0}, {0.8f, 0.2f, 0.2f, 1}, {2, 6, 2});
  });
  renderer.setQuality(engine::GraphicsQuality::High);
  const auto lit = draw();
  hide(t.find("Tower"));
  const auto open = draw();
  t.find("Air").get<engine::Environment>()->sunColour = glm::vec4(0, 0, 0, 1);
  const auto noSun = draw();
  // The sun stands 45 degrees up towards -z: the tower's shadow lies on its +z side, 6 m long;
  // find which way +z runs on screen from where the shadow is not.
  const Rgba8 a = lit.at(80, 45 - 9), b = lit.at(80, 45 + 9);
  const bool upward = a.g < b.g;
  const Rgba8 shaded = upward ? a : b, sunSide = upward ? b : a;
  const int shadedY = upward ? 45 - 9 : 45 + 9, sunY = upward ? 45 + 9 : 45 - 9;
  EXPECT_LT(shaded.g + 30, sunSide.g)
      << test::describe(shaded) << " vs " << test::describe(sunSide);
  EXPECT_NEAR(shaded.g, noSun.at(80, shadedY).g, 6) << "the sky's light stays in the shadow";
  EXPECT_NEAR(sunSide.g, open.at(80, sunY).g, 3) << "the sunlit ground as without the tower";
  // Sunlit ground away from the tower is one even colour: no stripes of acne.
  int uneven = 0;
  for (int y = 2; y < 88; y += 3)
    for (int x = 4; x < 40; x += 3)
      uneven += std::abs(lit.at(x, y).g - open.at(x, y).g) > 3 ? 1 : 0;
  EXPECT_EQ(uneven, 0);
}

} // namespace
