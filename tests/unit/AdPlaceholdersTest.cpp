// The desktop's advert placeholders, drawn offscreen: labelled banners at the top and bottom
// left while the game shows them, and a full-screen interstitial that the player closes.

#include "support/GlTestContext.h"

#include "engine/AdLog.h"
#include "engine/window/AdPlaceholders.h"

#include <gtest/gtest.h>

namespace {

using engine::Rgba8;

struct Ads : ::testing::Test {
  test::GlTestContext gl{{640, 360}};
  engine::Journal journal;
  engine::AdLog ads{journal};
  engine::Fonts fonts;
  engine::RenderTarget target{{640, 360}};

  engine::Pixels drawn(engine::AdPlaceholders& layer) {
    target.bind();
    glClearColor(0, 0.5f, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    engine::DrawStats stats;
    layer.paint(target.size(), stats);
    auto p = target.read();
    test::keepPicture(p);
    return p;
  }
  // Pixels of the picture inside a rectangle that are close to a colour.
  static int countIn(const engine::Pixels& p, engine::Rect r, Rgba8 c, int tolerance = 40) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x)
        n += test::near(p.at(x, y), c, tolerance);
    return n;
  }
  static SDL_Event mouseUp(glm::vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    return e;
  }
};

const Rgba8 kGreen(0, 128, 0, 255);

TEST_F(Ads, BannersShowWhileTheGameShowsThemWithTheirLabel) {
  engine::AdPlaceholders layer(ads, fonts, true);
  const glm::ivec2 screen{640, 360};
  const auto top = engine::AdPlaceholders::topBanner(screen);
  const auto corner = engine::AdPlaceholders::bottomLeftBanner(screen);
  EXPECT_EQ(countIn(drawn(layer), top, kGreen, 8), static_cast<int>(top.w * top.h));

  ads.showTopBanner();
  auto p = drawn(layer);
  EXPECT_EQ(countIn(p, top, kGreen, 8), 0);
  // The label: light yellow text on the dark panel, inside the banner.
  EXPECT_GT(countIn(p, top, Rgba8(255, 237, 153, 255), 60), 50);
  EXPECT_EQ(countIn(p, corner, kGreen, 8), static_cast<int>(corner.w * corner.h));

  ads.hideTopBanner();
  ads.showBottomLeftBanner();
  p = drawn(layer);
  EXPECT_EQ(countIn(p, top, kGreen, 8), static_cast<int>(top.w * top.h));
  EXPECT_EQ(countIn(p, corner, kGreen, 8), 0);
  EXPECT_EQ(corner.x, 0.0f);
  EXPECT_EQ(corner.bottom(), 360.0f);
}

TEST_F(Ads, AnInterstitialCoversTheScreenAndKeepsPressesUntilClosed) {
  engine::AdPlaceholders layer(ads, fonts, true);
  ads.showInterstitial();
  auto p = drawn(layer);
  EXPECT_TRUE(layer.interstitialOpen());
  EXPECT_EQ(test::countNear(p, kGreen, 20), 0);
  const auto close = engine::AdPlaceholders::closeButton({640, 360});
  EXPECT_GT(countIn(p, close, Rgba8(250, 204, 38, 255), 60), 20); // its yellow edge and label

  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  EXPECT_TRUE(layer.event(nullptr, down));             // a press meant for the game is kept
  EXPECT_FALSE(layer.event(nullptr, mouseUp({5, 5}))); // a release still reaches it
  EXPECT_TRUE(layer.interstitialOpen());
  layer.event(nullptr, mouseUp({close.x + close.w / 2, close.y + close.h / 2}));
  EXPECT_FALSE(layer.interstitialOpen());
  EXPECT_GT(test::countNear(drawn(layer), kGreen, 8), 640 * 360 - 10);

  // Escape closes the next one; key releases pass.
  ads.showInterstitial();
  drawn(layer);
  SDL_Event key{};
  key.type = SDL_KEYUP;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  EXPECT_FALSE(layer.event(nullptr, key));
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  EXPECT_TRUE(layer.event(nullptr, key));
  EXPECT_FALSE(layer.interstitialOpen());
}

TEST_F(Ads, ScriptsAndBenchmarksSeeNoInterstitial) {
  engine::AdPlaceholders layer(ads, fonts, false);
  ads.showInterstitial();
  drawn(layer);
  EXPECT_FALSE(layer.interstitialOpen());
}

} // namespace
