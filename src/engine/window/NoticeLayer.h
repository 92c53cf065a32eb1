#pragma once
// A notice across the top of the screen, over the game, for a few seconds of game time from the
// first frame it is drawn on: what the player must know once and the game cannot show in its
// own scenes (another copy of the game owns the stored progress).

#include "engine/Translator.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/TextDrawer.h"
#include "engine/window/ScreenLayers.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class NoticeLayer final : public ScreenLayer {
public:
  // english: the notice's catalogue key, shown in the translator's language as it is drawn
  // (English without one); now: the game time in seconds.
  NoticeLayer(Fonts& fonts, std::string english, const Translator* translator,
              std::function<double()> now, double seconds);

  void draw(Scene& scene, glm::ivec2 screen, DrawStats& stats) override;
  // Where the notice shows on a screen (pixels, origin top-left).
  static Rect where(glm::ivec2 screen);
  bool shown() const noexcept { return !shownSince_ || !over_; }
  // What it reads now, in the language shown.
  std::string_view text() const {
    return translator_ ? translator_->translate(english_) : std::string_view(english_);
  }

private:
  std::string english_;
  const Translator* translator_;
  std::function<double()> now_;
  double seconds_;
  std::optional<double> shownSince_;
  bool over_ = false;
  std::unique_ptr<Batch2D> batch_;
  TextDrawer drawer_;
};

} // namespace engine
