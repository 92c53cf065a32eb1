#pragma once
// The tweens of one scene, advanced in the tween phase of each frame. A tween started at game
// time t with duration d lands exactly on its target in the first frame whose time is at
// least t + d, then runs its completion callback.

#include "platform/Tweens.h"

#include <cstddef>
#include <vector>

class Behaviour;

namespace engine {

class FailureReporter;
class FrameClock;

class TweenRunner final : public Tweens {
public:
  TweenRunner(const FrameClock& clock, FailureReporter& failures);

  void move(SceneObject& object, Vec3 target, double duration, Ease ease, Done done) override;
  void moveLocal(SceneObject& object, Vec3 target, double duration, Ease ease, Done done) override;
  void rotate(SceneObject& object, Quat target, double duration, Ease ease, Done done) override;
  void rotateLocal(SceneObject& object, Quat target, double duration, Ease ease,
                   Done done) override;
  void fade(CanvasGroup& group, float alpha, double duration, Ease ease, Done done) override;
  void cancel(SceneObject& object) override;

  // The tween phase of a frame.
  void update();
  std::size_t running() const noexcept { return tweens_.size(); }

private:
  enum class Kind { Position, LocalPosition, Rotation, LocalRotation, Alpha };
  struct Tween {
    Kind kind = Kind::Position;
    SceneObject* object = nullptr;
    CanvasGroup* group = nullptr;
    Vec3 fromPosition{0.0f}, toPosition{0.0f};
    Quat fromRotation = identityRotation(), toRotation = identityRotation();
    float fromAlpha = 0.0f, toAlpha = 0.0f;
    double start = 0.0, duration = 0.0;
    Ease ease = Ease::Default;
    Done done;
    bool finished = false;
  };
  static Tween make(Kind kind, SceneObject& object, double duration, Ease ease, Done done);
  void add(Tween tween);
  void apply(const Tween& tween, double fraction) const;

  const FrameClock& clock_;
  FailureReporter& failures_;
  std::vector<Tween> tweens_;
};

} // namespace engine
