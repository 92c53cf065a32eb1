#pragma once
// The advertising service of desktop and headless runs: every request is recorded
// ("ad: showInterstitial") and the banners' state is kept for the renderer's placeholders.

#include "engine/Journal.h"

#include "platform/AdService.h"

#include <cstdint>

namespace engine {

class AdLog final : public AdService {
public:
  explicit AdLog(const Journal& journal) : journal_(journal) {}
  void showTopBanner() override { request("showTopBanner", &topBanner_, true); }
  void hideTopBanner() override { request("hideTopBanner", &topBanner_, false); }
  void showBottomLeftBanner() override { request("showBottomLeftBanner", &bottomBanner_, true); }
  void hideBottomLeftBanner() override { request("hideBottomLeftBanner", &bottomBanner_, false); }
  void showInterstitial() override {
    ++interstitials_;
    request("showInterstitial", nullptr, false);
  }

  bool topBannerShown() const noexcept { return topBanner_; }
  bool bottomLeftBannerShown() const noexcept { return bottomBanner_; }
  // Interstitials asked for so far (the window shows a placeholder for each new one).
  std::uint64_t interstitialRequests() const noexcept { return interstitials_; }

private:
  void request(const char* name, bool* banner, bool shown) {
    if (banner) *banner = shown;
    journal_.record("ad", name);
  }
  const Journal& journal_;
  bool topBanner_ = false;
  bool bottomBanner_ = false;
  std::uint64_t interstitials_ = 0;
};

} // namespace engine
