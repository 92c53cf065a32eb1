#pragma once
// The desktop's adverts: clearly labelled placeholders where the phone's advertising service
// would show its own. The top banner runs across the top of the screen, the bottom-left
// banner sits in that corner, each while the game has it shown (AdLog keeps that); each
// interstitial the game asks for covers the whole screen until the player closes it (its close
// button, or Escape). Nothing in the game waits for any of them: the frames run on under the
// interstitial, which only keeps presses of the player's pointer and keys from reaching the
// game while it shows (what is let go still reaches it, so nothing stays held). --no-ads
// leaves this layer out.

#include "engine/AdLog.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/TextDrawer.h"
#include "engine/Translator.h"
#include "engine/window/ScreenLayers.h"

#include <cstdint>
#include <memory>

namespace engine {

class AdPlaceholders final : public ScreenLayer {
public:
  // Where the placeholders go on a screen (pixels, origin top-left).
  static Rect topBanner(glm::ivec2 screen);
  static Rect bottomLeftBanner(glm::ivec2 screen);
  static Rect closeButton(glm::ivec2 screen);

  // `interstitials`: whether interstitials show at all (scripts and benchmarks, which drive
  // the game themselves, leave them out; the banners are drawn still). Their texts are shown
  // in the translator's language (English without one).
  AdPlaceholders(const AdLog& ads, Fonts& fonts, bool interstitials,
                 const Translator* translator = nullptr);

  bool event(Scene* scene, const SDL_Event& event) override;
  void draw(Scene& scene, glm::ivec2 screen, DrawStats& stats) override;
  // What draw does: the placeholders of the moment, for any screen (tests draw offscreen).
  void paint(glm::ivec2 screen, DrawStats& stats);

  bool interstitialOpen() const noexcept { return open_; }
  void closeInterstitial() noexcept { open_ = false; }

private:
  void banner(Rect where, std::string_view label);
  std::string_view tr(std::string_view english) const {
    return translator_ ? translator_->translate(english) : english;
  }

  const AdLog& ads_;
  bool interstitials_;
  std::uint64_t seen_ = 0;
  bool open_ = false;
  glm::ivec2 screen_{0};
  std::unique_ptr<Batch2D> batch_;
  TextDrawer text_;
  const Translator* translator_;
};

} // namespace engine
