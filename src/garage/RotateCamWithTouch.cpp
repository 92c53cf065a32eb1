#include "garage/RotateCamWithTouch.h"

#include "garage/garage.h"
#include "garage/vehicleProperties.h"
#include "platform/Input.h"
#include "platform/Tweens.h"

#include <algorithm>

namespace {
constexpr float kFadeSeconds = 0.5f;
// The fraction of the way back to the rest pose covered per second of frame time.
constexpr float kReturnRate = 5.0f;
const Vec3 kUp{0.0f, 1.0f, 0.0f};
} // namespace

// On a 1280 by 720 screen the area starts at x 213 and y about 130.9 and ends near x 1066.3. Its
// height is the whole screen's, so the top edge lies above the screen and cuts nothing off.
ScreenRect dragStartArea(glm::ivec2 screen) {
  return {static_cast<float>(screen.x / 6), static_cast<float>(screen.y) / 5.5f,
          static_cast<float>(screen.x) / 1.5f, static_cast<float>(screen.y)};
}

Quat nlerp(Quat a, Quat b, float t) {
  // A quaternion and its negative are the same rotation; flipping b picks the shorter arc.
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                             a.z + (b.z - a.z) * t));
}

Pose orbitAbout(Pose pose, Vec3 centre, float degreesClockwise) {
  // Positive angles about +y turn counter-clockwise seen from above in this right-handed world.
  const Quat turn = glm::angleAxis(glm::radians(-degreesClockwise), kUp);
  // Offset and rotation get the same turn, so the camera keeps its distance and its view of the
  // centre.
  return {centre + turn * (pose.position - centre), glm::normalize(turn * pose.rotation)};
}

void RotateCamWithTouch::wake() {
  followScreen();
}

void RotateCamWithTouch::followScreen() {
  const glm::ivec2 screen = device().screenSize();
  if (screen == laidOutFor_) return;
  // A resized window (or full screen and back) moves the edges: a drag in progress keeps the
  // whole screen, a drag still to come starts in the new screen's middle.
  const bool dragging = clickArea.x == fullScreenRect.x && clickArea.y == fullScreenRect.y &&
                        clickArea.width == fullScreenRect.width &&
                        clickArea.height == fullScreenRect.height;
  laidOutFor_ = screen;
  fullScreenRect = {0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)};
  click = dragStartArea(screen);
  clickArea = dragging ? fullScreenRect : click;
}

void RotateCamWithTouch::onEnable() {
  laidOutFor_ = {};
  followScreen();
  clickArea = click;
  SceneObject& viewingPoint =
      *propertiesOf(*managerarage->vehicles[garage::vehicleNo]).carFocusCamPosition;
  pos = viewingPoint.position();
  rot = viewingPoint.rotation();
}

void RotateCamWithTouch::tick() {
  followScreen();
  if (input().pointerHeld()) {
    if (!clickArea.contains(input().pointerPosition())) {
      // Held off the window (or, before a drag, outside its start area): nothing to follow,
      // so the camera stays where it is; the controls stay as they are.
      AngleH = 0;
      shouldRotate = false;
      return;
    }
    // Once begun, the drag goes on wherever the pointer moves.
    clickArea = fullScreenRect;
    shouldRotate = true;
    AngleH = input().axis("Mouse X");
    if (!dofade) {
      tweens().fade(*canvas, 0.0f, kFadeSeconds, Ease::InOutQuad);
      dofade = true;
    }
    return;
  }
  shouldRotate = false;
  if (dofade) {
    tweens().fade(*canvas, 1.0f, kFadeSeconds, Ease::InOutQuad);
    dofade = false;
  }
  SceneObject& camera = object();
  const float f = std::clamp(deltaTime() * kReturnRate, 0.0f, 1.0f);
  camera.setPosition(camera.position() + (pos - camera.position()) * f);
  camera.setRotation(nlerp(camera.rotation(), rot, f));
  clickArea = click;
}

void RotateCamWithTouch::lateTick() {
  if (!shouldRotate) return;
  SceneObject& camera = object();
  const Pose turned = orbitAbout({camera.position(), camera.rotation()}, Target->position(),
                                 AngleH * deltaTime() * TranslateSpeed);
  camera.setPosition(turned.position);
  camera.setRotation(turned.rotation);
}

void RotateCamWithTouch::describe(Fields& f) {
  f("TranslateSpeed", TranslateSpeed)("AngleH", AngleH)("Target", Target)("canvas", canvas)(
      "managerarage", managerarage)("shouldRotate", shouldRotate)("dofade", dofade);
}
