/*
 * Draws one line of text in a red box over the frame until its time has run out, after which
 * draw() returns at once for good.
 */
#include "engine/window/NoticeLayer.h"

#include <algorithm>
#include <utility>

namespace engine {

NoticeLayer::NoticeLayer(Fonts& fonts, std::string english, const Translator* translator,
                         std::function<double()> now, double seconds)
    : english_(std::move(english)), translator_(translator), now_(std::move(now)),
      seconds_(seconds), drawer_(fonts) {}

Rect NoticeLayer::where(glm::ivec2 screen) {
  const auto s = glm::vec2(screen);
  // On a screen 720 pixels high the box is 50.4 high; under 400 the floor of 28 takes over.
  const float h = std::max(28.0f, s.y * 0.07f);
  return {s.x * 0.1f, s.y * 0.02f, s.x * 0.8f, h};
}

void NoticeLayer::draw(Scene&, glm::ivec2 screen, DrawStats& stats) {
  if (over_) return;
  const double now = now_();
  // Game time that has jumped back restarts the count, or the notice would stay up longer than
  // seconds_.
  if (!shownSince_ || now < *shownSince_) shownSince_ = now;
  if (now - *shownSince_ >= seconds_) {
    over_ = true;
    return;
  }
  if (!batch_) batch_ = std::make_unique<Batch2D>();
  batch_->begin(screen);
  const Rect box = where(screen);
  batch_->fill(box, {0.55f, 0.08f, 0.08f, 0.95f});
  TextStyle style;
  style.pixelSize = box.h * 0.45f;
  style.colour = glm::vec4(1.0f);
  style.face = FontFace::Bold;
  drawer_.draw(batch_->list(), *batch_, text(), box, style);
  batch_->end();
  stats.add(batch_->stats());
}

} // namespace engine
