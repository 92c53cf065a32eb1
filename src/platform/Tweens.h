#pragma once
// Tweens over scaled game time. A tween reaches its target exactly when its duration ends
// (no snapping to whole units), then calls its completion callback. Tweens belong to their
// scene; one on an object removed from the scene stops without completing.

#include "platform/Math.h"

#include <functional>

class SceneObject;
class CanvasGroup;

// Default is ease-out quadratic: a glide that arrives gently.
enum class Ease { Default, Linear, InQuad, OutQuad, InOutQuad, InOutBack, OutBack, InOutSine };

class Tweens {
public:
  using Done = std::function<void()>;
  virtual ~Tweens() = default;
  // World position to target.
  virtual void move(SceneObject& object, Vec3 target, double duration, Ease ease = Ease::Default,
                    Done done = {}) = 0;
  virtual void moveLocal(SceneObject& object, Vec3 target, double duration,
                         Ease ease = Ease::Default, Done done = {}) = 0;
  // World rotation to target, the shortest way.
  virtual void rotate(SceneObject& object, Quat target, double duration, Ease ease = Ease::Default,
                      Done done = {}) = 0;
  // Local rotation to target, the shortest way.
  virtual void rotateLocal(SceneObject& object, Quat target, double duration,
                           Ease ease = Ease::Default, Done done = {}) = 0;
  virtual void fade(CanvasGroup& group, float alpha, double duration, Ease ease = Ease::Default,
                    Done done = {}) = 0;
  // Stops every tween of the object (and of its canvas group) without completing them.
  virtual void cancel(SceneObject& object) = 0;
};

// The eased fraction for a linear fraction t in 0..1 (in-out back overshoots in between).
double eased(Ease ease, double t);
