/*
 * Draws labelled boxes in place of adverts and, while a full-screen one is open, holds back
 * presses until it is closed. The state is polled from AdLog: paint() compares its request count
 * with seen_ to open the interstitial, then draws whatever is showing. event() closes it again,
 * testing the pointer against the screen size the last paint() stored. Since only paint() opens
 * it, that size is set before it is needed.
 */
#include "engine/window/AdPlaceholders.h"

#include "engine/input/PointerEvents.h"

#include <algorithm>

namespace engine {

namespace {
const glm::vec4 kPanel{0.13f, 0.13f, 0.16f, 0.94f};
const glm::vec4 kEdge{0.98f, 0.80f, 0.15f, 1.0f};
const glm::vec4 kLabel{1.0f, 0.93f, 0.6f, 1.0f};
} // namespace

// The height is 8% of the screen but at least 40 pixels, and 6.4 is 320 / 50. At 1280 by 720 that
// gives 57.6 high and 368.64 wide, starting at x = 455.68. On a narrow screen the width is cut to
// fit and the height stays.
Rect AdPlaceholders::topBanner(glm::ivec2 screen) {
  const float h = std::max(40.0f, 0.08f * static_cast<float>(screen.y));
  // The phone's standard banner, 320 by 50.
  const float w = std::min(static_cast<float>(screen.x), h * 6.4f);
  return {(static_cast<float>(screen.x) - w) * 0.5f, 0.0f, w, h};
}

Rect AdPlaceholders::bottomLeftBanner(glm::ivec2 screen) {
  const Rect top = topBanner(screen);
  return {0.0f, static_cast<float>(screen.y) - top.h, top.w, top.h};
}

// Sized from the height alone, and set 0.4 of a side from the top and right edges. At 1280 by 720
// the side is 72, so the button starts at x = 1092.8 and is 158.4 wide.
Rect AdPlaceholders::closeButton(glm::ivec2 screen) {
  const float side = std::max(48.0f, 0.1f * static_cast<float>(screen.y));
  return {static_cast<float>(screen.x) - side * 2.6f, side * 0.4f, side * 2.2f, side};
}

// seen_ starts at the present count, so interstitials asked for before this layer existed do not
// open.
AdPlaceholders::AdPlaceholders(const AdLog& ads, Fonts& fonts, bool interstitials,
                               const Translator* translator)
    : ads_(ads), interstitials_(interstitials), seen_(ads.interstitialRequests()), text_(fonts),
      translator_(translator) {}

bool AdPlaceholders::event(Scene*, const SDL_Event& e) {
  if (!open_) return false;
  if (e.type == SDL_KEYDOWN) {
    if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) open_ = false;
    return true;
  }
  if (e.type == SDL_KEYUP) return false;
  const auto p = pointerEvent(e);
  if (!p) return false;
  if (p->kind == PointerEvent::Kind::Up) {
    if (p->primaryButton && closeButton(screen_).contains(p->at)) open_ = false;
    // Let go of whatever the pointer held before the advert came.
    return false;
  }
  return true;
}

void AdPlaceholders::banner(Rect where, std::string_view label) {
  batch_->fill(where, kPanel);
  batch_->frame(where, std::max(2.0f, where.h * 0.04f), kEdge);
  TextStyle style;
  style.pixelSize = where.h * 0.36f;
  style.colour = kLabel;
  style.wrap = false;
  text_.draw(batch_->list(), *batch_, tr(label), {where.x + 8, where.y, where.w - 16, where.h},
             style);
}

void AdPlaceholders::draw(Scene&, glm::ivec2 screen, DrawStats& stats) {
  paint(screen, stats);
}

void AdPlaceholders::paint(glm::ivec2 screen, DrawStats& stats) {
  screen_ = screen;
  // Several requests between two paints open one interstitial. The count is taken over even when
  // interstitials are off, so none is left pending.
  if (ads_.interstitialRequests() != seen_) {
    seen_ = ads_.interstitialRequests();
    open_ = interstitials_;
  }
  if (!open_ && !ads_.topBannerShown() && !ads_.bottomLeftBannerShown()) return;
  if (!batch_) batch_ = std::make_unique<Batch2D>();
  batch_->begin(screen);
  if (ads_.topBannerShown()) banner(topBanner(screen), "ADVERT  \xC2\xB7  placeholder banner");
  if (ads_.bottomLeftBannerShown())
    banner(bottomLeftBanner(screen), "ADVERT  \xC2\xB7  placeholder banner");
  if (open_) {
    const auto s = glm::vec2(screen);
    batch_->fill({0, 0, s.x, s.y}, {0.07f, 0.07f, 0.09f, 0.97f});
    batch_->frame({0, 0, s.x, s.y}, std::max(4.0f, s.y * 0.01f), kEdge);
    TextStyle title;
    title.pixelSize = s.y * 0.09f;
    title.colour = kEdge;
    title.face = FontFace::Bold;
    text_.draw(batch_->list(), *batch_, tr("ADVERTISEMENT"), {0, s.y * 0.3f, s.x, s.y * 0.15f},
               title);
    TextStyle note;
    note.pixelSize = s.y * 0.04f;
    note.colour = kLabel;
    text_.draw(batch_->list(), *batch_,
               tr("A placeholder: the phone shows a full-screen advert here."),
               {s.x * 0.1f, s.y * 0.48f, s.x * 0.8f, s.y * 0.15f}, note);
    const Rect close = closeButton(screen);
    batch_->fill(close, {0.25f, 0.25f, 0.3f, 1.0f});
    batch_->frame(close, 3.0f, kEdge);
    TextStyle label = note;
    label.pixelSize = close.h * 0.45f;
    label.face = FontFace::Bold;
    text_.draw(batch_->list(), *batch_, tr("CLOSE  \xE2\x9C\x95"), close, label);
  }
  batch_->end();
  stats.add(batch_->stats());
}

} // namespace engine
