#include "level/passengerpath.h"

#include "platform/Animator.h"

#include <algorithm>

namespace {

// A figure with an Animator walks while it moves and stands idle once it does not: its clips
// are scene data (the walk keyed to the walking speed).
void show(SceneObject& figure, bool walking) {
  if (auto* animator = figure.get<Animator>()) {
    animator->setBool("walk", walking);
    animator->setBool("idle", !walking);
    if (walking) animator->setBool("wave", false);
  }
}

} // namespace

void passengerpath::tick() {
  if (count >= Way.count() || !Way.has(count)) {
    hide(object());
    return;
  }
  SceneObject& point = *Way[count];
  const float step = deltaTime() * walingSpeed;
  const Vec3 here = object().position();
  const Vec3 there = point.position();
  const float remaining = distance(here, there);
  object().setPosition(remaining <= step ? there : here + (there - here) * (step / remaining));
  show(object(), step > 0.0f && remaining > 0.0f);

  const float blend = std::clamp(deltaTime() * rotationSpeed, 0.0f, 1.0f);
  Quat from = object().rotation();
  Quat to = point.rotation();
  if (glm::dot(from, to) < 0.0f) to = -to; // blend the short way round
  object().setRotation(glm::normalize(from * (1.0f - blend) + to * blend));

  if (distance(object().position(), there) <= Distance) {
    if (count < Way.count() - 1) {
      ++count;
      return;
    }
    hide(start_point);
    hide(object());
  }
}

void passengerpath::describe(Fields& f) {
  f("walingSpeed", walingSpeed)("rotationSpeed", rotationSpeed)("Distance", Distance)("Way", Way)(
      "count", count)("start_point", start_point);
}
