/*
 * Reads polygon, star and crescent descriptions from JSON into an ImageSource. A caller asks
 * shapeKey which shape a picture has and hands the key to readShape, which picks the reader. Each
 * reader checks the allowed keys, takes the colour, then the shape's own numbers, and sets
 * source.kind last. A reader that fails may already have changed other parts of source, so its
 * contents count only after true.
 */
#include "engine/scenes/ShapeReading.h"

#include "engine/scenes/DataReading.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

bool readColourOf(const DataValue& holder, const char* what, ImageSource& source,
                  LoadErrors& errors) {
  const auto* c = member(holder.json(), "color");
  if (!c) {
    errors.add(holder, cat(what, " needs a \"color\""));
    return false;
  }
  auto colour = readColour(holder.at(*c), errors);
  if (!colour) return false;
  // Replaces the list rather than adding to it: a shape has one colour.
  source.colours = {*colour};
  return true;
}

// The number under `key` when given, inside low to high.
bool readShare(const DataValue& holder, const char* key, double low, double high,
               const char* expected, float& into, LoadErrors& errors) {
  const auto* n = member(holder.json(), key);
  // A key left out is no error; into keeps the value it already had.
  if (!n) return true;
  auto v = readNumber(holder.at(*n), errors);
  if (!v) return false;
  // NaN would slip through both comparisons, hence the separate test. Both bounds are allowed
  // values.
  if (!std::isfinite(*v) || *v < low || *v > high) {
    reportExpected(errors, holder.at(*n), expected);
    return false;
  }
  into = static_cast<float>(*v);
  return true;
}

bool readPolygon(const DataValue& pv, ImageSource& source, LoadErrors& errors) {
  if (!checkObject(pv, {"color", "points"}, "a polygon", errors)) return false;
  if (!readColourOf(pv, "a polygon", source, errors)) return false;
  const auto* points = member(pv.json(), "points");
  const auto corner = [](const nlohmann::json& p) {
    // Size and types are tested before the values, because get throws on a value that is not a
    // number. Corners may lie up to one picture size outside on each side.
    return p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number() &&
           p[0].get<double>() >= -1.0 && p[0].get<double>() <= 2.0 && p[1].get<double>() >= -1.0 &&
           p[1].get<double>() <= 2.0;
  };
  const bool valid = points && points->is_array() && points->size() >= 3 &&
                     points->size() <= PaintedShape::kMaxCorners &&
                     std::all_of(points->begin(), points->end(), corner);
  if (!valid) {
    // Points the message at the faulty list, or at the polygon itself when it has none.
    reportExpected(errors, points ? pv.at(*points) : pv,
                   "\"points\": 3 to 64 corners [x, y] in fractions of the picture, -1 to 2");
    return false;
  }
  source.kind = ImageSource::Kind::Polygon;
  // Keeps corners already in source from joining the new ones.
  source.shape.corners.clear();
  for (const auto& p : *points)
    source.shape.corners.emplace_back(p[0].get<float>(), p[1].get<float>());
  return true;
}

bool readStar(const DataValue& sv, ImageSource& source, LoadErrors& errors) {
  if (!checkObject(sv, {"color", "points", "inner"}, "a star", errors)) return false;
  if (!readColourOf(sv, "a star", source, errors)) return false;
  if (const auto* n = member(sv.json(), "points")) {
    auto points = readInteger(sv.at(*n), errors);
    if (!points) return false;
    if (*points < 3 || *points > PaintedShape::kMaxStarPoints) {
      reportExpected(errors, sv.at(*n), "a star's points from 3 to 64");
      return false;
    }
    source.shape.points = *points;
  }
  if (!readShare(sv, "inner", 0.05, 1.0, "an inner share of the radius from 0.05 to 1",
                 source.shape.inner, errors))
    return false;
  source.kind = ImageSource::Kind::Star;
  return true;
}

bool readCrescent(const DataValue& cv, ImageSource& source, LoadErrors& errors) {
  if (!checkObject(cv, {"color", "bite", "shift"}, "a crescent", errors)) return false;
  if (!readColourOf(cv, "a crescent", source, errors)) return false;
  if (!readShare(cv, "bite", 0.1, 1.0, "a bite's share of the radius from 0.1 to 1",
                 source.shape.bite, errors) ||
      !readShare(cv, "shift", -1.0, 1.0, "a shift in shares of the radius from -1 to 1",
                 source.shape.shift, errors))
    return false;
  source.kind = ImageSource::Kind::Crescent;
  return true;
}

} // namespace

// With several shape keys present, the first in kShapeKeys wins. data() serves as a C string only
// because each view covers a whole literal.
const char* shapeKey(const nlohmann::json& picture) {
  for (std::string_view key : kShapeKeys)
    if (picture.is_object() && picture.contains(key)) return key.data();
  return nullptr;
}

// The key must be present in value, as one from shapeKey is. Anything but "polygon" and "star" is
// read as a crescent, so a new key in kShapeKeys needs a branch here.
bool readShape(const DataValue& value, const char* key, ImageSource& source, LoadErrors& errors) {
  const DataValue shape = value.at(value.json().at(key));
  const std::string_view k(key);
  if (k == "polygon") return readPolygon(shape, source, errors);
  if (k == "star") return readStar(shape, source, errors);
  return readCrescent(shape, source, errors);
}

} // namespace engine
