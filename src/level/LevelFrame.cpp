/*
 * Holds the level steps as free functions that keep no state of their own: they work on the
 * services and on fields the controller passes by reference. LevelSelection::levelNO ties them
 * together, as it picks the level's entries at the start, decides whether finishing unlocks
 * anything, and is raised before the scene is reloaded for the next level. Adverts, time scale and
 * master volume are set by several steps, so a change to one has to be matched in the steps that
 * undo it.
 */
#include "level/LevelFrame.h"

#include "platform/AdService.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "platform/SceneLoader.h"
#include "platform/Tweens.h"
#include "platform/VehicleKit.h"
#include "platform/Widgets.h"
#include "shell/LevelSelection.h"
#include "shell/PrefKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace levelframe {

int storedVehicle(const Services& services) {
  return services.prefs.getInt(prefkeys::currentVehicle);
}

// The level number indexes levels, levelTime and the children of startpos, so all three must keep
// the same order; v must be a valid index into player.
void startLevel(const Services& s, LevelParts p, int v) {
  const int level = LevelSelection::levelNO;
  s.ads.hideBottomLeftBanner();
  s.ads.showTopBanner();
  s.clock.setTimeScale(1);
  show(p.levels[level]);
  show(p.player[v]);
  SceneObject& start = p.startpos->child(level);
  p.player[v]->setPosition(start.position());
  p.player[v]->setRotation(start.rotation());
  // Child 0 of each level object has to be its path.
  p.path.set(&p.levels[level]->child(0));
  p.totalTime = p.levelTime[level];
  p.map->setTarget(*p.player[v]);
  // Nothing turns this off again: the screen stays awake in every later scene.
  s.device.setKeepAwake(true);
}

void forceVehicle(LevelParts p, int& vehicleNo, int forced) {
  // Hidden before vehicleNo changes, so the old vehicle is the one put away. When forced equals
  // vehicleNo, the later show brings it back.
  hide(p.player[vehicleNo]);
  vehicleNo = forced;
  show(p.player[forced]);
  p.map->setTarget(*p.player[forced]);
}

Countdown countdown(float totalSeconds) {
  // A level time of any size (scene data bounds it only to a float) counts at most this many
  // minutes, so the minutes always fit their integer.
  constexpr float kMostMinutes = 1e9f;
  // Positive infinity becomes the largest time. NaN fails the comparison and, like negative
  // infinity, becomes 0, so the integer conversions below never see a non-finite value.
  if (!std::isfinite(totalSeconds)) totalSeconds = totalSeconds > 0 ? kMostMinutes * 60.0f : 0.0f;
  totalSeconds = std::clamp(totalSeconds, -kMostMinutes * 60.0f, kMostMinutes * 60.0f);
  // Past the end the countdown reads as overtime: a minus sign before the time gone over, so
  // 10 s over reads -00:10 and 70 s over -01:10.
  const bool over = totalSeconds < 0.0f;
  // Working on the magnitude keeps floor from rounding overtime the wrong way: -70 s splits into 1
  // minute and 10 s, where floor(-70 / 60) would give -2.
  const float magnitude = std::fabs(totalSeconds);
  int minutes = static_cast<int>(std::floor(magnitude / 60.0f));
  const float rest = std::fmod(magnitude, 60.0f);
  // The default rounding mode rounds halves to the even neighbour: 0.5 s reads 00:00.
  int seconds = static_cast<int>(std::nearbyint(static_cast<double>(rest)));
  // Rounding can reach a full minute: 119.6 s gives 1 minute and 59.6 s, which rounds to 60 and is
  // carried to read 02:00.
  if (seconds == 60) {
    seconds = 0;
    minutes += 1;
  }
  // Less than half a second over still reads 00:00, never a minus zero.
  const bool overtime = over && (minutes != 0 || seconds != 0);
  char text[40];
  std::snprintf(text, sizeof text, "%s%02d:%02d", overtime ? "-" : "", minutes, seconds);
  return {minutes, seconds, overtime, text};
}

void showGear(const GearControl& scroller, GearButtons b) {
  // Any position other than Drive lights the reverse button.
  if (scroller.position == Gear::Drive) {
    b.driveBtn->setSprite(b.driveSpieActive);
    b.reverseBtn->setSprite(b.reverseSprite);
  } else {
    b.driveBtn->setSprite(b.driveSprite);
    b.reverseBtn->setSprite(b.reverseSpriteActive);
  }
}

void showCountdown(float totalSeconds, Ref<Text>& timer, List<Ref<SceneObject>>& panel) {
  const Countdown c = countdown(totalSeconds);
  timer->setText(c.text);
  // Both parts are zero from 0.5 s left to 0.5 s over, and each call in that window shows the
  // panel again.
  if (c.minutes == 0 && c.seconds == 0) show(panel[0]);
}

void pauseLevel(const Services& s, List<Ref<SceneObject>>& panel) {
  s.ads.hideTopBanner();
  s.ads.showInterstitial();
  s.ads.showBottomLeftBanner();
  show(panel[0]);
  // restartLevel and goHome set the volume back to 1; resumeAdverts does not, so its caller has
  // to.
  s.audio.setMasterVolume(0);
}

void resumeAdverts(const Services& s) {
  s.ads.showTopBanner();
  s.ads.hideBottomLeftBanner();
  s.clock.setTimeScale(1);
}

void restartLevel(const Services& s, bool hideBottomLeftBanner) {
  s.ads.showTopBanner();
  if (hideBottomLeftBanner) s.ads.hideBottomLeftBanner();
  s.scenes.reloadActive();
  s.audio.setMasterVolume(1);
}

void goHome(const Services& s) {
  s.ads.hideBottomLeftBanner();
  s.scenes.load("LOADING");
  s.audio.setMasterVolume(1);
}

void changeControls(const Services& s, bool& arrowcontrol, Ref<SceneObject>& hornbtn) {
  // The flag tells which layout is in use: true for the touch buttons, false for the steering
  // wheel.
  if (arrowcontrol) {
    s.vehicleKit.setControlLayout(ControlLayout::SteeringWheel);
    arrowcontrol = false;
    hide(hornbtn);
  } else {
    s.vehicleKit.setControlLayout(ControlLayout::TouchButtons);
    arrowcontrol = true;
    show(hornbtn);
  }
}

void moveDashboard(Animator& dashboard, bool up) {
  // Both flags are written on each call so that the two directions are never set together.
  dashboard.setBool(up ? "dashboardup" : "dashboarddown", true);
  dashboard.setBool(up ? "dashboarddown" : "dashboardup", false);
}

void holdBrake(SceneObject& vehicle, Ref<SceneObject>& smokepar, bool held) {
  bodyOf(vehicle).drag = held ? 0.01f : 1.0f;
  if (held)
    show(smokepar);
  else
    hide(smokepar);
}

void hidePanels(List<Ref<SceneObject>>& panel) {
  for (int i = 0; i < panel.count(); ++i)
    hide(panel[i]);
}

void payReward(PrefStore& prefs, Ref<Text>& completePanelTotalCoins) {
  prefs.setInt(prefkeys::coins, prefs.getInt(prefkeys::coins) + 3000);
  completePanelTotalCoins->setText("3000");
}

void unlockNext(PrefStore& prefs, std::string_view counterKey) {
  const int unlocked = prefs.getInt(counterKey, 0);
  // Levels count from 0. With the counter at 4, finishing level 4 raises it to 5, while replaying
  // level 2 leaves it at 4.
  if (unlocked == LevelSelection::levelNO) prefs.setInt(counterKey, unlocked + 1);
}

void goToNextLevel(const Services& s, int levelCount) {
  s.ads.hideBottomLeftBanner();
  s.ads.showTopBanner();
  // With 10 levels, level 9 leads to the garage and levelNO stays 9; level 8 moves on to 9.
  if (LevelSelection::levelNO >= levelCount - 1) {
    s.scenes.load("garage");
    return;
  }
  s.device.log("koko");
  // Must come before the reload, since startLevel reads levelNO to choose the level.
  LevelSelection::levelNO += 1;
  s.scenes.reloadActive();
}

RigidBody& bodyOf(SceneObject& vehicle) {
  if (auto* body = vehicle.get<RigidBody>()) return *body;
  throw MissingReference("rigid body of " + vehicle.path());
}

Vehicle& vehicleOf(SceneObject& vehicle) {
  if (auto* v = vehicle.get<Vehicle>()) return *v;
  throw MissingReference("vehicle of " + vehicle.path());
}

// Only the collider goes off; the zone object and its children stay active unless the caller hides
// them.
void disarm(SceneObject& zone) {
  BoxCollider* collider = zone.get<BoxCollider>();
  if (!collider) throw MissingReference("box collider of " + zone.path());
  collider->enabled = false;
}

void holdOrbit(DrivingCamera& camera, List<int>& horizontal, List<int>& vertical) {
  const int level = LevelSelection::levelNO;
  camera.orbitX = static_cast<float>(horizontal[level]);
  camera.orbitY = static_cast<float>(vertical[level]);
}

void showCollisionNote(Device& device, List<Ref<SceneObject>>& Notes) {
  device.vibrate();
  // Notes needs at least four entries, as the loop below runs through indices 0 to 3.
  const int shown = device.randomInt(0, 3);
  for (int i = 0; i <= 3; ++i)
    if (i != shown) hide(Notes[i]);
  show(Notes[shown]);
}

void hideNotes(List<Ref<SceneObject>>& Notes) {
  for (int i = 0; i <= 3; ++i)
    hide(Notes[i]);
}

void parkOn(Tweens& tweens, SceneObject& vehicle, const SceneObject& spot, double seconds) {
  tweens.move(vehicle, spot.position(), seconds);
  tweens.rotateLocal(vehicle, spot.localRotation(), seconds);
}

std::string numberText(double value) {
  char text[32];
  // Whole numbers avoid %g because it keeps six significant digits: 3000000 would read 3e+06. The
  // 1e15 limit keeps the digits well inside the buffer; 2.5 takes the other branch and reads 2.5.
  if (value == std::floor(value) && std::abs(value) < 1e15)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%g", value);
  return text;
}

} // namespace levelframe
