/*
 * Plays the clips that Animator parameters ask for, once a frame after the late ticks. follow
 * collects the objects that have both components, start records where a clip's targets stand, and
 * advance moves them from there by the time elapsed, with advanceLoops doing the looped part. The
 * state of one object is its Playing: the current clip, its elapsed time, the targets in motion
 * and the rests remembered for looped targets. Starting from present transforms is what lets one
 * clip cut into another without a jump.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/ChildPath.h"
#include "engine/Scene.h"
#include "engine/anim/AnimatorClips.h"

#include "platform/Animator.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {

SceneObject* targetOf(SceneObject& holder, std::string_view path) {
  if (path == "." || path.empty()) return &holder;
  if (path.starts_with("./")) path.remove_prefix(2);
  return childAtPath(holder, path);
}

// A negative index means no clip yet and counts as off, which lets the first clip start.
bool parameterOn(const Animator& animator, const AnimatorClips& clips, int clip) {
  return clip >= 0 && animator.getBool(clips.clips[static_cast<std::size_t>(clip)].when);
}

} // namespace

void AnimatorSystem::follow(Scene& scene) {
  // A different scene drops the whole list, whose pointers belong to the scene before. Within one
  // scene scanned_ carries on, so a frame looks only at objects added since.
  if (scene_ != &scene) {
    scene_ = &scene;
    scanned_ = 0;
    playing_.clear();
  }
  const auto& objects = scene.objects();
  for (; scanned_ < objects.size(); ++scanned_) {
    SceneObject& o = *objects[scanned_];
    auto* clips = o.get<AnimatorClips>();
    if (!clips) continue;
    auto* animator = o.get<Animator>();
    if (!animator) {
      scene.app().failures.reportOnce("animator clips|" + o.path(),
                                      o.path() + ": AnimatorClips without an Animator");
      continue;
    }
    Playing p;
    p.animator = animator;
    p.clips = clips;
    playing_.push_back(std::move(p));
  }
}

AnimatorSystem::Rest AnimatorSystem::restOf(Playing& p, SceneObject& target) {
  // The first record stands for good. Taking it anew at a later start would make a mid-stride
  // position the rest. It is returned by value because rests may grow and move its elements.
  for (const Rest& r : p.rests)
    if (r.target == &target) return r;
  p.rests.push_back({&target, target.localPosition(), target.localRotation()});
  return p.rests.back();
}

void AnimatorSystem::start(Playing& p, int clip, Scene& scene) {
  p.clip = clip;
  p.elapsed = 0.0;
  p.moving.clear();
  SceneObject& holder = p.animator->object();
  const AnimatorClip& c = p.clips->clips[static_cast<std::size_t>(clip)];
  auto find = [&](const std::string& path) {
    SceneObject* target = targetOf(holder, path);
    if (!target)
      scene.app().failures.reportOnce("animator pose|" + holder.path() + "|" + path,
                                      holder.path() + ": no child \"" + path +
                                          "\" for the clip of \"" + c.when + "\"");
    return target;
  };
  // Set aside before the list is refilled, as the targets the new clip leaves out are found from
  // it below.
  std::vector<Looping> before = std::move(p.looping);
  p.looping.clear();
  for (std::size_t i = 0; i < c.poses.size(); ++i)
    if (SceneObject* target = find(c.poses[i].target))
      p.moving.push_back(
          {i, target, target->localPosition(), target->localScale(), target->localRotation()});
  for (const AnimatorTrack& track : c.tracks)
    if (SceneObject* target = find(track.target))
      p.looping.push_back(
          {&track, target, target->localPosition(), target->localRotation(), restOf(p, *target)});
  // What the clip before moved and this one does not: back to where it stood.
  auto taken = [&p](const SceneObject* target) {
    for (const Moving& m : p.moving)
      if (m.target == target) return true;
    for (const Looping& l : p.looping)
      if (l.target == target) return true;
    return false;
  };
  // If walk had tracks for Body and LegL and wave has one for Body only, LegL gets an entry
  // without a track, which glides to its rest. Targets of poses are not in this list and stay
  // where they are.
  for (const Looping& l : before)
    if (!l.target->removed() && !taken(l.target))
      p.looping.push_back(
          {nullptr, l.target, l.target->localPosition(), l.target->localRotation(), l.rest});
}

void AnimatorSystem::advanceLoops(Playing& p, const AnimatorClip& c) {
  // With blend 0.25 and 0.125 seconds elapsed, t is 0.5; a blend of 0 gives 1 at once. From t = 1
  // on the start transform has no weight and the target follows the loop alone.
  const double t = c.blend > 0.0f ? std::min(1.0, p.elapsed / c.blend) : 1.0;
  const auto k = static_cast<float>(eased(Ease::InOutSine, t));
  const double at = p.elapsed + c.phase;
  for (const Looping& l : p.looping) {
    if (l.target->removed()) continue;
    if (!l.track) {
      l.target->setLocalPosition(glm::mix(l.fromPosition, l.rest.position, k));
      l.target->setLocalRotation(glm::slerp(l.fromRotation, l.rest.rotation, k));
      continue;
    }
    if (!l.track->rotation.empty())
      l.target->setLocalRotation(
          glm::slerp(l.fromRotation, sampleRotation(*l.track, at, c.loop), k));
    if (!l.track->position.empty())
      l.target->setLocalPosition(glm::mix(l.fromPosition, samplePosition(*l.track, at, c.loop), k));
  }
  // These have just been set to their rest, so they are let go and other code may move them. A
  // clip of poses comes through here too, with its own blend timing the return.
  if (t >= 1.0) std::erase_if(p.looping, [](const Looping& l) { return l.track == nullptr; });
}

void AnimatorSystem::advance(Playing& p, double dt) {
  const AnimatorClip& c = p.clips->clips[static_cast<std::size_t>(p.clip)];
  if (p.moving.empty() && p.looping.empty()) return;
  p.elapsed += dt;
  advanceLoops(p, c);
  if (p.moving.empty()) return;
  // The cap makes the last step land on the pose: with 0.4 seconds, 0.41 elapsed still gives 1. A
  // length of 0 lands in the first frame.
  const double t = c.seconds > 0.0f ? std::min(1.0, p.elapsed / c.seconds) : 1.0;
  const auto k = static_cast<float>(eased(c.ease, t));
  for (const Moving& mv : p.moving) {
    if (mv.target->removed()) continue;
    const AnimatorPose& pose = c.poses[mv.pose];
    if (pose.position) mv.target->setLocalPosition(glm::mix(mv.fromPosition, *pose.position, k));
    if (pose.scale) mv.target->setLocalScale(glm::mix(mv.fromScale, *pose.scale, k));
    if (pose.rotation)
      mv.target->setLocalRotation(
          glm::slerp(mv.fromRotation, rotationFromDegrees(*pose.rotation), k));
  }
  // Dropped only after the frame that reached the pose; from then on the targets are no longer
  // written.
  if (t >= 1.0) p.moving.clear();
}

void AnimatorSystem::afterLateTicks(Scene& scene) {
  follow(scene);
  const double dt = scene.app().clock.deltaTime();
  for (Playing& p : playing_) {
    // An animator runs while its object shows: on a hidden one a clip neither starts nor
    // moves, so a parameter on from the start plays its clip the first time the object shows.
    if (p.animator->removed() || !p.animator->object().activeInHierarchy()) continue;
    const auto& clips = p.clips->clips;
    // A clip takes over once its parameter is on and the current one's is off.
    if (!parameterOn(*p.animator, *p.clips, p.clip))
      for (int i = 0; i < static_cast<int>(clips.size()); ++i)
        if (i != p.clip && parameterOn(*p.animator, *p.clips, i)) {
          // The first clip in list order wins when several parameters are on. The current clip is
          // passed over, so turning its parameter off and on again does not start it anew.
          start(p, i, scene);
          break;
        }
    // Goes by the clip index, not the parameter: a clip switched off runs on until another takes
    // over. A clip started just above already moves by this frame's time.
    if (p.clip >= 0) advance(p, dt);
  }
}

} // namespace engine
