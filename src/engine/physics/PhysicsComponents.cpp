/*
 * Registers the physics components under the names scene data uses, tying each property to the
 * member it fills. Plain values go straight into their fields, while the height field's grid,
 * heights and seed pass through callbacks that check them and report bad input through the reader.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/GroundPlane.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/UnseenByZones.h"
#include "engine/scenes/ComponentTypes.h"
#include "engine/scenes/DataReading.h"

#include "platform/Physics.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace engine {

namespace {
// Samples along one side of a height field: at least 2, and few enough that a generated grid
// (which no file size bounds) stays a few megabytes.
int gridSamples(PropertyReader& r, int current, std::string_view what) {
  // A count out of range is reported and the current one kept: 1 or 2050 fails and returns the
  // default 65.
  const int n = r.get(current);
  if (n >= 2 && n <= HeightField::kMaxSamples) return n;
  r.fail(cat("from 2 to ", std::to_string(HeightField::kMaxSamples), " ", what));
  return current;
}
} // namespace

void addPhysicsComponents(ComponentTypes& t) {
  t.add<BoxCollider>("BoxCollider")
      .field("size", &BoxCollider::size)
      .field("center", &BoxCollider::center)
      .field("trigger", &BoxCollider::trigger)
      .field("enabled", &BoxCollider::enabled);
  t.add<RigidBody>("RigidBody")
      .field("mass", &RigidBody::mass)
      .field("drag", &RigidBody::drag)
      .field("kinematic", &RigidBody::kinematic);
  t.add<GroundPlane>("GroundPlane");
  // A bare mark without settings: PhysicsBody only checks whether its object carries it.
  t.add<UnseenByZones>("UnseenByZones");
  // Sizes and the grid before the heights, which must fill it.
  t.add<HeightField>("HeightField")
      .field("sizeX", &HeightField::sizeX)
      .field("sizeZ", &HeightField::sizeZ)
      .property("rows",
                [](HeightField& c, PropertyReader& r) { c.rows = gridSamples(r, c.rows, "rows"); })
      .property("cols", [](HeightField& c,
                           PropertyReader& r) { c.cols = gridSamples(r, c.cols, "columns"); })
      .field("heightScale", &HeightField::heightScale)
      .property("heights",
                [](HeightField& c, PropertyReader& r) {
                  c.heights.clear();
                  r.elements([&c](PropertyReader& e) { c.heights.push_back(e.get(0.0f)); });
                  // The default grid of 65 by 65 needs 4225 heights. An empty list given here
                  // fails as well, so generated terrain comes from leaving the property out.
                  const auto cells = static_cast<std::size_t>(std::max(c.rows, 0)) *
                                     static_cast<std::size_t>(std::max(c.cols, 0));
                  if (c.heights.size() != cells)
                    r.fail("rows * cols = " + std::to_string(cells) + " heights");
                })
      .property("seed",
                [](HeightField& c, PropertyReader& r) {
                  const int seed = r.get(static_cast<int>(c.seed));
                  if (seed < 0) r.fail("a seed of 0 or more");
                  // The seed is read as a signed int, so its largest value is 2147483647. A
                  // negative one is stored as 0, where a plain cast would turn -1 into 4294967295.
                  c.seed = static_cast<std::uint32_t>(std::max(seed, 0));
                })
      .field("octaves", &HeightField::octaves)
      .field("featureSize", &HeightField::featureSize)
      .field("roughness", &HeightField::roughness);
}

} // namespace engine
