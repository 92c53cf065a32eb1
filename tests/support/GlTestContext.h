#pragma once
// A hidden window on SDL's offscreen video driver, for tests that draw: its GL ES 3 context
// is current while the object lives. Tests draw into a RenderTarget of a known size and read
// its pixels back.

#include "engine/render/GlObjects.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace test {

struct GlTestContext {
  std::unique_ptr<engine::Window> window;

  explicit GlTestContext(glm::ivec2 size = {320, 180}) {
    engine::WindowOptions options;
    options.size = size;
    options.hidden = true;
    options.offscreen = true;
    options.vsync = false;
    window = std::make_unique<engine::Window>(options);
  }
};

// Counts pixels close to a colour (each channel within tolerance).
inline int countNear(const engine::Pixels& p, engine::Rgba8 colour, int tolerance = 8) {
  int n = 0;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const auto c = p.at(x, y);
      if (std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
          std::abs(c.b - colour.b) <= tolerance)
        ++n;
    }
  return n;
}

inline bool near(engine::Rgba8 a, engine::Rgba8 b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// With ROADLINE_TEST_PICTURES=DIR set, writes the picture to DIR/<test name>.png, to look at.
// The pictures of one test are numbered in turn.
inline void keepPicture(const engine::Pixels& p) {
  const char* dir = std::getenv("ROADLINE_TEST_PICTURES");
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!dir || !info) return;
  static int count = 0;
  std::string error;
  engine::writePng(p,
                   std::filesystem::path(dir) /
                       (std::string(info->test_suite_name()) + "." + info->name() + "." +
                        std::to_string(++count) + ".png"),
                   error);
}

// "(r, g, b, a)" for failure messages.
inline std::string describe(engine::Rgba8 c) {
  std::string out = "(";
  for (int i = 0; i < 4; ++i)
    out.append(std::to_string(c[i])).append(i < 3 ? ", " : ")");
  return out;
}

} // namespace test
