// Ground described in scene files: a ground plane and height fields, given or generated, carry
// the bodies above them; heights that do not fill the grid are a load error.

#include "SceneFileTestSupport.h"

#include "engine/assembly/ComponentTable.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/HeightFieldGrid.h"

#include "platform/SceneObject.h"

#include <gtest/gtest.h>

namespace {

// Loads the ground fixture through the JSON source and a full runtime, checks that the height
// fields got their figures, then lets crates fall and compares where they rest with the ground's
// height. The second test builds a small scene whose height list is too short and looks for the
// exact error text.
TEST(PhysicsSceneFile, GroundFromASceneFileCarriesTheBodiesAboveIt) {
  engine::BulletPhysics physics; // outlives the runtime below
  test::FileRuntime t;
  t.source = std::make_unique<engine::JsonSceneSource>(test::sceneFixture("ground"), t.registry,
                                                       engine::makeComponentTable());
  t.runtime =
      std::make_unique<engine::Runtime>(*t.source, t.prefs, t.registry, t.backends.backends());
  t.runtime->setPhysics(&physics);
  ASSERT_TRUE(t.runtime->begin()) << testing::PrintToString(t.faults());

  const auto& hills = *t.find("Hills").get<engine::HeightField>();
  EXPECT_EQ(hills.rows, 51);
  EXPECT_EQ(hills.cols, 41);
  EXPECT_EQ(hills.seed, 9u);
  EXPECT_EQ(hills.octaves, 3);
  EXPECT_FLOAT_EQ(hills.roughness, 0.4f);
  // No heights were given, so this field's surface is generated from the seed and noise figures
  // above.
  EXPECT_TRUE(hills.heights.empty());
  EXPECT_EQ(t.find("Plateau").get<engine::HeightField>()->heights.size(), 9u);

  t.wait(5.0);
  EXPECT_NEAR(t.find("Road crate").position().y, -0.5f, 0.02f);
  EXPECT_NEAR(t.find("Plateau crate").position().y, 2.0f + 1.5f * 2.0f + 1.0f, 0.03f);
  const Vec3 crate = t.find("Hill crate").position();
  const engine::HeightFieldGrid ground(hills);
  // The grid works in the field's own coordinates, so adding 300 to x and 5 to the height converts
  // between them and the world; the 0.5 is half a crate.
  EXPECT_NEAR(crate.y - 0.5f, 5.0f + ground.heightAt(crate.x + 300.0f, crate.z), 0.1f);
}

TEST(PhysicsSceneFile, HeightsThatDoNotFillTheGridAreALoadError) {
  test::TempAssets assets;
  assets.scene(R"({"objects": [{"name": "T", "components": [
      {"type": "HeightField", "rows": 2, "cols": 3, "heights": [0, 1, 2, 3]}]}]})");
  test::FileRuntime t;
  // Two rows of three need 6 heights and the scene gives 4; the message must also name the path to
  // the faulty entry.
  EXPECT_NE(t.buildErrors(assets.dir())
                .find("scenes/s.json: objects[0].components[0].heights: "
                      "expected rows * cols = 6 heights"),
            std::string::npos)
      << t.buildErrors(assets.dir());
}

} // namespace
