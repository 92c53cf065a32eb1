#pragma once
// The game clock. At a fixed step, frame k carries time k * dt computed from the frame count,
// so long timelines stay exact; a change of step or time scale starts a new base.

#include "platform/Clock.h"

namespace engine {

class FrameClock final : public Clock {
public:
  double time() const override { return time_; }
  float deltaTime() const override { return delta_; }
  std::uint64_t frameCount() const override { return frame_; }
  float timeScale() const override { return scale_; }
  void setTimeScale(float scale) override { scale_ = scale < 0.0f ? 0.0f : scale; }

  // The first frame: time 0, no time step.
  void beginFirstFrame() {
    frame_ = 0;
    time_ = 0.0;
    delta_ = 0.0f;
    baseFrame_ = 0;
    baseTime_ = 0.0;
    baseStep_ = -1.0;
  }
  // The next frame, dt seconds of real time later.
  void advance(double dt) {
    const double step = dt * static_cast<double>(scale_);
    ++frame_;
    if (step != baseStep_) {
      baseFrame_ = frame_ - 1;
      baseTime_ = time_;
      baseStep_ = step;
    }
    const double previous = time_;
    time_ = baseTime_ + static_cast<double>(frame_ - baseFrame_) * step;
    delta_ = static_cast<float>(time_ - previous);
  }

private:
  double time_ = 0.0;
  float delta_ = 0.0f;
  std::uint64_t frame_ = 0;
  float scale_ = 1.0f;
  std::uint64_t baseFrame_ = 0;
  double baseTime_ = 0.0;
  double baseStep_ = -1.0;
};

} // namespace engine
