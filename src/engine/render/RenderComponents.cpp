/*
 * Fills the component table with the names scene files may use and the code that stores each
 * value. Plain fields bind a name straight to a member, while properties run a function that
 * parses and checks first. A number outside its range is reported through the reader and leaves
 * the member as it was; the outline of a shape is the exception, since it is emptied before its
 * points are read.
 */
#include "engine/render/RenderComponents.h"

#include "engine/Shape.h"
#include "engine/render/Environment.h"
#include "engine/render/PaintMaterial.h"
#include "engine/scenes/ComponentTypes.h"

#include "platform/Camera.h"

#include <cmath>

namespace engine {

void addRenderComponents(ComponentTypes& t) {
  t.add<Camera>("Camera").field("fieldOfView", &Camera::fieldOfView).field("depth", &Camera::depth);

  // The kind first: what the size means depends on it.
  t.add<Shape>("Shape")
      .property("kind",
                [](Shape& c, PropertyReader& r) {
                  c.kind = r.choice({{"box", ShapeKind::Box},
                                     {"roundedBox", ShapeKind::RoundedBox},
                                     {"cylinder", ShapeKind::Cylinder},
                                     {"cone", ShapeKind::Cone},
                                     {"sphere", ShapeKind::Sphere},
                                     {"lump", ShapeKind::Lump},
                                     {"plane", ShapeKind::Plane},
                                     {"heightField", ShapeKind::HeightField},
                                     {"extrusion", ShapeKind::Extrusion},
                                     {"roundedExtrusion", ShapeKind::RoundedExtrusion},
                                     {"lathe", ShapeKind::Lathe}},
                                    c.kind);
                })
      .property("size",
                [](Shape& c, PropertyReader& r) {
                  // Read into a local first, so a size out of range never reaches the shape. Zero
                  // is allowed on each axis, and both limits are inclusive.
                  const Vec3 size = r.get(c.size);
                  if (size.x < 0 || size.y < 0 || size.z < 0 || size.x > 1e5f || size.y > 1e5f ||
                      size.z > 1e5f)
                    r.fail("a size [x, y, z] of metres from 0 to 100000");
                  else
                    c.size = size;
                })
      .field("center", &Shape::center)
      .property("radius",
                [](Shape& c, PropertyReader& r) {
                  const float radius = r.get(c.radius);
                  if (radius < 0 || radius > 1e4f)
                    r.fail("a radius of metres from 0 to 10000");
                  else
                    c.radius = radius;
                })
      .property("profile",
                [](Shape& c, PropertyReader& r) {
                  // Emptied first, so a new list replaces the old outline instead of adding to it.
                  c.profile.clear();
                  bool ok = true;
                  r.elements([&](PropertyReader& e) {
                    const auto& j = e.json();
                    // The order matters: the array and its length are checked before either
                    // element is touched, and both must be numbers before they are converted. The
                    // range is tested as double, before narrowing to float.
                    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number() ||
                        std::abs(j[0].get<double>()) > 1e4 || std::abs(j[1].get<double>()) > 1e4) {
                      e.fail("a point [z, y] in metres");
                      // Remembers that a point was refused; the return below leaves only this
                      // element's callback, not the whole property.
                      ok = false;
                      return;
                    }
                    c.profile.emplace_back(j[0].get<float>(), j[1].get<float>());
                  });
                  // The count is judged only when each point was good. Otherwise a triangle with
                  // one bad point would be reported twice, once for the point and again for having
                  // just 2 points.
                  if (ok && (c.profile.size() < 3 || c.profile.size() > Shape::kMaxProfilePoints))
                    r.fail("an outline of 3 to 256 points [z, y]");
                })
      .property("material", [](Shape& c, PropertyReader& r) { c.material = r.asset<Material>(); })
      .field("color", &Shape::colour)
      .property("drawDistance", [](Shape& c, PropertyReader& r) {
        const float distance = r.get(c.drawDistance);
        if (distance < 0 || distance > 1e5f)
          r.fail("metres from 0 (as far as the fog) to 100000");
        else
          c.drawDistance = distance;
      });

  t.add<PaintMaterial>("PaintMaterial")
      .property("material",
                [](PaintMaterial& c, PropertyReader& r) { c.material = r.asset<Material>(); })
      .property("texture",
                [](PaintMaterial& c, PropertyReader& r) { c.texture = r.asset<Texture>(); });
  // Scene files spell it sunColor while the member is sunColour; the quoted names are what
  // existing scenes depend on, so renaming a member must not change them.
  t.add<Environment>("Environment")
      .field("sunDirection", &Environment::sunDirection)
      .field("sunColor", &Environment::sunColour)
      .field("skyAmbient", &Environment::skyAmbient)
      .field("groundAmbient", &Environment::groundAmbient)
      .field("skyTop", &Environment::skyTop)
      .field("skyHorizon", &Environment::skyHorizon)
      .field("fogStart", &Environment::fogStart)
      .property("fogEnd", [](Environment& c, PropertyReader& r) {
        const float end = r.get(c.fogEnd);
        // Compared with the fogStart the component holds at this moment, so fogStart has to be set
        // before fogEnd. Equality is refused because the renderer divides by the distance between
        // the two: with fogStart at 100, 100 fails and 101 passes.
        if (end <= c.fogStart || end > 1e5f)
          r.fail("metres beyond fogStart, up to 100000");
        else
          c.fogEnd = end;
      });
  t.add<BlobShadow>("BlobShadow")
      .property("size",
                [](BlobShadow& c, PropertyReader& r) {
                  const auto& j = r.json();
                  // Taken from the raw JSON because the value is a pair. Unlike a shape's size,
                  // zero is refused here, and each side may be at most 1000.
                  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number() ||
                      j[0].get<double>() <= 0 || j[1].get<double>() <= 0 ||
                      j[0].get<double>() > 1e3 || j[1].get<double>() > 1e3) {
                    r.fail("a size [x, z] in metres above 0");
                    return;
                  }
                  c.size = {j[0].get<float>(), j[1].get<float>()};
                })
      .property("opacity", [](BlobShadow& c, PropertyReader& r) {
        const float opacity = r.get(c.opacity);
        if (opacity < 0 || opacity > 1)
          r.fail("an opacity from 0 to 1");
        else
          c.opacity = opacity;
      });
}

} // namespace engine
