#include "engine/render/GroundNoise.h"

#include <cstdint>

namespace engine {

namespace {

// A lattice value from 0 to 1, the lattice wrapping every `cells` so the noise tiles.
float lattice(int x, int z, int cells, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>((x % cells + cells) % cells) * 0x85EBCA6Bu;
  h = (h ^ (h >> 13)) * 0xC2B2AE35u;
  h ^= static_cast<std::uint32_t>((z % cells + cells) % cells) * 0x27D4EB2Fu;
  h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

// Smoothly interpolated lattice values, `cells` lattice steps across the picture.
float valueNoise(int px, int pz, int cells, std::uint32_t seed) {
  const float step = static_cast<float>(kGroundNoiseSide) / static_cast<float>(cells);
  const float fx = (static_cast<float>(px) + 0.5f) / step,
              fz = (static_cast<float>(pz) + 0.5f) / step;
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  const float u = glm::smoothstep(0.0f, 1.0f, fx - static_cast<float>(ix));
  const float v = glm::smoothstep(0.0f, 1.0f, fz - static_cast<float>(iz));
  const float top = glm::mix(lattice(ix, iz, cells, seed), lattice(ix + 1, iz, cells, seed), u);
  const float bottom =
      glm::mix(lattice(ix, iz + 1, cells, seed), lattice(ix + 1, iz + 1, cells, seed), u);
  return glm::mix(top, bottom, v);
}

// Octaves of halving weight from `cells` up, kept to 0..1.
float layered(int px, int pz, int cells, int octaves, std::uint32_t seed) {
  float total = 0.0f, weight = 1.0f, sum = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    total += weight * valueNoise(px, pz, cells << o, seed + static_cast<std::uint32_t>(o) * 7919u);
    sum += weight;
    weight *= 0.5f;
  }
  return total / sum;
}

std::uint8_t byteOf(float value) {
  return static_cast<std::uint8_t>(glm::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

Pixels groundNoisePicture() {
  Pixels picture(kGroundNoiseSide, kGroundNoiseSide);
  for (int z = 0; z < kGroundNoiseSide; ++z)
    for (int x = 0; x < kGroundNoiseSide; ++x) {
      // The layered noise gathers about its middle: stretched so the patches' thresholds
      // (a share of the surface) reach from none to all of it.
      const float blobs = 0.5f + 1.6f * (layered(x, z, 4, 3, 11u) - 0.5f);
      const float grain = layered(x, z, 32, 2, 23u);
      const float stretches = 0.5f + 1.6f * (layered(x, z, 8, 2, 37u) - 0.5f);
      picture.at(x, z) = Rgba8(byteOf(blobs), byteOf(grain), byteOf(stretches), 255);
    }
  return picture;
}

} // namespace engine
