#pragma once
// The level frame the three mode controllers share: the level start, the countdown text,
// the gear buttons, the panels, the reward and the unlock rule. Each controller calls these
// steps from its own operations, which keep their names and their differences.

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Minimap.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "platform/Tweens.h"
#include "platform/VehicleKit.h"
#include "platform/Widgets.h"

#include <string>
#include <string_view>

namespace levelframe {

// What the level start works on; the controller's own fields.
struct LevelParts {
  List<Ref<SceneObject>>& levels;
  List<Ref<SceneObject>>& player;
  Ref<SceneObject>& startpos;
  Ref<SceneObject>& path;
  float& totalTime;
  List<float>& levelTime;
  Ref<Minimap>& map;
};

// The stored "currentVehicle" (0 when missing).
int storedVehicle(const Services& services);

// The level start shared by every mode, after reading the stored vehicle v: adverts, time
// scale, the level object, the vehicle placed on the level's start point, path, the level
// time, the minimap target, and the screen kept awake.
void startLevel(const Services& services, LevelParts parts, int v);

// Route and offroad levels that drive a fixed vehicle: the stored one is put away (it keeps
// its placing) and the forced one is shown where the scene has it. vehicleNo becomes forced.
void forceVehicle(LevelParts parts, int& vehicleNo, int forced);

// The countdown's "mm:ss" for a number of seconds: minutes rounded down, seconds rounded to
// the nearest whole number with halves to the even one, 60 seconds carried into a minute.
// Overtime (below zero) reads "-mm:ss" for the time gone over; minutes and seconds are that
// time's.
struct Countdown {
  int minutes;
  int seconds;
  bool overtime;
  std::string text;
};
Countdown countdown(float totalSeconds);

// The drive and reverse buttons show which way the gear control points.
struct GearButtons {
  Ref<Sprite>& reverseSprite;
  Ref<Sprite>& driveSprite;
  Ref<Sprite>& reverseSpriteActive;
  Ref<Sprite>& driveSpieActive;
  Ref<Image>& reverseBtn;
  Ref<Image>& driveBtn;
};
void showGear(const GearControl& scroller, GearButtons buttons);

// UpdateLevelTimer: writes the countdown; at 00:00 shows the pause panel, and nothing more.
void showCountdown(float totalSeconds, Ref<Text>& timer, List<Ref<SceneObject>>& panel);

// pause: adverts, the pause panel, and silence. Game time runs on under the panel.
void pauseLevel(const Services& services, List<Ref<SceneObject>>& panel);
// resume's adverts and time scale (the controller then hides its panels and unmutes).
void resumeAdverts(const Services& services);
// restart: reload this level and unmute; the route and traffic-rule modes also hide the
// bottom-left banner.
void restartLevel(const Services& services, bool hideBottomLeftBanner);
// home: back to the menus through the loading screen.
void goHome(const Services& services);

// controlchange: the first press after a level starts picks the steering wheel, the next
// the touch buttons; the horn button shows only with the touch buttons.
void changeControls(const Services& services, bool& arrowcontrol, Ref<SceneObject>& hornbtn);
// dashboardup / dashboarddown on the dashboard's animator.
void moveDashboard(Animator& dashboard, bool up);
// Down and Up: the on-screen brake lets the vehicle roll (drag 0.01) and smoke; letting go
// brings ordinary drag back.
void holdBrake(SceneObject& vehicle, Ref<SceneObject>& smokepar, bool held);

// Deactivates every panel, first to last.
void hidePanels(List<Ref<SceneObject>>& panel);

// Pays the level's reward and shows it on the complete panel (the reward, not the total).
void payReward(PrefStore& prefs, Ref<Text>& completePanelTotalCoins);

// Finishing the highest unlocked level of a mode unlocks the next one.
void unlockNext(PrefStore& prefs, std::string_view counterKey);

// next: the garage after the mode's last level, otherwise the same scene one level on.
void goToNextLevel(const Services& services, int levelCount);

// The rigid body, vehicle and handler parts of a vehicle object; missing ones are missing
// references like any other.
RigidBody& bodyOf(SceneObject& vehicle);
Vehicle& vehicleOf(SceneObject& vehicle);

// Disables a zone's box collider, so the zone fires no more.
void disarm(SceneObject& zone);

// The camera holds the level's entries of the two angle lists during a stop.
void holdOrbit(DrivingCamera& camera, List<int>& horizontal, List<int>& vertical);

// A collision shows one of the four notes at random. They share one place in the HUD, so the
// new note takes the place of any still shown (hidden first), never drawn over it.
void showCollisionNote(Device& device, List<Ref<SceneObject>>& Notes);
// noteOff: hides all four notes.
void hideNotes(List<Ref<SceneObject>>& Notes);

// The park tween: the vehicle glides onto a zone's spot, position and local rotation together.
void parkOn(Tweens& tweens, SceneObject& vehicle, const SceneObject& spot, double seconds);

// A number as the game writes it in texts and the log (no trailing zeros).
std::string numberText(double value);

} // namespace levelframe
