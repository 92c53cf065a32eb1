#pragma once
// Paints the shapes of PaintedShape (polygon, star, crescent) over a transparent picture in
// one colour, with a pixel of soft edge so their rims are smooth on the vehicles.

#include "engine/render/Pixels.h"
#include "engine/scenes/ProceduralAssets.h"

#include <string>

namespace engine {

// The shape of `source` (of kind Polygon, Star or Crescent) painted into `into`; false, with
// the reason in error and `into` untouched, when its figures are out of their ranges.
bool paintShape(Pixels& into, const ImageSource& source, std::string& error);

} // namespace engine
