#pragma once
// A picture in memory: RGBA, 8 bits a channel, straight alpha, top row first. Pictures painted
// from scene data, framebuffer read-backs and screenshots are Pixels; writePng saves one.

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

using Rgba8 = glm::u8vec4;

class Pixels {
public:
  Pixels() = default;
  Pixels(int width, int height, Rgba8 fill = Rgba8(0, 0, 0, 0));

  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }
  glm::ivec2 size() const noexcept { return {width_, height_}; }
  bool empty() const noexcept { return width_ == 0 || height_ == 0; }
  Rgba8& at(int x, int y) { return data_[index(x, y)]; }
  Rgba8 at(int x, int y) const { return data_[index(x, y)]; }
  const Rgba8* data() const noexcept { return data_.data(); }
  Rgba8* data() noexcept { return data_.data(); }
  // Bytes of the RGBA rows (width * height * 4).
  const std::uint8_t* bytes() const noexcept {
    return reinterpret_cast<const std::uint8_t*>(data_.data());
  }
  std::uint8_t* bytes() noexcept { return reinterpret_cast<std::uint8_t*>(data_.data()); }
  // Turns the rows upside down (GL reads bottom row first).
  void flipRows();

private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> data_;
};

// Straight RGBA 0 to 1 to bytes, rounded and clamped.
Rgba8 toRgba8(glm::vec4 colour);

// Writes a PNG file whole or not at all (creating its folder; see ReplaceFile.h); false with
// the reason in error when it cannot.
bool writePng(const Pixels& pixels, const std::filesystem::path& file, std::string& error);
// Reads a PNG (or any picture stb_image reads); empty Pixels with the reason when it cannot.
Pixels readPicture(const std::filesystem::path& file, std::string& error);

} // namespace engine
