#pragma once
// Sound samples, as a sound file is read and a tone is made.

#include <vector>

namespace engine {

// A sound ready to play: one channel of samples between -1 and 1.
struct Pcm {
  int rate = 48000;
  std::vector<float> samples;
  double seconds() const noexcept {
    return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0;
  }
};

} // namespace engine
