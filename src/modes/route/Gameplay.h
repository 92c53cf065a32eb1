#pragma once
// The route mode's controller (scene "Gameplay"): builds the level, runs the countdown and
// the fuel gauge, serves pause, restart, home, next and completion, the in-level controls,
// the passenger stops' door routine, and the five route levels' cut-scenes.

#include "level/passengerpath.h"
#include "level/textCoins.h"

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Minimap.h"
#include "platform/VehicleKit.h"
#include "platform/Widgets.h"

class Gameplay : public Behaviour {
public:
  Ref<DrivingCamera> drivingCam;
  List<Ref<SceneObject>> panel;
  List<Ref<SceneObject>> levels;
  List<Ref<SceneObject>> masgepasnger;
  List<Ref<SceneObject>> drivermasg;
  List<Ref<SceneObject>> player;
  List<Ref<SceneObject>> dialog;
  List<Ref<SceneObject>> ins;
  List<Ref<SceneObject>> cutscnmasg;
  Ref<SceneObject> startpos;
  Ref<SceneObject> path;
  Ref<SceneObject> mainui;
  Ref<SceneObject> smokepar;
  Ref<SceneObject> halfscrnimage;
  Ref<SceneObject> dashboardimage;
  Ref<SceneObject> Driverbtn;
  Ref<SceneObject> pmasg;
  Ref<SceneObject> fuelpp;
  Ref<SceneObject> fuelimage;
  Ref<SceneObject> btnfuel;
  Ref<SceneObject> maasgF;
  Ref<SceneObject> victory;
  Ref<SceneObject> grenimage;
  Ref<SceneObject> overspeedmasg;
  Ref<SceneObject> fadeimage;
  Ref<SceneObject> cam1;
  Ref<SceneObject> drivingCamObject;
  Ref<SceneObject> doublescrn;
  Ref<SceneObject> startbtn;
  Ref<SceneObject> CAM2;
  Ref<SceneObject> CALINGSCN;
  Ref<SceneObject> LANDINGSCN;
  Ref<SceneObject> AIRPORTPASNGRSS;
  Ref<SceneObject> CAM3;
  Ref<SceneObject> fullunfade;
  Ref<SceneObject> cam31stlvl;
  Ref<SceneObject> L5masgcutscn;
  Ref<SceneObject> skipbtnlvl;
  Ref<SceneObject> fuelempt;
  Ref<SceneObject> L4reverse;
  Ref<SceneObject> hornbtn;
  Ref<Sprite> reverseSprite;
  Ref<Sprite> driveSprite;
  Ref<Sprite> reverseSpriteActive;
  Ref<Sprite> driveSpieActive;
  Ref<Image> reverseBtn;
  Ref<Image> driveBtn;
  Ref<Image> healthBarImage;
  Ref<GearControl> scroller;
  Ref<Text> timer;
  Ref<textCoins> picktext;
  List<float> levelTime;
  float totalTime = 0;
  bool arrowcontrol = true;
  Ref<Minimap> map;
  Ref<passengerpath> waypointpath;
  Ref<Animator> dashboard;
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
  void speed();
  void startenigine();
  void ok();
  TimedRoutine imageee();
  void addd();
  void masgeoff();
  void pmasgoff();
  void fuelbtn();
  void refuel();
  TimedRoutine refulimage();
  void reversssimage();
  TimedRoutine reeeee();
  void immmm();
  TimedRoutine waroff();

  // Passenger stops, run on behalf of the vehicle's handler that starts them.
  TimedRoutine doorAnim(Ref<SceneObject> other, Ref<SceneObject> passenger);
  TimedRoutine DropCom();

  // The route levels' hooks and cut-scenes.
  void L1();
  void L2();
  void L3();
  void Lvl4();
  void L5();
  TimedRoutine skipp1();
  TimedRoutine AIRPORTPASNGR();
  TimedRoutine LVL3();
  TimedRoutine Levelfour();
  TimedRoutine CAM5ANIMA();
  void skip();
  TimedRoutine skkipp();
  TimedRoutine dmsge();

  // The vehicle the player drives: element vehicleNo of player.
  SceneObject& PlayerVehicle() { return *player[vehicleNo]; }

  void describe(Fields& f) override;
};
