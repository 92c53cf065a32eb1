/*
 * Takes the larger near edges and smaller far edges; spans 0..10 and 20..30 give width max(10 -
 * 20, 0) = 0.
 */
#include "engine/Rect.h"

#include <algorithm>

namespace engine {

Rect intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

} // namespace engine
