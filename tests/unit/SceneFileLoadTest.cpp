// Scenes loaded from JSON files run: behaviours get their fields, buttons and sliders call
// operations by name behind the failure boundary, timed routines run, and every component
// type reads its properties.

#include "SceneFileTestSupport.h"

#include "engine/Shape.h"
#include "engine/scenes/ProceduralAssets.h"

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Minimap.h"
#include "platform/Physics.h"
#include "platform/SceneLoader.h"
#include "platform/SnapList.h"
#include "platform/Sound.h"
#include "platform/VehicleKit.h"
#include "platform/Widgets.h"

#include <gtest/gtest.h>

namespace {

// Behaviour that stands in for a game's own class. The scene file fills the fields that describe
// lists, and buttons and sliders reach its methods through the operation names registered there.
// The sample level test registers the class, begins the runtime, and then follows the effects of
// clicks, slider changes and elapsed time on this object. The two tests after it need no
// behaviour: they write a small scene to a temporary folder, load it, and compare the built
// objects with the JSON text.
class Controller : public Behaviour {
public:
  List<Ref<SceneObject>> panel;
  List<float> levelTime;
  Ref<Text> timer;
  Ref<SceneObject> intro;
  Ref<Sprite> driveSprite;
  Ref<Sound> beep;
  float totalTime = 0;
  float age = 0;
  int pauses = 0;

  // Needs the fields already filled: levelTime must hold at least two entries, because index 1 is
  // read. The result replaces whatever value the file may have given totalTime.
  void start() override {
    totalTime = levelTime[1];
    startRoutine(hideIntro());
  }
  // A coroutine: co_await suspends it for two seconds while frames go on, and the banner is hidden
  // when it resumes. It is started from start and is also registered as an operation.
  TimedRoutine hideIntro() {
    co_await seconds(2);
    hide(intro);
  }
  // The count goes up before the panel and the sound are touched, so it records the call even if
  // one of those references is empty.
  void pause() {
    ++pauses;
    show(panel[0]);
    beep->play();
  }
  // The cast drops the fraction rather than rounding, so 65.9 would show as 65.
  void UpdateLevelTimer(float s) { timer->setText(std::to_string(static_cast<int>(s))); }
  // The level gives two panels, so this stops at its first step.
  void complete() { show(panel[2]); }
  void home() { scenes().load("Menu"); }
  void setAge(float a) { age = a; }

  // These strings are the keys the scene data uses, so renaming one breaks files that mention it.
  // The counters age and pauses are not listed; they start at 0 and change only through the
  // operations.
  void describe(Fields& f) override {
    f("panel", panel)("levelTime", levelTime)("timer", timer)("intro", intro)(
        "driveSprite", driveSprite)("beep", beep)("totalTime", totalTime);
    // Operations may take no argument, take a float, or return a routine; all three kinds are
    // registered the same way.
    f.op("pause", &Controller::pause)
        .op("UpdateLevelTimer", &Controller::UpdateLevelTimer)
        .op("complete", &Controller::complete)
        .op("home", &Controller::home)
        .op("setAge", &Controller::setAge)
        .op("hideIntro", &Controller::hideIntro);
  }
};

TEST(SceneFileLoad, SampleLevelLoadsFromFilesAndRuns) {
  test::FileRuntime t;
  // Must come before begin, which builds the scene and has to find the class under this name.
  t.registry.add<Controller>("Controller");
  ASSERT_TRUE(t.begin(test::sceneFixture("sample"))) << testing::PrintToString(t.faults());
  EXPECT_EQ(t.runtime->activeName(), "Level");
  // This reference points into the Level scene, so it is used only up to the slider checks, before
  // the home button replaces that scene.
  auto& c = *t.find("Controller").behaviour<Controller>();

  ASSERT_EQ(c.panel.count(), 2);
  EXPECT_EQ(&*c.panel[0], &t.find("Canvas/Pause"));
  EXPECT_EQ(&*c.panel[1], &t.find("Canvas/Complete"));
  EXPECT_FLOAT_EQ(c.totalTime, 90.5f); // start ran in frame 0
  EXPECT_EQ(c.timer->text(), "--:--");
  // The field has the platform type; the cast reaches the engine asset behind it, whose source
  // shows what the file described. A null result ends the test before it is dereferenced.
  auto* drive = dynamic_cast<engine::SpriteAsset*>(c.driveSprite.get());
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(drive->name(), "drive_on");
  EXPECT_EQ(drive->source().kind, engine::ImageSource::Kind::Colour);
  EXPECT_NEAR(drive->source().colours[0].g, 0.8f, 1e-6);
  auto* beep = dynamic_cast<engine::SoundAsset*>(c.beep->clip);
  ASSERT_NE(beep, nullptr);
  EXPECT_FLOAT_EQ(beep->source().hz, 880.0f);
  EXPECT_FLOAT_EQ(c.beep->volume, 0.5f);
  auto* banner = dynamic_cast<engine::SpriteAsset*>(t.find("Canvas/Intro").get<Image>()->sprite());
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->source().kind, engine::ImageSource::Kind::Stripes);

  // The intro routine hides its banner 2 s after the start.
  t.wait(1.9);
  // Just short of the two-second delay; the next wait of 0.1 s completes it.
  EXPECT_TRUE(t.find("Canvas/Intro").activeSelf());
  t.wait(0.1);
  EXPECT_FALSE(t.find("Canvas/Intro").activeSelf());

  // Both bindings of the pause button run, the second with its argument.
  ASSERT_TRUE(t.find("Canvas/PauseButton").get<Button>()->click());
  EXPECT_EQ(c.pauses, 1);
  EXPECT_TRUE(t.find("Canvas/Pause").activeSelf());
  EXPECT_EQ(c.timer->text(), "65");
  EXPECT_TRUE(c.beep->playing());

  // A binding that stops on a missing panel is logged once; the next binding still runs.
  const Button& complete = *t.find("Canvas/CompleteButton").get<Button>();
  complete.click();
  complete.click();
  // One call came from the pause button and two from the clicks above, since each click goes on to
  // the binding after the failed one.
  EXPECT_EQ(c.pauses, 3);
  int completeFaults = 0;
  for (const std::string& fault : t.faults())
    if (fault.find("Controller.complete") != std::string::npos) {
      ++completeFaults;
      EXPECT_NE(fault.find("panel[2]"), std::string::npos) << fault;
    }
  EXPECT_EQ(completeFaults, 1);

  // Loading notified nobody; a change passes the slider's value to the operation.
  Slider& slider = *t.find("Canvas/AgeSlider").get<Slider>();
  EXPECT_FLOAT_EQ(slider.value(), 30.0f);
  EXPECT_FLOAT_EQ(slider.minValue, 18.0f);
  EXPECT_FLOAT_EQ(c.age, 0.0f);
  slider.setValue(42.0f);
  EXPECT_FLOAT_EQ(c.age, 42.0f);

  // The home button loads the menu at the end of the frame.
  t.find("Canvas/HomeButton").get<Button>()->click();
  t.frames(1);
  EXPECT_EQ(t.runtime->activeName(), "Menu");
  EXPECT_EQ(t.find("Menu").get<Image>()->sprite(), drive); // shared assets outlive the level
}

TEST(SceneFileLoad, EveryComponentTypeReadsItsProperties) {
  test::TempAssets assets;
  // The assets block defines gauge, horn and road, which the Image, Sound and Shape entries refer
  // to by name. All the components sit on one object, so each check below is a lookup by type on
  // it.
  assets.scene(R"({
    "assets": {"sprites": {"gauge": {"color": "#ff8800"}}, "sounds": {"horn": {"tone": {"hz": 300, "seconds": 1}}},
               "materials": {"road": {"color": "#333333"}}},
    "objects": [{"name": "All", "components": [
      {"type": "BoxCollider", "size": [4, 2, 6], "center": [0, 1, 0], "trigger": true, "enabled": false},
      {"type": "RigidBody", "mass": 4000, "drag": 10, "kinematic": true},
      {"type": "Image", "sprite": "gauge", "fillAmount": 0.25},
      {"type": "Text", "text": "00:00"},
      {"type": "Button", "interactable": false},
      {"type": "Slider", "min": 1, "max": 5, "value": 9},
      {"type": "CanvasGroup", "alpha": 0.5},
      {"type": "Animator", "parameters": {"dashboardup": true, "dashboarddown": false}},
      {"type": "Sound", "clip": "horn", "loop": true, "volume": 0.75, "playOnStart": true},
      {"type": "Camera", "fieldOfView": 45, "depth": 2},
      {"type": "DrivingCamera", "mode": "firstPerson", "orbitX": 10, "orbitY": 20, "distance": 9, "height": 4},
      {"type": "GearControl", "position": "reverse"},
      {"type": "Minimap"},
      {"type": "SnapList", "panelCount": 6},
      {"type": "Vehicle", "maxEngineVolume": 0.8, "idleEngineVolume": 0.2},
      {"type": "Shape", "kind": "cylinder", "size": [1, 2, 1], "material": "road", "color": "#ff000080"}
    ]}]})");
  // Declared after the folder, so it is destroyed first and the files outlast the runtime that
  // loaded them.
  test::FileRuntime t;
  ASSERT_TRUE(t.begin(assets.dir())) << testing::PrintToString(t.faults());
  SceneObject& o = t.find("All");

  EXPECT_EQ(o.get<BoxCollider>()->size, Vec3(4, 2, 6));
  EXPECT_EQ(o.get<BoxCollider>()->center, Vec3(0, 1, 0));
  EXPECT_TRUE(o.get<BoxCollider>()->trigger);
  EXPECT_FALSE(o.get<BoxCollider>()->enabled);
  EXPECT_FLOAT_EQ(o.get<RigidBody>()->mass, 4000);
  EXPECT_FLOAT_EQ(o.get<RigidBody>()->drag, 10);
  EXPECT_TRUE(o.get<RigidBody>()->kinematic);
  EXPECT_EQ(o.get<Image>()->sprite()->name(), "gauge");
  EXPECT_FLOAT_EQ(o.get<Image>()->fillAmount(), 0.25f);
  EXPECT_EQ(o.get<Text>()->text(), "00:00");
  EXPECT_FALSE(o.get<Button>()->interactable());
  // The file asks for 9 with a range of 1 to 5, so 5 is kept.
  EXPECT_FLOAT_EQ(o.get<Slider>()->value(), 5.0f); // clamped by the bounds read before it
  EXPECT_FLOAT_EQ(o.get<CanvasGroup>()->alpha(), 0.5f);
  EXPECT_TRUE(o.get<Animator>()->getBool("dashboardup"));
  // A parameter set to false still counts as an entry.
  EXPECT_EQ(o.get<Animator>()->parameters().size(), 2u);
  EXPECT_EQ(o.get<Sound>()->clip->name(), "horn");
  EXPECT_TRUE(o.get<Sound>()->loop);
  EXPECT_FLOAT_EQ(o.get<Sound>()->volume, 0.75f);
  // Holds because playOnStart is set and begin has already run one frame.
  EXPECT_TRUE(o.get<Sound>()->playing());
  EXPECT_FLOAT_EQ(o.get<Camera>()->fieldOfView, 45);
  EXPECT_EQ(o.get<Camera>()->depth, 2);
  EXPECT_EQ(o.get<DrivingCamera>()->mode, CameraMode::FirstPerson);
  EXPECT_FLOAT_EQ(o.get<DrivingCamera>()->orbitY, 20);
  EXPECT_FLOAT_EQ(o.get<DrivingCamera>()->height, 4);
  EXPECT_EQ(o.get<GearControl>()->position, Gear::Reverse);
  EXPECT_NE(o.get<Minimap>(), nullptr);
  EXPECT_EQ(o.get<SnapList>()->panelCount, 6);
  EXPECT_FLOAT_EQ(o.get<Vehicle>()->maxEngineVolume, 0.8f);
  EXPECT_FLOAT_EQ(o.get<Vehicle>()->idleEngineVolume, 0.2f);
  auto* shape = o.get<engine::Shape>();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->kind, engine::ShapeKind::Cylinder);
  EXPECT_EQ(shape->size, Vec3(1, 2, 1));
  ASSERT_NE(shape->material, nullptr);
  EXPECT_EQ(shape->material->name(), "road");
  // The last two hex digits of #ff000080 are the alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(shape->colour.a, 128.0f / 255.0f, 1e-6);
}

TEST(SceneFileLoad, ObjectsKeepTheirTransformTagActivityAndOrder) {
  test::TempAssets assets;
  assets.scene(R"({"objects": [
    {"name": "Start points", "children": [
      {"name": "0", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]}},
      {"name": "1", "tag": "refuel", "active": false},
      {"name": "2", "components": [{"type": "Text", "text": "a"}, {"type": "Text", "text": "b"}]}
    ]}]})");
  test::FileRuntime t;
  ASSERT_TRUE(t.begin(assets.dir()));
  SceneObject& points = t.find("Start points");
  // Stops the test here if a child is missing, since the lines below index children 0 to 2.
  ASSERT_EQ(points.childCount(), 3);
  SceneObject& first = points.child(0);
  EXPECT_EQ(first.name(), "0");
  // The file gives this child no tag, so it gets the default.
  EXPECT_EQ(first.tag(), "Untagged");
  EXPECT_EQ(first.localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(first.localScale(), Vec3(2, 2, 2));
  // Rotation is given in degrees: 90 about the y axis turns forward (0, 0, 1) to (1, 0, 0), with a
  // small tolerance for rounding.
  const Vec3 forward = first.localRotation() * Vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, 1.0f, 1e-5);
  EXPECT_TRUE(first.activeInHierarchy());
  EXPECT_EQ(points.child(1).tag(), "refuel");
  EXPECT_FALSE(points.child(1).activeInHierarchy());
  // On a plain object every entry adds a component, also a second of one type.
  ASSERT_EQ(points.child(2).components().size(), 2u);
  // The cast is unchecked and relies on the second entry in the file being a Text.
  EXPECT_EQ(static_cast<Text&>(*points.child(2).components()[1]).text(), "b");
}

} // namespace
