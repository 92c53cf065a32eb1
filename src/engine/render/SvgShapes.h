#pragma once
// What an SVG icon draws, as polygons in the pixels of the picture it is painted into, each
// with its paint, in drawing order. The subset read:
//   <svg viewBox="x y w h"> (or width and height), fitted centred into the picture, or
//     stretched with preserveAspectRatio="none";
//   <g>, with transform: translate, rotate (about a point too), scale, skewX, skewY, matrix;
//   <path d> with M L H V C S Q T A Z, absolute and relative; <rect> (rx, ry), <circle>,
//     <ellipse>, <line>, <polyline>, <polygon>;
//   fill, stroke (colours #rgb, #rrggbb, rgb(), a few names, none, or url(#id) of a
//     <linearGradient> with its <stop>s), stroke-width, stroke-linecap, fill-rule, opacity,
//     fill-opacity, stroke-opacity, as attributes or in style="".
// Joins are round whatever stroke-linejoin says; a group's opacity multiplies its children's.
// Elements outside the subset are skipped with their children and named in `skipped`.

#include "engine/render/SvgRaster.h"
#include "engine/render/SvgXml.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SvgShape {
  std::vector<SvgPolygon> polygons;
  SvgFillRule rule = SvgFillRule::NonZero;
  SvgPaint paint;
  float opacity = 1.0f;
};

struct SvgDrawing {
  std::vector<SvgShape> shapes;
  std::vector<std::string> skipped; // element names outside the subset, each once
};

// The drawing of `root` (an <svg> element) in a `width` x `height` picture, or nothing with the
// reason in `error`.
std::optional<SvgDrawing> svgShapes(const XmlElement& root, int width, int height,
                                    std::string& error);

} // namespace engine
