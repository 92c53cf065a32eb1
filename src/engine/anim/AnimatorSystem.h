#pragma once
// Plays the scene's animator clips (AnimatorClips.h) once a frame after the late ticks, on game
// time: parameters set by the game during the frame start their clip in the same frame. An
// animator on a hidden object waits: its clips start and move only while the object shows. A
// pose whose target is not there is reported once and left out.

#include "engine/Runtime.h"

#include "platform/Math.h"

#include <cstddef>
#include <vector>

class Animator;
class SceneObject;

namespace engine {

class AnimatorClips;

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
  struct Playing {
    Animator* animator = nullptr;
    AnimatorClips* clips = nullptr;
    int clip = -1; // playing or last played
    double elapsed = 0.0;
    std::vector<Moving> moving;
  };

  void follow(Scene& scene);
  void start(Playing& p, int clip, Scene& scene);
  static void advance(Playing& p, double dt);

  const Scene* scene_ = nullptr;
  std::size_t scanned_ = 0;
  std::vector<Playing> playing_;
};

} // namespace engine
