// Setting a HUD line in its box, as the user interface does for every text every frame: the
// Latin path (DejaVu Sans, a character at a time) straight from its atlas, as it was before
// other scripts were set, and through the fonts of every script, as it is now; and the same line
// in Hindi and in Urdu, each word shaped whole (glyphs and shaped words already in the atlas).

#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <benchmark/benchmark.h>

namespace {

std::u32string u32(const char* utf8) {
  const auto d = engine::decodeUtf8(utf8);
  return {d.begin(), d.end()};
}

const char* const kEnglish = "ANIMALS ON THE ROAD AHEAD: switch on both indicators, stop and wait.";
const char* const kHindi = "आगे सड़क पर जानवर: दोनों इंडिकेटर चालू करें, रुकें और इंतज़ार करें।";
const char* const kUrdu = "آگے سڑک پر جانور: دونوں انڈیکیٹر آن کریں، رکیں اور انتظار کریں۔";

void BM_LatinFromItsAtlas(benchmark::State& state) {
  engine::Fonts fonts;
  engine::GlyphAtlas* atlas = fonts.atlas(engine::FontFace::Regular, 28);
  if (!atlas) return state.SkipWithError("DejaVu Sans is needed");
  const auto text = u32(kEnglish);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        engine::layOutText(*atlas, text, 700, 200, engine::TextAlign::Center, true));
}
BENCHMARK(BM_LatinFromItsAtlas);

void set(benchmark::State& state, const char* utf8) {
  engine::Fonts fonts;
  const auto text = u32(utf8);
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::layOutText(fonts, engine::FontFace::Regular, 28, text, 700,
                                                200, engine::TextAlign::Center, true));
}

void BM_LatinThroughTheFonts(benchmark::State& state) {
  set(state, kEnglish);
}
BENCHMARK(BM_LatinThroughTheFonts);

void BM_HindiShaped(benchmark::State& state) {
  set(state, kHindi);
}
BENCHMARK(BM_HindiShaped);

void BM_UrduShapedRightToLeft(benchmark::State& state) {
  set(state, kUrdu);
}
BENCHMARK(BM_UrduShapedRightToLeft);

} // namespace

BENCHMARK_MAIN();
