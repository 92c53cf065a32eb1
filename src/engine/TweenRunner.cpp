/*
 * Moves, turns and fades scene objects over game time. The starting calls record the present value
 * and the target in a Tween, which add() stamps with the clock and appends to tweens_. update()
 * then applies each unfinished tween's eased fraction, runs the completion callbacks of those that
 * are due, and erases finished ones at the end. In between, finished is the only mark of removal,
 * so cancel() can be called even from a callback.
 */
#include "engine/TweenRunner.h"

#include "engine/FailureReporter.h"
#include "engine/FrameClock.h"

#include "platform/SceneObject.h"
#include "platform/Widgets.h"

#include <algorithm>

namespace engine {

namespace {
// Keeps rounding from costing a frame: 0.3 - 0.1 comes out just below 0.2 in doubles, yet a tween
// of 0.2 must be due then.
constexpr double kTimeSlack = 1e-9;
}

TweenRunner::TweenRunner(const FrameClock& clock, FailureReporter& failures)
    : clock_(clock), failures_(failures) {
  tweens_.reserve(32);
}

void TweenRunner::add(Tween tween) {
  tween.start = clock_.time();
  tweens_.push_back(std::move(tween));
}

TweenRunner::Tween TweenRunner::make(Kind kind, SceneObject& object, double duration, Ease ease,
                                     Done done) {
  Tween t{};
  t.kind = kind;
  t.object = &object;
  t.duration = duration;
  t.ease = ease;
  t.done = std::move(done);
  return t;
}

void TweenRunner::move(SceneObject& object, Vec3 target, double duration, Ease ease, Done done) {
  Tween t = make(Kind::Position, object, duration, ease, std::move(done));
  // The start is read now and not at the first update, so an earlier tween of the same property is
  // not cancelled. While both run, the one added later is applied last and wins.
  t.fromPosition = object.position();
  t.toPosition = target;
  add(std::move(t));
}

void TweenRunner::moveLocal(SceneObject& object, Vec3 target, double duration, Ease ease,
                            Done done) {
  Tween t = make(Kind::LocalPosition, object, duration, ease, std::move(done));
  t.fromPosition = object.localPosition();
  t.toPosition = target;
  add(std::move(t));
}

void TweenRunner::rotate(SceneObject& object, Quat target, double duration, Ease ease, Done done) {
  Tween t = make(Kind::Rotation, object, duration, ease, std::move(done));
  t.fromRotation = object.rotation();
  t.toRotation = target;
  add(std::move(t));
}

void TweenRunner::rotateLocal(SceneObject& object, Quat target, double duration, Ease ease,
                              Done done) {
  Tween t = make(Kind::LocalRotation, object, duration, ease, std::move(done));
  t.fromRotation = object.localRotation();
  t.toRotation = target;
  add(std::move(t));
}

void TweenRunner::fade(CanvasGroup& group, float alpha, double duration, Ease ease, Done done) {
  // Filed under the group's object, so cancel() and the removal check in update() cover fades too.
  Tween t = make(Kind::Alpha, group.object(), duration, ease, std::move(done));
  t.group = &group;
  t.fromAlpha = group.alpha();
  t.toAlpha = alpha;
  add(std::move(t));
}

// Stops every kind of tween on the object where it stands, without its callback. Entries are only
// marked because erasing would shift the indexes of an update() in progress; running() counts them
// until the next one.
void TweenRunner::cancel(SceneObject& object) {
  for (Tween& t : tweens_)
    if (t.object == &object) t.finished = true;
}

void TweenRunner::apply(const Tween& t, double fraction) const {
  // The last frame sets the target itself, so rounding never leaves it short.
  const bool atEnd = fraction >= 1.0;
  // The result is not clamped, so an easing that leaves 0 to 1 carries the value past its ends.
  const float f = static_cast<float>(eased(t.ease, fraction));
  switch (t.kind) {
  case Kind::Position:
    t.object->setPosition(atEnd ? t.toPosition : glm::mix(t.fromPosition, t.toPosition, f));
    break;
  case Kind::LocalPosition:
    t.object->setLocalPosition(atEnd ? t.toPosition : glm::mix(t.fromPosition, t.toPosition, f));
    break;
  case Kind::Rotation:
    t.object->setRotation(atEnd ? t.toRotation : glm::slerp(t.fromRotation, t.toRotation, f));
    break;
  case Kind::LocalRotation:
    t.object->setLocalRotation(atEnd ? t.toRotation : glm::slerp(t.fromRotation, t.toRotation, f));
    break;
  case Kind::Alpha:
    t.group->setAlpha(atEnd ? t.toAlpha : t.fromAlpha + (t.toAlpha - t.fromAlpha) * f);
    break;
  }
}

void TweenRunner::update() {
  const double now = clock_.time();
  // Completion callbacks may start tweens; those wait for the next frame.
  const std::size_t count = tweens_.size();
  bool anyFinished = false;
  // Indexes and not references or iterators: a callback may add a tween, and the vector may then
  // reallocate.
  for (std::size_t i = 0; i < count; ++i) {
    if (tweens_[i].finished || tweens_[i].object->removed()) {
      tweens_[i].finished = true;
      anyFinished = true;
      continue;
    }
    const double elapsed = now - tweens_[i].start;
    // A duration of zero is due at once and skips the division below. A tween started at 2.0 for
    // 0.5 has fraction 0.8 at 2.4 and is due at 2.5.
    const bool due = elapsed + kTimeSlack >= tweens_[i].duration;
    const double fraction = due ? 1.0 : std::clamp(elapsed / tweens_[i].duration, 0.0, 1.0);
    apply(tweens_[i], fraction);
    if (!due) continue;
    tweens_[i].finished = true;
    anyFinished = true;
    if (tweens_[i].done) {
      // Moved out of the vector first, so the callable is not relocated while it runs if it starts
      // another tween.
      Done done = std::move(tweens_[i].done);
      failures_.guard(nullptr, "tween completion", done);
    }
  }
  if (anyFinished) std::erase_if(tweens_, [](const Tween& t) { return t.finished; });
}

} // namespace engine
