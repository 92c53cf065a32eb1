#include "engine/anim/AnimationComponents.h"

#include "engine/anim/AnimatorClips.h"
#include "engine/scenes/ComponentTypes.h"
#include "engine/scenes/DataReading.h"

#include "platform/Animator.h"

namespace engine {

namespace {

Ease easeNamed(PropertyReader& r, Ease fallback) {
  return r.choice({{"default", Ease::Default},
                   {"linear", Ease::Linear},
                   {"inQuad", Ease::InQuad},
                   {"outQuad", Ease::OutQuad},
                   {"inOutQuad", Ease::InOutQuad},
                   {"inOutBack", Ease::InOutBack},
                   {"outBack", Ease::OutBack},
                   {"inOutSine", Ease::InOutSine}},
                  fallback);
}

AnimatorPose readPose(PropertyReader& r) {
  AnimatorPose pose;
  if (!checkObject(r.value(), {"target", "position", "rotation", "scale"}, "a pose", r.errors()))
    return pose;
  r.entries([&pose](const std::string& name, PropertyReader& v) {
    if (name == "target") v.read(pose.target);
    if (name == "position") pose.position = v.get(Vec3(0.0f));
    if (name == "rotation") pose.rotation = v.get(Vec3(0.0f));
    if (name == "scale") pose.scale = v.get(Vec3(1.0f));
  });
  return pose;
}

AnimatorClip readClip(PropertyReader& r) {
  AnimatorClip clip;
  if (!checkObject(r.value(), {"when", "seconds", "ease", "poses"}, "a clip", r.errors()))
    return clip;
  bool named = false;
  r.entries([&](const std::string& name, PropertyReader& v) {
    if (name == "when") {
      v.read(clip.when);
      named = !clip.when.empty();
    }
    if (name == "seconds") {
      v.read(clip.seconds);
      if (clip.seconds < 0.0f || clip.seconds > 60.0f) v.fail("seconds, 0 to 60");
    }
    if (name == "ease") clip.ease = easeNamed(v, clip.ease);
    if (name == "poses")
      v.elements([&clip](PropertyReader& e) { clip.poses.push_back(readPose(e)); });
  });
  if (!named) r.fail("a clip with \"when\": the parameter that plays it");
  return clip;
}

} // namespace

void addAnimationComponents(ComponentTypes& t) {
  // Initial values of boolean parameters: {"parameters": {"DoorOpen": false}}.
  t.add<Animator>("Animator").property("parameters", [](Animator& c, PropertyReader& r) {
    r.entries([&c](const std::string& name, PropertyReader& value) {
      c.setBool(name, value.get(c.getBool(name)));
    });
  });
  t.add<AnimatorClips>("AnimatorClips").property("clips", [](AnimatorClips& c, PropertyReader& r) {
    c.clips.clear();
    r.elements([&c](PropertyReader& e) { c.clips.push_back(readClip(e)); });
  });
}

} // namespace engine
