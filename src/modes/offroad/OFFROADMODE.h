#pragma once
// The offroad mode's controller (scene "offroadmode"): the level start with its forced
// vehicles, the gear buttons, pause, restart, home, next and completion, the in-level
// controls, the passenger stops' door routine, and the five levels' intros.

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Minimap.h"
#include "platform/VehicleKit.h"
#include "platform/Widgets.h"

class OFFROADMODE : public Behaviour {
public:
  Ref<DrivingCamera> drivingCam;
  List<Ref<SceneObject>> panel;
  List<Ref<SceneObject>> levels;
  List<Ref<SceneObject>> player;
  List<Ref<SceneObject>> inst;
  Ref<SceneObject> path;
  Ref<GearControl> scroller;
  Ref<Sprite> reverseSprite;
  Ref<Sprite> driveSprite;
  Ref<Sprite> reverseSpriteActive;
  Ref<Sprite> driveSpieActive;
  Ref<Image> reverseBtn;
  Ref<Image> driveBtn;
  float totalTime = 0;
  List<float> levelTime;
  Ref<SceneObject> startpos;
  Ref<Minimap> map;
  Ref<Text> timer;
  Ref<SceneObject> smokepar;
  Ref<SceneObject> mainui;
  Ref<SceneObject> halfscrnimage;
  Ref<SceneObject> victory;
  Ref<SceneObject> FADEFULL;
  Ref<SceneObject> RAYIMAGE;
  Ref<SceneObject> STARTBTN;
  Ref<SceneObject> hornbtn;
  Ref<Animator> dashboard;
  bool arrowcontrol = true;
  int vehicleNo = 0;
  Ref<Text> completePanelTotalCoins;

  // The level frame.
  void start() override;
  void tick() override;
  void UpdateLevelTimer(float totalSeconds);
  void pause();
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
  void strt();
  void ok();
  void immmm();
  TimedRoutine waroff();

  // Passenger stops, run on behalf of the vehicle's handler that starts them.
  TimedRoutine doorAnim(Ref<SceneObject> other, Ref<SceneObject> passenger);
  TimedRoutine DropCom();

  // The offroad levels' hooks, intros and route switch.
  void offroadl_1();
  void l_2();
  void l_3();
  void l_4();
  void l_5();
  TimedRoutine L_1();
  TimedRoutine offfroad2();
  TimedRoutine offfroad3();
  TimedRoutine offfroad4();
  TimedRoutine offfroad5();
  TimedRoutine onnpath();
  TimedRoutine SIMPLEPOSITION();

  SceneObject& PlayerVehicle() { return *player[vehicleNo]; }

  void describe(Fields& f) override;

private:
  void startIntro(int level, TimedRoutine (OFFROADMODE::*introRoutine)());
  TimedRoutine revealVehicle();
};
