/*
 * Works out a sound's length in seconds, by arithmetic for a tone and by reading the samples for a
 * file.
 */
#include "engine/scenes/SoundLength.h"

#include "engine/scenes/WavFile.h"

#include <algorithm>
#include <cmath>

namespace engine {

double soundSeconds(const SoundSource& source) {
  // Rounds to whole samples, at least one: 0.00001 s is 0.48 samples and becomes 1/48000 s.
  if (source.kind == SoundSource::Kind::Tone)
    return std::max(1.0, std::round(static_cast<double>(source.seconds) * kSoundRate)) / kSoundRate;
  std::string error;
  auto pcm = readWav(source.file, kSoundRate, error);
  return pcm ? pcm->seconds() : -1.0;
}

double SoundAsset::seconds() const {
  return soundSeconds(source_);
}

} // namespace engine
