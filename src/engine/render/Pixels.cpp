/*
 * Keeps a picture as one block of four-byte texels and moves it to and from image files. stb_image
 * and its writer use the same layout, so bytes pass straight through without converting or
 * flipping rows. Both file functions report failure through their error string as well as their
 * result, and writing hands the encoded bytes to replaceFile.
 */
#include "engine/render/Pixels.h"

#include "engine/render/ReplaceFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

namespace engine {

// Negative sizes become 0. The texel count uses the clamped members, so width_ and height_ must
// stay declared before data_.
Pixels::Pixels(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      data_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void Pixels::flipRows() {
  // Stopping at half the height swaps each pair once: of 5 rows, 0 and 4 swap, 1 and 3 swap, and 2
  // stays.
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(data_.begin() + static_cast<std::ptrdiff_t>(index(0, y)),
                     data_.begin() + static_cast<std::ptrdiff_t>(index(0, y) + width_),
                     data_.begin() + static_cast<std::ptrdiff_t>(index(0, height_ - 1 - y)));
}

Rgba8 toRgba8(glm::vec4 colour) {
  // The cast truncates, so adding 0.5 rounds: 0.5 gives 128, and 1.0 gives 255.5, which still fits
  // as 255.
  const glm::vec4 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
  return Rgba8(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
               static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a));
}

bool writePng(const Pixels& pixels, const std::filesystem::path& file, std::string& error) {
  if (pixels.empty()) {
    error = "no pixels to write";
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot make " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  // Encoded in memory and written whole by replaceFile: stb's own file writer ignores write
  // errors and leaves a truncated file on a full disk.
  std::vector<unsigned char> png;
  const auto append = [](void* into, void* data, int size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    static_cast<std::vector<unsigned char>*>(into)->insert(
        static_cast<std::vector<unsigned char>*>(into)->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, pixels.width(), pixels.height(), 4, pixels.bytes(),
                              pixels.width() * 4)) {
    error = "cannot encode " + file.string();
    return false;
  }
  return replaceFile(file, png, error);
}

Pixels readPicture(const std::filesystem::path& file, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The last argument forces four channels, whatever number the file holds.
  stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) {
    error = "cannot read " + file.string() + ": " + stbi_failure_reason();
    return {};
  }
  Pixels pixels(w, h);
  std::copy(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4,
            pixels.bytes());
  stbi_image_free(data);
  return pixels;
}

} // namespace engine
