#pragma once
// The showroom camera's orbit: while the pointer is held after a press in the middle of the
// screen the camera turns about the vehicle on show and the on-screen controls fade out; once
// released they fade back in and the camera eases back to the vehicle's viewing point. The
// showroom enables it when the camera has arrived at a vehicle and disables it while paging.

#include "garage/ScreenRect.h"

#include "platform/Behaviour.h"
#include "platform/Widgets.h"

class garage;

class RotateCamWithTouch : public Behaviour {
public:
  // Degrees per second for one unit of horizontal pointer movement per frame.
  float TranslateSpeed = 0;
  float AngleH = 0;
  Ref<SceneObject> Target;
  Vec3 pos{0.0f};
  Quat rot = identityRotation();
  // Where a press starts a drag; the whole screen while a drag lasts.
  ScreenRect clickArea;
  Ref<CanvasGroup> canvas;
  ScreenRect fullScreenRect;
  ScreenRect click;
  Ref<garage> managerarage;
  bool shouldRotate = false;
  bool dofade = false;

  void wake() override;
  void onEnable() override;
  void tick() override;
  void lateTick() override;
  void describe(Fields& f) override;

private:
  // The screen areas follow the screen's size, looked at every frame.
  void followScreen();
  glm::ivec2 laidOutFor_{0, 0};
};

// The start area of a drag on a screen of this size in pixels: from a sixth to five sixths of
// the width (the left edge in whole pixels) and from 1/5.5 of the height upwards.
ScreenRect dragStartArea(glm::ivec2 screen);

// Normalised linear interpolation from a to b by t in 0..1, the short way round.
Quat nlerp(Quat a, Quat b, float t);

// The pose of an object turned about the world's vertical axis through a point, by degrees
// clockwise seen from above.
struct Pose {
  Vec3 position;
  Quat rotation;
};
Pose orbitAbout(Pose pose, Vec3 centre, float degreesClockwise);
