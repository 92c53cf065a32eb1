#pragma once
// The advertising service. Requests are fire-and-forget: nothing waits for an advert.

class AdService {
public:
  virtual ~AdService() = default;
  virtual void showTopBanner() = 0;
  virtual void hideTopBanner() = 0;
  virtual void showBottomLeftBanner() = 0;
  virtual void hideBottomLeftBanner() = 0;
  virtual void showInterstitial() = 0;
};
