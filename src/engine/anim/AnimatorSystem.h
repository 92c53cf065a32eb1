#pragma once
// Plays the scene's animator clips (AnimatorClips.h) once a frame after the late ticks, on game
// time: parameters set by the game during the frame start their clip in the same frame. An
// animator on a hidden object waits: its clips start and move only while the object shows. A
// pose whose target is not there is reported once and left out. Looped clips go round until
// their parameter goes off and another's is on.

#include "engine/Runtime.h"

#include "platform/Math.h"

#include <cstddef>
#include <vector>

class Animator;
class SceneObject;

namespace engine {

class AnimatorClips;
struct AnimatorClip;
struct AnimatorTrack;

class AnimatorSystem final : public FrameSystem {
public:
  void afterLateTicks(Scene& scene) override;

private:
  struct Moving {
    std::size_t pose = 0;
    SceneObject* target = nullptr;
    Vec3 fromPosition{0.0f}, fromScale{1.0f};
    Quat fromRotation = identityRotation();
  };
  // Where a target stood before a looped clip first moved it.
  struct Rest {
    SceneObject* target = nullptr;
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
  };
  // A target of a looped clip, or (no track) one gliding back to its rest.
  struct Looping {
    const AnimatorTrack* track = nullptr;
    SceneObject* target = nullptr;
    Vec3 fromPosition{0.0f};
    Quat fromRotation = identityRotation();
    Rest rest;
  };
  struct Playing {
    Animator* animator = nullptr;
    AnimatorClips* clips = nullptr;
    int clip = -1; // playing or last played
    double elapsed = 0.0;
    std::vector<Moving> moving;
    std::vector<Looping> looping;
    std::vector<Rest> rests;
  };

  void follow(Scene& scene);
  void start(Playing& p, int clip, Scene& scene);
  static void advance(Playing& p, double dt);
  static void advanceLoops(Playing& p, const AnimatorClip& c);
  static Rest restOf(Playing& p, SceneObject& target);

  const Scene* scene_ = nullptr;
  std::size_t scanned_ = 0;
  std::vector<Playing> playing_;
};

} // namespace engine
