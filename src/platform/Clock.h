#pragma once
// The game clock: scaled time of the current frame. Frame k of a run at a fixed step dt
// carries time k * dt exactly (double precision); the first frame of the first scene is 0.

#include <cstdint>

class Clock {
public:
  virtual ~Clock() = default;
  // Scaled game time of the current frame, in seconds.
  virtual double time() const = 0;
  // Scaled time step of the current frame (0 in the very first frame).
  virtual float deltaTime() const = 0;
  // Frames run since the app started; the first is frame 0.
  virtual std::uint64_t frameCount() const = 0;
  virtual float timeScale() const = 0;
  // Lives across scene loads. The game only ever sets 1.
  virtual void setTimeScale(float scale) = 0;
};
