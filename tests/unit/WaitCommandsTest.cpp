// wait-until: runs frames until an object shows (or goes), and fails after its time limit.

#include "app/WaitCommands.h"
#include "app/Script.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Shows its object's first child 3 s after the start.
class LateLamp : public Behaviour {
public:
  void start() override {
    callAfter(3, [this] { show(object().child(0)); });
  }
};

// One runtime serves every run() in a test, so its clock, its scene and the printed text carry
// over from one script to the next.
struct WaitUntil : ::testing::Test {
  test::TestRuntime t;
  engine::DrivingInputs inputs;
  std::string printed;

  void SetUp() override {
    t.registry.add<LateLamp>("LateLamp");
    t.scenes.add("S", [](engine::Scene& s) {
      auto& light = s.create("Light");
      light.addBehaviour<LateLamp>();
      // Lamp starts inactive and is the first child of Light, which is what child(0) in LateLamp
      // relies on.
      s.create("Lamp", &light, false);
    });
    t.runtime =
        std::make_unique<engine::Runtime>(t.scenes, t.prefs, t.registry, t.backends.backends());
  }

  // Gives back the runner's code, which the tests expect to be 0 when the script passes, 1 when a
  // wait runs out and 2 when a command is rejected.
  int run(const std::string& text) {
    app::ScriptHooks hooks;
    hooks.begin = [this] {
      t.runtime->begin();
      t.runtime->runFrame(test::kDt);
      return true;
    };
    hooks.out = [this](const std::string& line) { printed += line + "\n"; };
    app::ScriptRunner runner(*t.runtime, inputs, test::kDt, hooks);
    app::addWaitCommands(runner);
    std::istringstream script(text);
    return runner.run(script, "test.script");
  }
};

TEST_F(WaitUntil, RunsFramesUntilTheObjectShowsAndNoFurther) {
  EXPECT_EQ(run("frames 1\nwait-until Light/Lamp active\nexpect active Light/Lamp\n"
                "wait-until Light/Lamp active\n"),
            0)
      << printed;
  // Shown by the frame at 3 s; the second wait ran no frame.
  EXPECT_NEAR(t.runtime->clock().time(), 3.0, 1.5 * test::kDt);
}

TEST_F(WaitUntil, FailsAfterItsLimitAndRejectsOtherStates) {
  // The limit of 2 s ends before the lamp shows at 3 s, so the wait must fail with the clock near
  // 2 s.
  EXPECT_EQ(run("frames 1\nwait-until Light/Lamp active 2\n"), 1);
  EXPECT_NE(printed.find("Light/Lamp active within 2 s"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Light/Lamp still inactive"), std::string::npos) << printed;
  EXPECT_NEAR(t.runtime->clock().time(), 2.0, 1.5 * test::kDt);
  // The out hook only appends, so without clearing, the next search could match text from the
  // earlier script.
  printed.clear();
  EXPECT_EQ(run("wait 1\nwait-until Light/Lamp lit\n"), 2);
  EXPECT_NE(printed.find("active or inactive"), std::string::npos) << printed;
  printed.clear();
  // A limit of 0 is rejected like a wrong state, not treated as a wait that fails at once.
  EXPECT_EQ(run("wait 1\nwait-until Light/Lamp active 0\n"), 2);
}

} // namespace
