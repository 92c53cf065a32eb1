// The 2D draw list without GL: the commands a few widgets give (a panel, pictures, a dial, a
// line of text), their clips and texture handles, and neighbours of one texture and clip
// drawn as one command.

#include "engine/render/DrawList2D.h"
#include "engine/ui/TextDrawer.h"
#include "engine/ui/WidgetLooks.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using engine::DrawCommand2D;
using engine::DrawList2D;
using engine::Rect;
using engine::TextureHandle;

const glm::ivec2 kScreen{640, 360};
const TextureHandle kWhite{};
const TextureHandle kIcons{7};
const TextureHandle kPhoto{9};

bool sameRect(Rect a, Rect b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Pictures by key, as the GL back end keeps them: a handle each, re-made when the version
// changes.
struct RecordingStore : engine::TextureStore2D {
  struct Kept {
    TextureHandle handle;
    std::uint64_t version = 0;
    int uploads = 0;
  };
  std::map<const void*, Kept> pictures;
  TextureHandle picture(const void* key, std::uint64_t version, const engine::Pixels&) override {
    auto [found, added] = pictures.try_emplace(
        key, Kept{TextureHandle{static_cast<std::uint32_t>(100 + pictures.size())}, version, 0});
    if (added || found->second.version != version) ++found->second.uploads;
    found->second.version = version;
    return found->second.handle;
  }
  TextureHandle borrow(const engine::GlTexture&) override { return TextureHandle{1}; }
};

TEST(DrawList2D, NeighboursOfOneTextureAndClipShareACommand) {
  struct Draw {
    TextureHandle texture;
    bool clipped; // inside the scroll view's clip
  };
  const struct Case {
    const char* what;
    std::vector<Draw> draws;
    std::vector<std::uint32_t> indicesPerCommand;
  } cases[] = {
      {"three icons", {{kIcons, false}, {kIcons, false}, {kIcons, false}}, {18}},
      {"icon, photo, icon", {{kIcons, false}, {kPhoto, false}, {kIcons, false}}, {6, 6, 6}},
      {"a clip between", {{kIcons, false}, {kIcons, true}, {kIcons, false}}, {6, 6, 6}},
      {"two in the clip", {{kPhoto, false}, {kIcons, true}, {kIcons, true}}, {6, 12}},
      {"fills beside pictures", {{kWhite, false}, {kWhite, false}, {kPhoto, false}}, {12, 6}},
  };
  for (const Case& c : cases) {
    DrawList2D list;
    list.begin(kScreen);
    for (const Draw& d : c.draws) {
      if (d.clipped) list.pushClip({0, 0, 100, 100});
      list.draw(d.texture, {10, 10, 20, 20});
      if (d.clipped) list.popClip();
    }
    std::vector<std::uint32_t> counts;
    std::uint32_t next = 0;
    for (const DrawCommand2D& command : list.commands()) {
      counts.push_back(command.count);
      EXPECT_EQ(command.first, next) << c.what;
      next += command.count;
    }
    EXPECT_EQ(counts, c.indicesPerCommand) << c.what;
    EXPECT_EQ(list.indices().size(), next) << c.what;
  }
}

TEST(DrawList2D, ClipsNestWithinTheScreenAndDropWhatTheyHide) {
  DrawList2D list;
  list.begin(kScreen);
  list.fill({0, 0, 50, 50}, {0, 0, 0, 1});
  list.pushClip({100, 100, 300, 300});
  list.pushClip({350, 50, 200, 100}); // meets the outer clip in 350..400, 100..150
  list.fill({0, 0, 640, 360}, {1, 0, 0, 1});
  list.pushClip({0, 0, 10, 10}); // outside: nothing drawn
  list.fill({0, 0, 640, 360}, {0, 1, 0, 1});
  list.popClip();
  list.popClip();
  list.popClip();
  list.popClip(); // one too many: the screen stays
  list.fill({0, 0, 10, 10}, {0, 0, 1, 1});
  ASSERT_EQ(list.commands().size(), 3u);
  EXPECT_TRUE(sameRect(list.commands()[0].clip, {0, 0, 640, 360}));
  EXPECT_TRUE(sameRect(list.commands()[1].clip, {350, 100, 50, 50}));
  EXPECT_TRUE(sameRect(list.commands()[2].clip, {0, 0, 640, 360}));
  EXPECT_EQ(list.vertices().size(), 12u);
}

TEST(DrawList2D, AWidgetsTransformMovesItsVerticesNotItsClip) {
  DrawList2D list;
  list.begin(kScreen);
  list.pushClip({0, 0, 200, 200});
  list.transform(glm::mat2(2.0f), {5, 7}); // scaled twice about the origin, then moved
  list.draw(kIcons, {10, 10, 20, 20});
  list.transform();
  list.draw(kIcons, {10, 10, 20, 20});
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_TRUE(sameRect(list.commands()[0].clip, {0, 0, 200, 200}));
  const auto& v = list.vertices();
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(v[0].position, glm::vec2(25, 27));
  EXPECT_EQ(v[2].position, glm::vec2(65, 67));
  EXPECT_EQ(v[4].position, glm::vec2(10, 10));
}

TEST(DrawList2D, APanelWithAFrameAndADialOnTheSharedAtlasIsOneCommand) {
  // The user interface points fills at a white place of its atlas: a panel, its outline and a
  // dial's triangles then batch with the atlas's pictures.
  DrawList2D list;
  list.begin(kScreen);
  list.useWhite(kIcons, {0.001f, 0.002f});
  list.fill({20, 20, 200, 100}, {0, 0, 0, 0.5f});
  list.frame({20, 20, 200, 100}, 2.0f, {1, 1, 1, 1});
  const auto dial = engine::filledQuad({40, 40, 60, 60}, {0.5f, 0.5f, 0.25f, 0.25f},
                                       Image::Fill::Radial, false, 0.6f, {1, 1, 1, 1});
  ASSERT_FALSE(dial.empty());
  list.triangles(kIcons, dial);
  list.triangles(kIcons, std::vector<engine::Vertex2D>(5)); // a stray pair is dropped
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].texture, kIcons);
  EXPECT_EQ(list.commands()[0].count, 5 * 6 + dial.size() + 3);
  // The fills sample the white point.
  EXPECT_EQ(list.vertices()[0].uv, glm::vec2(0.001f, 0.002f));
  EXPECT_EQ(list.vertices()[2].uv, glm::vec2(0.001f, 0.002f));
  // A new frame starts from the plain white pixel.
  list.begin(kScreen);
  list.fill({0, 0, 1, 1}, {1, 1, 1, 1});
  EXPECT_EQ(list.commands()[0].texture, kWhite);
}

TEST(DrawList2D, ALineOfTextIsOneCommandOfItsGlyphAtlas) {
  engine::Fonts fonts;
  engine::TextDrawer text(fonts);
  RecordingStore store;
  DrawList2D list;
  engine::TextStyle style;
  style.pixelSize = 24.0f;
  list.begin(kScreen);
  const engine::TextBlock block = text.draw(list, store, "Fuel 42", {0, 0, 300, 40}, style);
  ASSERT_FALSE(block.glyphs.empty()) << "no font";
  ASSERT_EQ(list.commands().size(), 1u);
  ASSERT_EQ(store.pictures.size(), 1u);
  const RecordingStore::Kept& atlas = store.pictures.begin()->second;
  EXPECT_EQ(list.commands()[0].texture, atlas.handle);
  EXPECT_EQ(atlas.uploads, 1);
  // The same text again, then a panel under the next: the atlas is not uploaded again, and the
  // panel's white pixel starts a command of its own.
  list.begin(kScreen);
  text.draw(list, store, "Fuel 42", {0, 0, 300, 40}, style);
  list.fill({0, 50, 300, 40}, {0, 0, 0, 0.5f});
  text.draw(list, store, "42", {0, 50, 300, 40}, style);
  EXPECT_EQ(atlas.uploads, 1);
  ASSERT_EQ(list.commands().size(), 3u);
  EXPECT_EQ(list.commands()[1].texture, kWhite);
  EXPECT_EQ(list.commands()[2].texture, atlas.handle);
}

} // namespace
