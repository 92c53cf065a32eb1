#pragma once
// The traffic-rule mode's controller (scene "Traffic rule"): the level start, the gear
// buttons, pause, restart, home, next and completion, the in-level controls, and the rule
// verdicts, checklist and fail sequence that the checkpoint zones call.

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Minimap.h"
#include "platform/VehicleKit.h"
#include "platform/Widgets.h"

class Trafficrulemode : public Behaviour {
public:
  Ref<DrivingCamera> drivingCam;
  List<Ref<SceneObject>> panel;
  List<Ref<SceneObject>> levels;
  List<Ref<SceneObject>> player;
  List<Ref<SceneObject>> inst;
  List<Ref<SceneObject>> imagewarning;
  Ref<SceneObject> leftturn;
  Ref<SceneObject> smokepar;
  Ref<SceneObject> grenimage;
  Ref<SceneObject> mianui;
  Ref<SceneObject> redimage;
  Ref<SceneObject> redmasg;
  Ref<SceneObject> victory;
  Ref<SceneObject> turnright;
  Ref<SceneObject> FOLLOWRULEGREEN;
  Ref<SceneObject> LOSEIMAGE;
  Ref<SceneObject> zebramasge;
  Ref<SceneObject> TESTDRIVE;
  Ref<SceneObject> testdri2;
  Ref<SceneObject> l_4stop;
  Ref<SceneObject> l_4gren;
  Ref<SceneObject> rightoff;
  Ref<SceneObject> DOWNBTN;
  Ref<SceneObject> UPDASHBTN;
  Ref<SceneObject> GRENSIG;
  Ref<SceneObject> REDSIG;
  Ref<SceneObject> hornbtn;
  Ref<SceneObject> WARNINGIMAGEBOTHH;
  Ref<SceneObject> fuelimage;
  Ref<SceneObject> fuelpp;
  Ref<SceneObject> TRAIN;
  Ref<SceneObject> leftTick;
  Ref<SceneObject> leftCross;
  Ref<SceneObject> rightCross;
  Ref<SceneObject> rightTick;
  Ref<SceneObject> trafficCross;
  Ref<SceneObject> trafficTick;
  Ref<SceneObject> zebraTick;
  Ref<SceneObject> zebraCross;
  Ref<SceneObject> WINERIMGE;
  Ref<SceneObject> FAILIMGE;
  Ref<SceneObject> path;
  Ref<SceneObject> startpos;
  float totalTime = 0;
  List<float> levelTime;
  Ref<Minimap> map;
  Ref<Text> timer;
  Ref<GearControl> scroller;
  Ref<Sprite> reverseSprite;
  Ref<Sprite> driveSprite;
  Ref<Sprite> reverseSpriteActive;
  Ref<Sprite> driveSpieActive;
  Ref<Image> reverseBtn;
  Ref<Image> driveBtn;
  Ref<Animator> dashboard;
  bool TURNLEFT = false;
  bool TRUNRIGHY = false;
  bool TAFICLIGHT = false;
  bool ZEBRACROS = false;
  bool arrowcontrol = true;
  Ref<Text> completePanelTotalCoins;

  // The level frame.
  void start() override;
  void tick() override;
  void UpdateLevelTimer(float totalSeconds);
  void Pause();
  void resume();
  void DAP();
  void restart();
  void home();
  void next();
  void complete();
  TimedRoutine completeF();

  // In-level controls and HUD.
  void controlchange();
  void dashboardup();
  void dashboarddown();
  void Down();
  void Up();
  void startbtn();
  void ok();
  void refuel();
  TimedRoutine refulimage();

  // Verdicts, the zebra crossing, the animal hold and the fail sequence.
  void curectturn();
  TimedRoutine GREEENFOOLLOW();
  void wrongturn();
  TimedRoutine reeeed();
  void FAIL();
  TimedRoutine FIAL();
  void zebracrossing();
  TimedRoutine l_4();
  void aniamlcross();
  TimedRoutine aniamlllalvl();

  // The vehicle the player drives: player at the stored "currentVehicle", read anew each time.
  SceneObject& PlayerVehicle();

  void describe(Fields& f) override;

private:
  // Verdicts given so far: a routine's later step shows its message only while its verdict
  // is still the newest.
  int verdicts_ = 0;
};
