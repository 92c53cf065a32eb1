// Painting the driving HUD's SVG pictures, as the texture store does the first time each is
// drawn: every sprite of assets/assets.json that names an SVG file, at its own size, one after
// the other on one thread.

#include "engine/render/SvgPicture.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Sprite {
  std::filesystem::path file;
  int width, height;
};

std::vector<Sprite> hudSprites() {
  const std::filesystem::path assets = std::filesystem::path(ROADLINE_SOURCE_DIR) / "assets";
  std::ifstream in(assets / "assets.json");
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  std::vector<Sprite> out;
  if (j.is_discarded()) return out;
  for (const auto& [name, sprite] : j["sprites"].items())
    if (sprite.contains("svg"))
      out.push_back({assets / sprite["svg"].get<std::string>(), sprite["size"][0].get<int>(),
                     sprite["size"][1].get<int>()});
  return out;
}

void BM_PaintHudSvgPictures(benchmark::State& state) {
  const std::vector<Sprite> sprites = hudSprites();
  if (sprites.empty()) return state.SkipWithError("no SVG sprites in assets/assets.json");
  for (auto _ : state)
    for (const Sprite& s : sprites) {
      std::string error;
      benchmark::DoNotOptimize(engine::paintSvgFile(s.file, s.width, s.height, error));
    }
  state.counters["pictures"] = static_cast<double>(sprites.size());
}
BENCHMARK(BM_PaintHudSvgPictures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
