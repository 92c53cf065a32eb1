// What scene files say about drawing: the shape kinds and their properties, the scene's light
// and air, blob shadows, tiled, unlit, swaying and glossy materials, dot-matrix pictures, a
// level's painting of a material, and the errors of each.

#include "engine/Shape.h"
#include "engine/render/Environment.h"
#include "engine/render/PaintMaterial.h"
#include "engine/scenes/ProceduralAssets.h"
#include "unit/SceneFileTestSupport.h"

#include "platform/SceneObject.h"

#include <gtest/gtest.h>

namespace {

// One scene carries all the valid descriptions, so they are read in a single load and can refer to
// each other's assets. The checks rely on that sharing: road is fetched once through the Rounded
// object, then used as the counterexample for properties it leaves out and as the expected target
// of the level's painting.
TEST(SceneDrawables, ShapeKindsEnvironmentShadowsAndMaterialsReadTheirProperties) {
  test::TempAssets assets;
  // Objects find materials, and materials find textures, by the key under which they are declared:
  // Rounded names "road", which names "asphalt". The names of objects are what the find calls
  // below look up, so renaming one here means renaming it there. The zeros in the sizes of Body
  // and Bus are deliberate input: a zero is accepted there, while a negative size is among the
  // faults of the next test.
  assets.scene(R"({
    "assets": {"textures": {"asphalt": {"noise": {"colors": ["#303030", "#3c3c3c"], "scale": 8, "seed": 3}},
                            "dots": {"size": [64, 16], "dots": {"rows": ["#.#", ".#."], "on": "#ff0000"}}},
               "materials": {"road": {"texture": "asphalt", "tile": 4},
                             "lamp": {"color": "#ffaa00", "unlit": true},
                             "canopy": {"sway": 0.03},
                             "glass": {"gloss": 0.5},
                             "grass": {"grain": 0.25, "patch": "#806040", "patchShare": 0.3,
                                       "tile": 9},
                             "board": {"texture": "dots"}}},
    "objects": [
      {"name": "Rounded", "components": [{"type": "Shape", "kind": "roundedBox", "size": [2, 1, 3],
                                          "radius": 0.25, "center": [0, 0.5, 0], "material": "road"}]},
      {"name": "Cone", "components": [{"type": "Shape", "kind": "cone", "size": [1, 2, 1], "color": "#ff8000",
                                       "material": "canopy"}]},
      {"name": "Body", "components": [{"type": "Shape", "kind": "extrusion", "size": [2.4, 0, 0],
                                       "profile": [[-5, 0.4], [5, 0.4], [5, 3], [-5, 3]]}]},
      {"name": "Terrain", "components": [{"type": "HeightField", "rows": 3, "cols": 3},
                                         {"type": "Shape", "kind": "heightField", "material": "lamp"}]},
      {"name": "Sky", "components": [{"type": "Environment", "sunDirection": [0, 1, 0], "fogStart": 50,
                                      "fogEnd": 400, "skyTop": "#102040"}]},
      {"name": "Walker", "components": [{"type": "BlobShadow", "size": [0.8, 0.6], "opacity": 0.7}]},
      {"name": "Bus", "components": [{"type": "Shape", "kind": "roundedExtrusion", "size": [2.5, 0, 0],
                                      "radius": 0.2, "material": "glass",
                                      "profile": [[-5, 0.4], [5, 0.4], [5, 3], [-5, 3]]}]},
      {"name": "Tyre", "components": [{"type": "Shape", "kind": "lathe", "material": "board",
                                       "profile": [[0.3, -0.15], [0.5, -0.1], [0.5, 0.1], [0.3, 0.15]]}]},
      {"name": "Field", "components": [{"type": "Shape", "kind": "plane", "material": "grass"}]},
      {"name": "Level", "components": [{"type": "PaintMaterial", "material": "road", "texture": "asphalt"}]}
    ]})");
  // Declared after assets, so it is destroyed first and the folder object outlives the runtime
  // that was started from it.
  test::FileRuntime t;
  // This has to stop the test on failure, because the lookups below need the entered scene. The
  // collected faults are printed, since a bare false would not say which description was refused.
  ASSERT_TRUE(t.begin(assets.dir())) << testing::PrintToString(t.faults());

  const auto* rounded = t.find("Rounded").get<engine::Shape>();
  ASSERT_NE(rounded, nullptr);
  EXPECT_EQ(rounded->kind, engine::ShapeKind::RoundedBox);
  EXPECT_FLOAT_EQ(rounded->radius, 0.25f);
  EXPECT_EQ(rounded->center, Vec3(0, 0.5f, 0));
  // The shape holds its material through a more general type, so the cast is needed to reach the
  // properties written in the file. It gives null if the name resolved to something other than a
  // material asset, or to nothing, hence the assertion before the first use.
  const auto* road = dynamic_cast<const engine::MaterialAsset*>(rounded->material);
  ASSERT_NE(road, nullptr);
  EXPECT_FLOAT_EQ(road->tile, 4.0f);
  EXPECT_FALSE(road->unlit);
  // This follows the second link of the chain, from the material's "texture" entry to the texture
  // asset. Its source still holds the description as numbers, so the noise settings can be
  // compared without looking at pixels.
  const auto* asphalt = dynamic_cast<const engine::TextureAsset*>(road->mainTexture());
  ASSERT_NE(asphalt, nullptr);
  EXPECT_EQ(asphalt->source().kind, engine::ImageSource::Kind::Noise);
  EXPECT_FLOAT_EQ(asphalt->source().noiseScale, 8.0f);
  EXPECT_EQ(asphalt->source().seed, 3u);

  const auto* cone = t.find("Cone").get<engine::Shape>();
  EXPECT_EQ(cone->kind, engine::ShapeKind::Cone);
  const auto* canopy = dynamic_cast<const engine::MaterialAsset*>(cone->material);
  ASSERT_NE(canopy, nullptr);
  EXPECT_FLOAT_EQ(canopy->sway, 0.03f);
  // The road says nothing of sway, so it must keep 0. Together with the canopy's 0.03 this shows
  // that a property set on one material does not leak into another; grain and gloss get the same
  // pair of checks further down.
  EXPECT_FLOAT_EQ(road->sway, 0.0f);
  const auto* body = t.find("Body").get<engine::Shape>();
  EXPECT_EQ(body->kind, engine::ShapeKind::Extrusion);
  ASSERT_EQ(body->profile.size(), 4u);
  // Index 2 is the third pair of the profile, [5, 3], so the order of the outline is kept as well
  // as its length. The first number lands in x and the second in y of the vector, although the
  // loader's messages call such a point [z, y].
  EXPECT_EQ(body->profile[2], glm::vec2(5, 3));
  const auto* terrain = t.find("Terrain").get<engine::Shape>();
  EXPECT_EQ(terrain->kind, engine::ShapeKind::HeightField);
  EXPECT_TRUE(dynamic_cast<const engine::MaterialAsset*>(terrain->material)->unlit);

  const auto* grass =
      dynamic_cast<const engine::MaterialAsset*>(t.find("Field").get<engine::Shape>()->material);
  ASSERT_NE(grass, nullptr);
  EXPECT_FLOAT_EQ(grass->grain, 0.25f);
  EXPECT_FLOAT_EQ(grass->patchShare, 0.3f);
  // Colours are read from two hex digits per channel into the range 0 to 1: the red of "#806040"
  // is 0x80, which is 128, and 128 / 255 is about 0.502. The tolerance allows for rounding in that
  // division.
  EXPECT_NEAR(grass->patch.r, 128.0f / 255.0f, 1e-3f);
  EXPECT_FLOAT_EQ(grass->tile, 9.0f);
  EXPECT_FLOAT_EQ(road->grain, 0.0f);

  const auto* sky = t.find("Sky").get<engine::Environment>();
  ASSERT_NE(sky, nullptr);
  EXPECT_FLOAT_EQ(sky->fogStart, 50);
  EXPECT_FLOAT_EQ(sky->fogEnd, 400);
  // The blue channel is the last pair of "#102040", so 0x40 / 255, about 0.251. Checking the last
  // pair rather than the first would reveal channels read in the wrong order.
  EXPECT_NEAR(sky->skyTop.b, 0x40 / 255.0f, 1e-4);
  const auto* bus = t.find("Bus").get<engine::Shape>();
  EXPECT_EQ(bus->kind, engine::ShapeKind::RoundedExtrusion);
  EXPECT_FLOAT_EQ(bus->radius, 0.2f);
  EXPECT_FLOAT_EQ(dynamic_cast<const engine::MaterialAsset*>(bus->material)->gloss, 0.5f);
  EXPECT_FLOAT_EQ(road->gloss, 0.0f);
  const auto* tyre = t.find("Tyre").get<engine::Shape>();
  EXPECT_EQ(tyre->kind, engine::ShapeKind::Lathe);
  EXPECT_EQ(tyre->profile.size(), 4u);
  const auto* paint = t.find("Level").get<engine::PaintMaterial>();
  ASSERT_NE(paint, nullptr);
  // These compare addresses, not contents. The painting must point at the very material that
  // Rounded draws with, and at the very texture that material started with; an equal copy would
  // fail here.
  EXPECT_EQ(paint->material, road);
  EXPECT_EQ(paint->texture, asphalt);
  const auto* dots = dynamic_cast<const engine::TextureAsset*>(tyre->material->mainTexture());
  ASSERT_NE(dots, nullptr);
  EXPECT_EQ(dots->source().kind, engine::ImageSource::Kind::Dots);
  // The extra parentheses keep the comma between the two rows from being taken as a separator of
  // macro arguments, since braces do not protect it.
  EXPECT_EQ(dots->source().dotRows, (std::vector<std::string>{"#.#", ".#."}));
  // The "on" colour is the first entry of the source's colours; "#ff0000" gives it a red of 255 /
  // 255, which is 1.
  EXPECT_FLOAT_EQ(dots->source().colours[0].r, 1.0f);
  const auto* blob = t.find("Walker").get<engine::BlobShadow>();
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->size, glm::vec2(0.8f, 0.6f));
  EXPECT_FLOAT_EQ(blob->opacity, 0.7f);
}

// One faulty description and the text its error must contain. A row puts its fault either in the
// component, with "{}" as assets, or in the assets, with a bare Shape as the component.
struct BadDrawable {
  const char* what;
  const char* component; // a component of the one object
  const char* assets;    // an assets section
  const char* error;     // part of the message
};

// The expected texts are fragments that state the permitted range or form, so a changed limit in
// the loader needs its row changed too.
TEST(SceneDrawables, FaultyDescriptionsAreLoadErrorsWithTheirPlace) {
  // Rows keep their other values within the limits, so that the intended fault is the one met. The
  // far polygon corner comes with three points, enough for the count, which leaves the coordinate
  // 5 as the reason; the patch rows use a grain of 0.2, inside 0 to 1. For the unknown kind, the
  // message must quote a kind that does exist.
  const BadDrawable cases[] = {
      {"an outline of two points",
       R"({"type": "Shape", "kind": "extrusion", "profile": [[0, 0], [1, 1]]})", "{}",
       "3 to 256 points"},
      {"a point of three numbers",
       R"({"type": "Shape", "kind": "extrusion", "profile": [[0, 0, 1], [1, 1], [2, 0]]})", "{}",
       "a point [z, y]"},
      {"a negative radius", R"({"type": "Shape", "kind": "roundedBox", "radius": -1})", "{}",
       "a radius"},
      {"a negative size", R"({"type": "Shape", "size": [1, -2, 1]})", "{}", "a size [x, y, z]"},
      {"an unknown kind", R"({"type": "Shape", "kind": "torus"})", "{}", "\"roundedBox\""},
      {"fog that ends before it starts",
       R"({"type": "Environment", "fogStart": 100, "fogEnd": 50})", "{}", "beyond fogStart"},
      {"a shadow without area", R"({"type": "BlobShadow", "size": [0, 1]})", "{}", "a size [x, z]"},
      {"noise of one colour", R"({"type": "Shape"})",
       R"({"textures": {"n": {"noise": {"colors": ["#000000"]}}}})", "two colours"},
      {"bricks without width", R"({"type": "Shape"})",
       R"({"textures": {"b": {"bricks": {"width": 0}}}})", "pixels from 1"},
      {"a disc without colour", R"({"type": "Shape"})", R"({"sprites": {"d": {"disc": {}}}})",
       "needs a \"color\""},
      {"layers in a layer", R"({"type": "Shape"})",
       R"({"textures": {"f": {"layers": [{"layers": [{"color": "#ffffff"}]}]}}})",
       "layers of its own"},
      {"a layer off the picture", R"({"type": "Shape"})",
       R"({"textures": {"f": {"layers": [{"color": "#ffffff", "rect": [0, 0, 5, 1]}]}}})",
       "a rectangle"},
      {"a layer of two descriptions", R"({"type": "Shape"})",
       R"({"textures": {"f": {"layers": [{"color": "#ffffff", "disc": {"color": "#000000"}}]}}})",
       "exactly one of"},
      {"a negative tile", R"({"type": "Shape"})", R"({"materials": {"m": {"tile": -2}}})",
       "metres from 0"},
      {"a gale of a sway", R"({"type": "Shape"})", R"({"materials": {"m": {"sway": 0.5}}})",
       "from 0 to 0.2"},
      {"glass that mirrors more than the sky", R"({"type": "Shape"})",
       R"({"materials": {"m": {"gloss": 1.5}}})", "from 0 to 1"},
      {"ground grainier than its colour", R"({"type": "Shape"})",
       R"({"materials": {"m": {"grain": 2}}})", "a share of the colour from 0 to 1"},
      {"patches over more than the ground", R"({"type": "Shape"})",
       R"({"materials": {"m": {"grain": 0.2, "patchShare": -0.5}}})",
       "a share of the surface from 0 to 1"},
      {"patches of no colour", R"({"type": "Shape"})",
       R"({"materials": {"m": {"grain": 0.2, "patch": "brown"}}})", "a colour"},
      {"dots without rows", R"({"type": "Shape"})",
       R"({"textures": {"b": {"dots": {"rows": []}}}})", "1 to 64 texts"},
      {"a row of dots that is no text", R"({"type": "Shape"})",
       R"({"textures": {"b": {"dots": {"rows": ["#..", 7]}}}})", "1 to 64 texts"},
      {"a polygon of two corners", R"({"type": "Shape"})",
       R"({"textures": {"p": {"polygon": {"color": "#ffffff", "points": [[0, 0], [1, 1]]}}}})",
       "3 to 64 corners"},
      {"a polygon corner far off the picture", R"({"type": "Shape"})",
       R"({"textures": {"p": {"polygon": {"color": "#ffffff", "points": [[0, 0], [1, 0], [5, 1]]}}}})",
       "3 to 64 corners"},
      {"a polygon without colour", R"({"type": "Shape"})",
       R"({"textures": {"p": {"polygon": {"points": [[0, 0], [1, 0], [1, 1]]}}}})",
       "needs a \"color\""},
      {"a star of two points", R"({"type": "Shape"})",
       R"({"textures": {"s": {"star": {"color": "#ffffff", "points": 2}}}})", "from 3 to 64"},
      {"a star's inner corners outside it", R"({"type": "Shape"})",
       R"({"textures": {"s": {"layers": [{"star": {"color": "#ffffff", "inner": 1.5}}]}}})",
       "0.05 to 1"},
      {"a crescent's bite larger than its disc", R"({"type": "Shape"})",
       R"({"sprites": {"c": {"crescent": {"color": "#ffffff", "bite": 2}}}})", "0.1 to 1"},
      {"a crescent's shift off the disc", R"({"type": "Shape"})",
       R"({"sprites": {"c": {"crescent": {"color": "#ffffff", "shift": "right"}}}})",
       "expected a number"},
      {"a star and a disc in one picture", R"({"type": "Shape"})",
       R"({"sprites": {"c": {"star": {"color": "#ffffff"}, "disc": {"color": "#000000"}}}})",
       "exactly one of"},
  };
  // A new folder and runtime for each row keep the errors of one from turning up in the next.
  for (const auto& c : cases) {
    test::TempAssets assets;
    // Wrapping the first literal in std::string makes the following + operators join text rather
    // than add pointers. For the first row the result is {"assets": {}, "objects": [{"name": "O",
    // "components": [...]}]}, with the component between the inner brackets.
    assets.scene(std::string(R"({"assets": )") + c.assets +
                 R"(, "objects": [{"name": "O", "components": [)" + c.component + "]}]}");
    test::FileRuntime t;
    const std::string errors = t.buildErrors(assets.dir());
    // A failed row does not end the loop, so one run shows every row that went wrong, with its
    // label and the errors actually given.
    EXPECT_NE(errors.find(c.error), std::string::npos) << c.what << ": " << errors;
    EXPECT_NE(errors.find("scenes/s.json"), std::string::npos) << c.what << ": " << errors;
  }
}

} // namespace
