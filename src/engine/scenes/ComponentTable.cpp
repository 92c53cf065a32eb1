// Every component type a scene file can name, with its properties in the order they are
// applied. Add new entries here (terrain, vehicle settings ...); docs/scene-format.md lists
// them for level designers.

#include "engine/scenes/ComponentTable.h"

#include "engine/Shape.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/HeightField.h"
#include "engine/render/Environment.h"
#include "engine/scenes/DataReading.h"
#include "engine/ui/UiComponents.h"
#include "engine/vehicles/DrivingControl.h"
#include "engine/vehicles/RoadGraph.h"
#include "engine/vehicles/VehicleHandling.h"
#include "engine/vehicles/VehicleParts.h"
#include "engine/vehicles/VehicleWheels.h"

#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Layout.h"
#include "platform/Minimap.h"
#include "platform/Physics.h"
#include "platform/SnapList.h"
#include "platform/Sound.h"
#include "platform/VehicleKit.h"
#include "platform/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

namespace {
// Samples along one side of a height field: at least 2, and few enough that a generated grid
// (which no file size bounds) stays a few megabytes.
int gridSamples(PropertyReader& r, int current, std::string_view what) {
  // A count outside the range is reported and the component keeps the one it had. Both ends count
  // as inside: 2 passes, 1 does not.
  const int n = r.get(current);
  if (n >= 2 && n <= HeightField::kMaxSamples) return n;
  r.fail(cat("from 2 to ", std::to_string(HeightField::kMaxSamples), " ", what));
  return current;
}
} // namespace

// Nothing is applied while the table is built. Each chained call only appends a name and a
// function to its type, and those functions run later against a component the same type's addTo
// made, which is what makes the builder's static_cast to C valid. The order of the calls is
// therefore the order of the properties, and moving one can change what a later property sees.
ComponentTypes makeComponentTable() {
  // The types sit behind unique_ptr, so the reference a builder holds stays good while further
  // types are added, and a ComponentType keeps its address when the table is moved out.
  ComponentTypes t;

  // field() takes a pointer to a data member, and the member's C++ type picks the reader's
  // overload. Changing a member from float to int thus changes what the scene file may hold, with
  // no edit here.
  t.add<BoxCollider>("BoxCollider")
      .field("size", &BoxCollider::size)
      .field("center", &BoxCollider::center)
      .field("trigger", &BoxCollider::trigger)
      .field("enabled", &BoxCollider::enabled);
  t.add<RigidBody>("RigidBody")
      .field("mass", &RigidBody::mass)
      .field("drag", &RigidBody::drag)
      .field("kinematic", &RigidBody::kinematic);
  // A type without properties still needs its entry, since the entry is what lets a scene file
  // name it and add the component.
  t.add<GroundPlane>("GroundPlane");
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
                  // Cleared first, so the list replaces the heights already there instead of
                  // adding to them.
                  c.heights.clear();
                  r.elements([&c](PropertyReader& e) { c.heights.push_back(e.get(0.0f)); });
                  // The counts are signed, so a negative one is raised to 0 before the cast, where
                  // it would otherwise wrap to a huge number. The product is taken in size_t,
                  // which keeps it clear of int overflow.
                  const auto cells = static_cast<std::size_t>(std::max(c.rows, 0)) *
                                     static_cast<std::size_t>(std::max(c.cols, 0));
                  // With rows 3 and cols 4 the list must hold exactly 12 heights. Because rows and
                  // cols are applied earlier, their order in the scene file does not matter.
                  if (c.heights.size() != cells)
                    r.fail("rows * cols = " + std::to_string(cells) + " heights");
                })
      .property("seed",
                [](HeightField& c, PropertyReader& r) {
                  // Read as a signed int so that a negative seed can be seen and reported,
                  // although the member is unsigned.
                  const int seed = r.get(static_cast<int>(c.seed));
                  // A negative seed is reported and then stored as 0.
                  if (seed < 0) r.fail("a seed of 0 or more");
                  // Without the max, -1 would turn into 4294967295.
                  c.seed = static_cast<std::uint32_t>(std::max(seed, 0));
                })
      .field("octaves", &HeightField::octaves)
      .field("featureSize", &HeightField::featureSize)
      .field("roughness", &HeightField::roughness);

  t.add<Image>("Image")
      .property("sprite",
                [](Image& c, PropertyReader& r) {
                  // setSprite takes a reference, so it is called only when an asset came back;
                  // otherwise the image keeps the sprite it has.
                  if (Sprite* s = r.asset<Sprite>()) c.setSprite(*s);
                })
      .property("fillAmount",
                [](Image& c, PropertyReader& r) { c.setFillAmount(r.get(c.fillAmount())); })
      .property("fillMethod",
                [](Image& c, PropertyReader& r) {
                  // The scene file uses the texts on the left, so renaming an enumerator is
                  // harmless while changing a text breaks existing scenes. The current method is
                  // passed along as the value to keep.
                  c.fillMethod = r.choice({{"horizontal", Image::Fill::Horizontal},
                                           {"vertical", Image::Fill::Vertical},
                                           {"radial", Image::Fill::Radial}},
                                          c.fillMethod);
                })
      .field("fillFromEnd", &Image::fillFromEnd)
      .field("color", &Image::color)
      .field("preserveAspect", &Image::preserveAspect);
  t.add<Text>("Text")
      .property("text", [](Text& c, PropertyReader& r) { c.setText(r.get(c.text())); })
      .property("fontSize",
                [](Text& c, PropertyReader& r) {
                  // The value is stored before it is checked, so the branch below has to overwrite
                  // a bad one.
                  c.fontSize = r.get(c.fontSize);
                  // 0 is out and 1000 is in.
                  if (c.fontSize <= 0.0f || c.fontSize > 1000.0f) {
                    r.fail("a size in canvas units above 0, up to 1000");
                    // A rejected size becomes 40, not the size the text had before: 1200 is
                    // reported and gives 40.
                    c.fontSize = 40.0f;
                  }
                })
      .field("color", &Text::color)
      .property("alignment",
                [](Text& c, PropertyReader& r) {
                  using A = Text::Align;
                  // The current alignment is handed in as the value to keep, as with the other
                  // choices in this table.
                  c.alignment = r.choice({{"topLeft", A::TopLeft},
                                          {"top", A::Top},
                                          {"topRight", A::TopRight},
                                          {"left", A::Left},
                                          {"center", A::Center},
                                          {"right", A::Right},
                                          {"bottomLeft", A::BottomLeft},
                                          {"bottom", A::Bottom},
                                          {"bottomRight", A::BottomRight}},
                                         c.alignment);
                })
      .field("bold", &Text::bold)
      .field("wrap", &Text::wrap)
      .field("translate", &Text::translate);
  // The three state sprites are plain pointers assigned straight from the lookup, so a null result
  // clears them, unlike the sprite of an Image. The three events take whole sets of bindings,
  // which replace those assigned before.
  t.add<Button>("Button")
      .property("interactable",
                [](Button& c, PropertyReader& r) { c.setInteractable(r.get(c.interactable())); })
      .property("onClick", [](Button& c, PropertyReader& r) { c.onClick = r.bindings(); })
      .property("onPress", [](Button& c, PropertyReader& r) { c.onPress = r.bindings(); })
      .property("onRelease", [](Button& c, PropertyReader& r) { c.onRelease = r.bindings(); })
      .field("normalColor", &Button::normalColor)
      .field("hoverColor", &Button::hoverColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .property("hoverSprite",
                [](Button& c, PropertyReader& r) { c.hoverSprite = r.asset<Sprite>(); })
      .property("pressedSprite",
                [](Button& c, PropertyReader& r) { c.pressedSprite = r.asset<Sprite>(); })
      .property("disabledSprite",
                [](Button& c, PropertyReader& r) { c.disabledSprite = r.asset<Sprite>(); });
  // Bounds before the value, which they clamp; listeners last, so loading notifies nobody.
  t.add<Slider>("Slider")
      .field("min", &Slider::minValue)
      .field("max", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .property("value", [](Slider& c, PropertyReader& r) { c.setValue(r.get(c.value())); })
      .property("onValueChanged",
                [](Slider& c, PropertyReader& r) { c.onValueChanged = r.valueBindings(); });
  t.add<Layout>("Layout")
      .field("anchorMin", &Layout::anchorMin)
      .field("anchorMax", &Layout::anchorMax)
      .field("pivot", &Layout::pivot)
      .field("offset", &Layout::offset)
      .field("size", &Layout::size);
  t.add<Canvas>("Canvas").property("referenceSize", [](Canvas& c, PropertyReader& r) {
    // Read into a local first, so that a rejected size never reaches the canvas.
    const glm::vec2 size = r.get(c.referenceSize);
    // Both sides must be above 0: [1920, 0] is reported and the canvas keeps its previous size,
    // height and width alike.
    if (size.x <= 0.0f || size.y <= 0.0f)
      r.fail("a positive [width, height]");
    else
      c.referenceSize = size;
  });
  // alpha is reached through a getter and a setter, and field() needs a data member, so this has
  // to be a property.
  t.add<CanvasGroup>("CanvasGroup").property("alpha", [](CanvasGroup& c, PropertyReader& r) {
    c.setAlpha(r.get(c.alpha()));
  });

  // Initial values of boolean parameters: {"parameters": {"DoorOpen": false}}.
  t.add<Animator>("Animator").property("parameters", [](Animator& c, PropertyReader& r) {
    // The keys are parameter names chosen by the scene, so there is no fixed list to check them
    // against here. Each value starts from what getBool gives for that name.
    r.entries([&c](const std::string& name, PropertyReader& value) {
      c.setBool(name, value.get(c.getBool(name)));
    });
  });
  // playOnStart stays last: by the time it calls play(), the clip, loop, volume and pitch from the
  // scene are already set.
  t.add<Sound>("Sound")
      .property("clip", [](Sound& c, PropertyReader& r) { c.clip = r.asset<SoundClip>(); })
      .field("loop", &Sound::loop)
      .field("volume", &Sound::volume)
      .field("pitch", &Sound::pitch)
      .property("playOnStart", [](Sound& c, PropertyReader& r) {
        // Only true has an effect. false, the value assumed here, does not stop a sound.
        if (r.get(false)) c.play();
      });

  t.add<Camera>("Camera").field("fieldOfView", &Camera::fieldOfView).field("depth", &Camera::depth);
  t.add<DrivingCamera>("DrivingCamera")
      .property("mode",
                [](DrivingCamera& c, PropertyReader& r) {
                  // The previous mode is passed as the one to keep.
                  c.mode = r.choice({{"thirdPerson", CameraMode::ThirdPerson},
                                     {"firstPerson", CameraMode::FirstPerson}},
                                    c.mode);
                })
      .field("orbitX", &DrivingCamera::orbitX)
      .field("orbitY", &DrivingCamera::orbitY)
      .field("distance", &DrivingCamera::distance)
      .field("height", &DrivingCamera::height);
  t.add<GearControl>("GearControl").property("position", [](GearControl& c, PropertyReader& r) {
    c.position =
        r.choice({{"drive", Gear::Drive}, {"neutral", Gear::Neutral}, {"reverse", Gear::Reverse}},
                 c.position);
  });
  t.add<Minimap>("Minimap");
  t.add<SnapList>("SnapList").field("panelCount", &SnapList::panelCount);
  t.add<Vehicle>("Vehicle")
      .field("maxEngineVolume", &Vehicle::maxEngineVolume)
      .field("idleEngineVolume", &Vehicle::idleEngineVolume);
  t.add<VehicleHandling>("VehicleHandling")
      .field("topSpeed", &VehicleHandling::topSpeed)
      .field("reverseSpeed", &VehicleHandling::reverseSpeed)
      .field("engineForce", &VehicleHandling::engineForce)
      .field("brakeForce", &VehicleHandling::brakeForce)
      .field("grip", &VehicleHandling::grip)
      .field("steeringAngle", &VehicleHandling::steeringAngle)
      .field("rollInfluence", &VehicleHandling::rollInfluence)
      .property("torqueCurve",
                [](VehicleHandling& c, PropertyReader& r) {
                  // The curve in the data replaces the whole curve, so an empty list leaves no
                  // points.
                  c.torqueCurve.clear();
                  r.elements([&c](PropertyReader& e) {
                    // All numbers of a point are gathered before the count is checked. A point
                    // without exactly two is reported and left out while the others stay: [[1000,
                    // 400], [1500]] gives the single point (1000, 400).
                    std::vector<float> point;
                    e.elements([&point](PropertyReader& v) { point.push_back(v.get(0.0f)); });
                    if (point.size() != 2)
                      e.fail("a point [rpm, N m]");
                    else
                      c.torqueCurve.emplace_back(point[0], point[1]);
                  });
                })
      .property("gearRatios",
                [](VehicleHandling& c, PropertyReader& r) {
                  // As with the curve, the ratios given replace the earlier ones, and their order
                  // in the list is kept.
                  c.gearRatios.clear();
                  r.elements([&c](PropertyReader& e) { c.gearRatios.push_back(e.get(1.0f)); });
                })
      .field("reverseRatio", &VehicleHandling::reverseRatio)
      .field("finalDrive", &VehicleHandling::finalDrive)
      .field("idleRpm", &VehicleHandling::idleRpm)
      .field("shiftUpRpm", &VehicleHandling::shiftUpRpm)
      .field("shiftDownRpm", &VehicleHandling::shiftDownRpm)
      .field("shiftTime", &VehicleHandling::shiftTime)
      .field("dragArea", &VehicleHandling::dragArea)
      .field("rollingResistance", &VehicleHandling::rollingResistance);
  t.add<VehicleWheels>("VehicleWheels")
      .field("radius", &VehicleWheels::radius)
      .field("restLength", &VehicleWheels::restLength)
      .field("travel", &VehicleWheels::travel)
      .field("stiffness", &VehicleWheels::stiffness)
      .field("damping", &VehicleWheels::damping)
      .property("wheels", [](VehicleWheels& c, PropertyReader& r) {
        // The list replaces any wheels already mounted.
        c.wheels.clear();
        r.elements([&c](PropertyReader& e) {
          // checkObject is true for any object, even one with a key outside this list, so a
          // misspelt key is reported but the wheel is still added. Only an entry that is no object
          // is left out. A new wheel key has to be added both here and in the tests below.
          if (!checkObject(e.value(), {"position", "steered", "driven"}, "a wheel", e.errors()))
            return;
          // A fresh mount for each entry, so a key left out keeps the default of WheelMount and
          // nothing carries over from the wheel before.
          WheelMount mount;
          // Each member is matched by name, so their order inside the object does not matter.
          e.entries([&mount](const std::string& name, PropertyReader& value) {
            if (name == "position") value.read(mount.position);
            if (name == "steered") value.read(mount.steered);
            if (name == "driven") value.read(mount.driven);
          });
          c.wheels.push_back(mount);
        });
      });
  // Shared by the lists of names below, each of which replaces the old list. The functions that
  // use it capture it by value because they run after makeComponentTable has returned; a reference
  // to this local would dangle.
  auto names = [](std::vector<std::string>& into, PropertyReader& r) {
    into.clear();
    r.elements([&into](PropertyReader& e) { into.push_back(e.get(std::string())); });
  };
  t.add<VehicleParts>("VehicleParts")
      .property("leftLamps", [names](VehicleParts& c, PropertyReader& r) { names(c.leftLamps, r); })
      .property("rightLamps",
                [names](VehicleParts& c, PropertyReader& r) { names(c.rightLamps, r); })
      .field("horn", &VehicleParts::horn)
      .field("engineSound", &VehicleParts::engineSound)
      .field("body", &VehicleParts::body)
      .property("wheels", [names](VehicleParts& c, PropertyReader& r) { names(c.wheels, r); })
      .field("doorAnimator", &VehicleParts::doorAnimator)
      .property("doorLeaves",
                [names](VehicleParts& c, PropertyReader& r) { names(c.doorLeaves, r); })
      .property("cab", [](VehicleParts& c, PropertyReader& r) {
        // cab is an optional, and get needs a plain Vec3 to start from, hence the zero vector.
        // Once this property is applied cab holds a value, so a vehicle without one must leave the
        // property out.
        c.cab = r.get(c.cab.value_or(Vec3(0.0f)));
      });
  t.add<DrivingControl>("DrivingControl")
      .property("input", [](DrivingControl& c, PropertyReader& r) {
        // The current input's name is the starting value. It is looked up by the enumerator's
        // number, so kDrivingInputNames has to stay in the order of the enum.
        const std::string name = r.get(std::string(kDrivingInputNames[static_cast<int>(c.input)]));
        // A name that matches no input is reported and the control keeps the one it had.
        if (auto input = drivingInputNamed(name))
          c.input = *input;
        else
          r.fail("a driving input (throttle, brake, left, right, handbrake, horn ...)");
      });
  // Nodes before the edges, which must name them.
  t.add<RoadGraph>("RoadGraph")
      .property("nodes",
                [](RoadGraph& c, PropertyReader& r) {
                  // Edges refer to nodes by their position in this list, so inserting a node in
                  // the middle of a scene's list shifts the meaning of later indices.
                  c.nodes.clear();
                  r.elements([&c](PropertyReader& e) { c.nodes.push_back(e.get(Vec3(0.0f))); });
                })
      .property("edges",
                [](RoadGraph& c, PropertyReader& r) {
                  c.edges.clear();
                  // Taken from the nodes just applied. Were the edges read first, the count would
                  // not yet be that of the scene's own nodes.
                  const int count = static_cast<int>(c.nodes.size());
                  r.elements([&c, count](PropertyReader& e) {
                    std::vector<int> ends;
                    // -1 is no valid index, so an end that falls back to it fails the test below.
                    e.elements([&ends](PropertyReader& n) { ends.push_back(n.get(-1)); });
                    // The length is tested first, which keeps the reads of ends[0] and ends[1]
                    // inside the list. With three nodes [0, 2] passes, while [0, 3] and [1, 1] are
                    // reported.
                    const bool valid = ends.size() == 2 && ends[0] >= 0 && ends[0] < count &&
                                       ends[1] >= 0 && ends[1] < count && ends[0] != ends[1];
                    // A bad edge is left out and the remaining ones are still read.
                    if (!valid)
                      e.fail("a pair of two different node indices below " + std::to_string(count));
                    else
                      c.edges.emplace_back(ends[0], ends[1]);
                  });
                })
      .field("width", &RoadGraph::width);

  // The kind first: what the size means depends on it.
  t.add<Shape>("Shape")
      .property("kind",
                [](Shape& c, PropertyReader& r) {
                  c.kind = r.choice({{"box", ShapeKind::Box},
                                     {"roundedBox", ShapeKind::RoundedBox},
                                     {"cylinder", ShapeKind::Cylinder},
                                     {"cone", ShapeKind::Cone},
                                     {"sphere", ShapeKind::Sphere},
                                     {"plane", ShapeKind::Plane},
                                     {"heightField", ShapeKind::HeightField},
                                     {"extrusion", ShapeKind::Extrusion}},
                                    c.kind);
                })
      .property("size",
                [](Shape& c, PropertyReader& r) {
                  // The three sides are accepted or refused together: [2, -1, 4] is reported and
                  // the old size stays whole.
                  const Vec3 size = r.get(c.size);
                  // Both limits are allowed values, so a side may be 0.
                  if (size.x < 0 || size.y < 0 || size.z < 0 || size.x > 1e5f || size.y > 1e5f ||
                      size.z > 1e5f)
                    r.fail("a size [x, y, z] of metres from 0 to 100000");
                  else
                    c.size = size;
                })
      .field("center", &Shape::center)
      .property("radius",
                [](Shape& c, PropertyReader& r) {
                  // 0 and 10000 are both accepted; a radius outside them is reported and the old
                  // one stays.
                  const float radius = r.get(c.radius);
                  if (radius < 0 || radius > 1e4f)
                    r.fail("a radius of metres from 0 to 10000");
                  else
                    c.radius = radius;
                })
      .property("profile",
                [](Shape& c, PropertyReader& r) {
                  c.profile.clear();
                  // Remembers that a point was refused, to hold back the message about the number
                  // of points below.
                  bool ok = true;
                  r.elements([&](PropertyReader& e) {
                    // The raw JSON is checked here so that a point is taken whole or not at all.
                    const auto& j = e.json();
                    // The order of the tests matters: the elements are looked at only once the
                    // value is known to be a list of two, and converted only once they are
                    // numbers, since get throws on another kind. The limit is compared as double,
                    // before the narrowing to float.
                    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number() ||
                        std::abs(j[0].get<double>()) > 1e4 || std::abs(j[1].get<double>()) > 1e4) {
                      e.fail("a point [z, y] in metres");
                      ok = false;
                      return;
                    }
                    c.profile.emplace_back(j[0].get<float>(), j[1].get<float>());
                  });
                  // Three points with one refused leave two, and without ok the scene would get a
                  // second message about an outline that is too short.
                  if (ok && (c.profile.size() < 3 || c.profile.size() > Shape::kMaxProfilePoints))
                    r.fail("an outline of 3 to 256 points [z, y]");
                })
      .property("material", [](Shape& c, PropertyReader& r) { c.material = r.asset<Material>(); })
      .field("color", &Shape::colour);

  t.add<Environment>("Environment")
      .field("sunDirection", &Environment::sunDirection)
      .field("sunColor", &Environment::sunColour)
      .field("skyAmbient", &Environment::skyAmbient)
      .field("groundAmbient", &Environment::groundAmbient)
      .field("skyTop", &Environment::skyTop)
      .field("skyHorizon", &Environment::skyHorizon)
      .field("fogStart", &Environment::fogStart)
      .property("fogEnd", [](Environment& c, PropertyReader& r) {
        // fogStart is listed before this property, so the comparison uses the scene's own start
        // and not the default.
        const float end = r.get(c.fogEnd);
        // The end must lie strictly beyond the start: with fogStart 100, an end of 100 is reported
        // and 101 is accepted.
        if (end <= c.fogStart || end > 1e5f)
          r.fail("metres beyond fogStart, up to 100000");
        else
          c.fogEnd = end;
      });
  t.add<BlobShadow>("BlobShadow")
      .property("size",
                [](BlobShadow& c, PropertyReader& r) {
                  const auto& j = r.json();
                  // As for a profile point, the kind and length are settled before any conversion.
                  // Each side must be above 0 and at most 1000, and one bad side refuses the pair.
                  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number() ||
                      j[0].get<double>() <= 0 || j[1].get<double>() <= 0 ||
                      j[0].get<double>() > 1e3 || j[1].get<double>() > 1e3) {
                    r.fail("a size [x, z] in metres above 0");
                    return;
                  }
                  c.size = {j[0].get<float>(), j[1].get<float>()};
                })
      .property("opacity", [](BlobShadow& c, PropertyReader& r) {
        // A value outside the range is reported, not clamped: 1.5 leaves the opacity as it was,
        // while 0 and 1 are accepted.
        const float opacity = r.get(c.opacity);
        if (opacity < 0 || opacity > 1)
          r.fail("an opacity from 0 to 1");
        else
          c.opacity = opacity;
      });

  // These two add further types to the same table by reference, so they must run before it is
  // returned.
  addAnimationComponents(t);
  addUiComponents(t);

  return t;
}

} // namespace engine
