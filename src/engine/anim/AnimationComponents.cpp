/*
 * Turns the animation parts of scene data into Animator parameters and AnimatorClips lists.
 * addAnimationComponents registers a reader for one property of either type; the clips reader
 * calls readClip, which calls readPose and readTrack for the nested lists. Problems are reported
 * through the PropertyReader at hand, and a reader that finds the wrong shape returns a default
 * value, so the list still gets an entry.
 */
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
  // Only the parts named in the data are set; the others stay empty optionals, and the animator
  // leaves those parts of the target alone.
  r.entries([&pose](const std::string& name, PropertyReader& v) {
    if (name == "target") v.read(pose.target);
    if (name == "position") pose.position = v.get(Vec3(0.0f));
    if (name == "rotation") pose.rotation = v.get(Vec3(0.0f));
    if (name == "scale") pose.scale = v.get(Vec3(1.0f));
  });
  return pose;
}

AnimatorTrack readTrack(PropertyReader& r) {
  AnimatorTrack track;
  if (!checkObject(r.value(), {"target", "rotation", "position"}, "a track", r.errors()))
    return track;
  r.entries([&track](const std::string& name, PropertyReader& v) {
    if (name == "target") v.read(track.target);
    if (name == "rotation")
      v.elements([&track](PropertyReader& e) {
        // Turned from Euler degrees into a quaternion here, once, so playing the loop only has to
        // blend between keys.
        track.rotation.push_back(rotationFromDegrees(e.get(Vec3(0.0f))));
      });
    if (name == "position")
      v.elements([&track](PropertyReader& e) { track.position.push_back(e.get(Vec3(0.0f))); });
  });
  return track;
}

AnimatorClip readClip(PropertyReader& r) {
  AnimatorClip clip;
  if (!checkObject(r.value(),
                   {"when", "seconds", "ease", "poses", "loop", "blend", "phase", "tracks"},
                   "a clip", r.errors()))
    return clip;
  // An empty "when" counts as missing too, since no parameter could be meant by it.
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
    if (name == "loop") {
      v.read(clip.loop);
      if (clip.loop <= 0.0f || clip.loop > 60.0f) {
        v.fail("loop seconds, more than 0 up to 60");
        // Back to 0, so looped() is false for a refused length. A "loop" of 75 on a clip with
        // tracks therefore also fails the check for tracks without a loop at the end.
        clip.loop = 0.0f;
      }
    }
    if (name == "blend") {
      v.read(clip.blend);
      if (clip.blend < 0.0f || clip.blend > 10.0f) v.fail("blend seconds, 0 to 10");
    }
    if (name == "phase") v.read(clip.phase);
    if (name == "tracks")
      v.elements([&clip](PropertyReader& e) { clip.tracks.push_back(readTrack(e)); });
  });
  // These two checks wait until the entries are read, because they concern the clip as a whole and
  // "tracks" may stand before "loop" in the data.
  if (!named) r.fail("a clip with \"when\": the parameter that plays it");
  if (!clip.tracks.empty() && !clip.looped()) r.fail("a clip with tracks and its \"loop\" seconds");
  return clip;
}

} // namespace

void addAnimationComponents(ComponentTypes& t) {
  // Initial values of boolean parameters: {"parameters": {"DoorOpen": false}}.
  t.add<Animator>("Animator").property("parameters", [](Animator& c, PropertyReader& r) {
    r.entries([&c](const std::string& name, PropertyReader& value) {
      // The parameter's present value serves as the fallback for the read.
      c.setBool(name, value.get(c.getBool(name)));
    });
  });
  t.add<AnimatorClips>("AnimatorClips").property("clips", [](AnimatorClips& c, PropertyReader& r) {
    // The list in the data replaces the one held, so reading the property again does not double
    // the clips.
    c.clips.clear();
    r.elements([&c](PropertyReader& e) { c.clips.push_back(readClip(e)); });
  });
}

} // namespace engine
