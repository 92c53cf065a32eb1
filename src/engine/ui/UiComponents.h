#pragma once
// The user interface's own components (engine-only; game code sees the widgets of
// platform/Widgets.h):
//
//   TextField          {"maxLength": 16, "text": "Text", "placeholder": "Placeholder"}
//     a field the player types in: a press gives it the keyboard; what is typed goes into the
//     Text of its child `text` (the game reads that Text), at most maxLength characters; the
//     child `placeholder` shows while it is empty. Return, Escape or a press elsewhere ends.
//   SteeringWheel      {"lock": 270, "returnSpeed": 540}
//     the on-screen wheel: turned by dragging it round its centre, up to `lock` degrees either
//     way, it steers the driven vehicle; let go, it returns at `returnSpeed` degrees a second.
//   ControlLayoutGroup {"layout": "touchButtons" | "steeringWheel"}
//     shown only while the vehicle package's on-screen control layout is that one.
//   BackButton         (no properties)
//     the button the back key (Escape, a pad's start) presses: the pause button in a level, a
//     panel's close or back button. Of those on screen and interactable, the last drawn.
//   DrivingHud         (no properties)
//     the driving HUD's widgets: neither drawn nor pressed while a CutsceneCamera sees.
//   CutsceneCamera     (no properties)
//     on a Camera's object: while that camera is the one that sees (the active one of highest
//     depth), the film shows without the driving HUD.

#include "platform/Component.h"
#include "platform/VehicleKit.h"

#include <string>

namespace engine {

class ComponentTypes;

class TextField final : public Component {
public:
  int maxLength = 16;
  std::string text = "Text";
  std::string placeholder = "Placeholder";
};

class SteeringWheel final : public Component {
public:
  float lock = 270.0f;
  float returnSpeed = 540.0f;
};

class ControlLayoutGroup final : public Component {
public:
  ControlLayout layout = ControlLayout::TouchButtons;
};

class BackButton final : public Component {};

class DrivingHud final : public Component {};

class CutsceneCamera final : public Component {};

void addUiComponents(ComponentTypes& types);

} // namespace engine
