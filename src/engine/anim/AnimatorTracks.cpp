#include "engine/anim/AnimatorClips.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Where `t` falls among `keys` keys spread over a loop: the key before, the one after (the
// first after the last) and the eased fraction between them.
struct Between {
  std::size_t from = 0, to = 0;
  float k = 0.0f;
};

Between between(std::size_t keys, double t, float loop) {
  const double step = loop / static_cast<double>(keys);
  double at = std::fmod(t, static_cast<double>(loop));
  if (at < 0.0) at += loop;
  const auto from = std::min(keys - 1, static_cast<std::size_t>(at / step));
  const double f = std::clamp((at - static_cast<double>(from) * step) / step, 0.0, 1.0);
  return {from, (from + 1) % keys, static_cast<float>(eased(Ease::InOutSine, f))};
}

} // namespace

Quat sampleRotation(const AnimatorTrack& track, double t, float loop) {
  if (track.rotation.empty()) return identityRotation();
  if (track.rotation.size() == 1 || loop <= 0.0f) return track.rotation.front();
  const Between b = between(track.rotation.size(), t, loop);
  return glm::slerp(track.rotation[b.from], track.rotation[b.to], b.k);
}

Vec3 samplePosition(const AnimatorTrack& track, double t, float loop) {
  if (track.position.empty()) return Vec3(0.0f);
  if (track.position.size() == 1 || loop <= 0.0f) return track.position.front();
  const Between b = between(track.position.size(), t, loop);
  return glm::mix(track.position[b.from], track.position[b.to], b.k);
}

} // namespace engine
