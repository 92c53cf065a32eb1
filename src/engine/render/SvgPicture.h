#pragma once
// An SVG icon painted into pixels by the game's own painter (SvgXml reads the text, SvgShapes
// turns it into polygons, SvgRaster covers them), so the browser build draws it too. The subset
// it reads is listed in SvgShapes.h.

#include "engine/render/Pixels.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The picture at `width` x `height`, or empty with the reason in `error`. Elements outside the
// subset are skipped and named in `error` (a warning: the picture is still painted).
Pixels paintSvg(std::string_view text, int width, int height, std::string& error);

// The same from a file (at most kMaxSvgBytes).
inline constexpr std::size_t kMaxSvgBytes = 1 << 20;
Pixels paintSvgFile(const std::filesystem::path& file, int width, int height, std::string& error);

} // namespace engine
