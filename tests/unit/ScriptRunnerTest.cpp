// The scenario script runner: what a malformed script says (status 2), what a failed expect
// says (status 1), the prelude rule, waits that must be whole frames, and targets.

#include "app/Options.h"
#include "app/Script.h"
#include "platform/Physics.h"
#include "platform/Widgets.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Runs short scenario scripts against a small built scene and checks the status returned, the
// lines printed and the state left behind. Each test hands script text to the fixture's run, which
// gives an app::ScriptRunner its hooks; the begin hook starts the runtime, so a script refused
// earlier leaves the scene unstarted. The behaviour below stands in that scene for scripts to read
// and call, and button bindings change its counters, so a line's effect shows as a number. Output
// piles up between runs in one test unless cleared. The last test parses command lines and needs
// no scene.
class Counter : public Behaviour {
public:
  static inline int runs = 0;
  int presses = 0;
  float seen = 0;
  int lane = 0;
  Ref<SceneObject> panel;
  List<Ref<SceneObject>> stops;
  void press() { ++presses; }
  void take(float v) { seen = v; }
  void change(int v) { lane = v; }
  void start() override { ++runs; }
  // The strings here are the names scripts use, as in "expect field Counter.presses 1" or "call
  // Counter.take 2.5"; renaming one breaks the scripts below. take has a float parameter and
  // change an int, so the argument tests can reach the limits of both types.
  void describe(Fields& f) override {
    f("presses", presses)("seen", seen)("lane", lane)("panel", panel)("stops", stops);
    f.op("press", &Counter::press).op("take", &Counter::take).op("change", &Counter::change);
  }
};

// Holds what outlives a single run: the runtime, the driving inputs, the printed lines and whether
// the begin hook fired. Tests read these after the script has ended.
struct ScriptFixture : ::testing::Test {
  test::TestRuntime t;
  engine::DrivingInputs inputs;
  std::vector<std::string> out;
  bool begun = false;

  // Builds the scene and the runtime but does not begin it. Beginning is left to the hook in run,
  // so that prelude lines can act before the first scene.
  void SetUp() override {
    t.registry.add<Counter>("Counter");
    t.scenes.add("Traffic rule", [](engine::Scene& s) {
      auto& holder = s.create("Canvas");
      auto& menu = s.create("Main menu", &holder);
      auto& play = s.create("Play", &menu);
      play.add<Button>();
      // Created inactive, while its child Hidden is created active: the child is hidden through
      // its parent alone. Gone below is inactive itself, and the two cases give different
      // messages.
      auto& panel = s.create("Panel", &holder, false);
      auto& hidden = s.create("Hidden", &panel);
      hidden.add<Button>();
      auto& off = s.create("Off", &holder);
      off.add<Button>().setInteractable(false);
      auto& gone = s.create("Gone", &holder, false);
      gone.add<Button>();
      // StopA is created first but stands farther out, at z = 50 against StopB's 10, under the
      // same tag. The tag target test expects the one at 10, so swapping these positions would
      // change its answer.
      auto& stopA = s.create("StopA");
      stopA.setTag("pickpasnger");
      stopA.setLocalPosition({0, 0, 50});
      auto& stopB = s.create("StopB");
      stopB.setTag("pickpasnger");
      stopB.setLocalPosition({0, 0, 10});
      auto& bus = s.create("Bus");
      bus.setTag("Player");
      bus.add<RigidBody>();
      auto& c = s.create("Controller").addBehaviour<Counter>();
      c.panel.set(&panel);
      // The order of the two pushes below matters: list indices in scripts start at 0, so
      // Counter.stops[1] is StopB.
      c.stops.push_back(&stopA);
      c.stops.push_back(&stopB);
      // c is a reference, so capturing it by reference binds to the Counter itself and not to a
      // local that ends with this lambda.
      play.get<Button>()->onClick.push_back([&c] { c.press(); });
      // Press adds 1 and release adds 10, so lane tells which bindings ran: 1 after a hold, 11
      // after the release that follows.
      play.get<Button>()->onPress.push_back([&c] { c.change(c.lane + 1); });
      play.get<Button>()->onRelease.push_back([&c] { c.change(c.lane + 10); });
      // These three must refuse to be pressed. Both their click and press bindings count, so a
      // binding that ran by mistake would show as presses above 0.
      for (auto* b : {&hidden, &off, &gone}) {
        b->get<Button>()->onClick.push_back([&c] { c.press(); });
        b->get<Button>()->onPress.push_back([&c] { c.press(); });
      }
    });
    // Replaces the fixture's runtime with one built on the same scenes, preferences, registry and
    // backends, once Counter and the scene have been added to them.
    t.runtime =
        std::make_unique<engine::Runtime>(t.scenes, t.prefs, t.registry, t.backends.backends());
  }

  // The frame counts the frameDone hook saw, one a frame.
  std::vector<std::uint64_t> ended;

  // Returns the runner's status: 0 when the script passes, 1 when a line fails as it runs, 2 when
  // the script is malformed. The name given to the runner is the prefix of its messages, as in
  // "test.script:3: failed".
  int run(const std::string& text) {
    app::ScriptHooks hooks;
    hooks.frameDone = [this] { ended.push_back(t.runtime->clock().frameCount()); };
    // Starts the first scene and runs its frame at once. That is frame 0, so a script's own frames
    // count from 1.
    hooks.begin = [this] {
      begun = true;
      t.runtime->begin();
      t.runtime->runFrame(test::kDt);
      return true;
    };
    hooks.out = [this](const std::string& line) { out.push_back(line); };
    app::ScriptRunner runner(*t.runtime, inputs, test::kDt, hooks);
    std::istringstream script(text);
    return runner.run(script, "test.script");
  }
  // Joins the lines so a test can search for a message without knowing which line of output
  // carries it.
  std::string printed() const {
    std::string all;
    for (auto& l : out)
      all += l + "\n";
    return all;
  }
};

TEST_F(ScriptFixture, MalformedLinesStopTheScriptBeforeAnythingRuns) {
  struct Case {
    const char* script;
    const char* says;
  } cases[] = {
      {"wait 1\nfly away\n", "test.script:2: unknown command \"fly\""},
      {"wait 1\nexpect active\n", "takes 1 argument(s), not 0"},
      {"wait 0.01\n", "wait 0.01 is not a whole number"},
      {"wait x\n", "\"x\" is not a number"},
      {"key down jump\nwait 1\n", "no driving control named \"jump\""},
      {"expect scene Menu\nwait 1\n", "only set pref and key lines may come"},
      {"wait 1\nexpect interactable Canvas maybe\n", "\"maybe\" is not true or false"},
      // Numbers beyond what the run or the value can hold.
      {"wait 1e300\n", "wait 1e+300 is more than the 1000000 s one line may run"},
      {"frames 1e19\n", "frames 1e19 is more than the 1000000 s one line may run"},
      {"frames 60000001\n", "frames 60000001 is more than the 1000000 s one line may run"},
      {"wait 1\npointer down 1e300 5\n", "\"1e300\" is beyond the numbers a float holds"},
      {"wait 1\nexpect position StopA 0 1e39 0\n", "\"1e39\" is beyond the numbers a float holds"},
  };
  for (const auto& c : cases) {
    out.clear();
    begun = false;
    EXPECT_EQ(run(c.script), 2) << c.script;
    EXPECT_NE(printed().find(c.says), std::string::npos) << printed();
    EXPECT_FALSE(begun) << c.script;
  }
}

TEST_F(ScriptFixture, AFailedExpectSaysTheLineWhatWasExpectedAndWhatWasFound) {
  EXPECT_EQ(run("# a comment\nwait 1\nexpect active Canvas/Panel\nexpect scene Menu\n"), 1);
  EXPECT_NE(printed().find("test.script:3: failed: expect active Canvas/Panel"), std::string::npos)
      << printed();
  EXPECT_NE(printed().find("expected: Canvas/Panel active"), std::string::npos);
  EXPECT_NE(printed().find("found:    Canvas/Panel inactive"), std::string::npos);
}

// The two set pref lines and the key line come before the first frame, and their effects must
// last: the preferences are read back once the scene runs, and the throttle is still held after
// the script ends. Quotes keep a value with a space in one piece.
TEST_F(ScriptFixture, PreludeLinesRunBeforeTheFirstScene) {
  EXPECT_EQ(run("set pref coins 500\nset pref Playername \"Road Kings\"\nkey down throttle\n"
                "frames 1\nexpect pref coins 500\nexpect pref Playername \"Road Kings\"\n"),
            0)
      << printed();
  EXPECT_TRUE(inputs.held(engine::DrivingInput::Throttle));
  EXPECT_EQ(t.prefs.getString("Playername"), "Road Kings");
}

// 2.5 s at 60 frames a second is 150 frames. The frame run by the begin hook adds neither to the
// count nor to the time.
TEST_F(ScriptFixture, WaitsAdvanceWholeFramesFromTheFirstFrame) {
  EXPECT_EQ(run("wait 2.5\n"), 0);
  EXPECT_EQ(t.runtime->clock().frameCount(), 150u);
  EXPECT_DOUBLE_EQ(t.runtime->clock().time(), 2.5);
}

// 0.05 s is 3 frames, then 2 and 1 more, so the hook should have seen 1 to 6 with no gap or
// repeat. The expect line between them runs no frame.
TEST_F(ScriptFixture, EveryFrameAScriptRunsEndsAtTheFrameDoneHook) {
  // Frame 0 is the first scene's (begin ends it); every later one, by whatever line runs it.
  EXPECT_EQ(run("wait 0.05\nframes 2\nexpect scene \"Traffic rule\"\nframes 1\n"), 0) << printed();
  const std::uint64_t last = t.runtime->clock().frameCount();
  ASSERT_EQ(ended.size(), static_cast<std::size_t>(last));
  for (std::size_t i = 0; i < ended.size(); ++i)
    EXPECT_EQ(ended[i], i + 1);
}

// Covers the ways to name a target: a path with quoted parts, a field of a class, a list element,
// a tag, and alternatives split by a bar, where #nothing matches no object and StopA is taken
// instead. Counter@Controller names the object that carries the class.
TEST_F(ScriptFixture, TargetsByPathClassFieldTagAndAlternatives) {
  const int status = run("frames 1\n"
                         "press \"Canvas\"/\"Main menu\"/Play\n"
                         "expect field Counter.presses 1\n"
                         "call Counter.take 2.5\n"
                         "expect field Counter.seen 2.5\n"
                         "expect inactive Counter.panel\n"
                         "expect field Counter.stops[1] StopB\n"
                         "expect position #pickpasnger 0 0 10\n"
                         "expect position #nothing|StopA 0 0 50\n"
                         "expect field Counter@Controller.presses 1\n");
  EXPECT_EQ(status, 0) << printed();
}

// Both scripts are well formed, so a missing object or operation is a failure with status 1, not a
// malformed script with status 2.
TEST_F(ScriptFixture, AnUnknownTargetFailsWithWhatIsMissing) {
  EXPECT_EQ(run("frames 1\npress Canvas/Nope\n"), 1);
  EXPECT_NE(printed().find("no object at Canvas/Nope"), std::string::npos) << printed();
  out.clear();
  EXPECT_EQ(run("frames 1\ncall Counter.explode\n"), 1);
  EXPECT_NE(printed().find("has no operation explode"), std::string::npos) << printed();
}

TEST_F(ScriptFixture, PressAndHoldRefuseWhatAPlayerCouldNotPress) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"press Canvas/Panel/Hidden",
       "Canvas/Panel/Hidden cannot be pressed: it is hidden: Canvas/Panel is inactive"},
      {"press Canvas/Gone", "Canvas/Gone cannot be pressed: it is hidden (inactive)"},
      {"press Canvas/Off", "Canvas/Off cannot be pressed: it is not interactable"},
      {"hold Canvas/Panel/Hidden", "Canvas/Panel/Hidden cannot be pressed: it is hidden"},
      {"hold Canvas/Off", "Canvas/Off cannot be pressed: it is not interactable"},
      {"release Canvas/\"Main menu\"/Play", "Canvas/Main menu/Play is not held"},
      {"expect pressable Canvas/Off true",
       "found:    Canvas/Off not pressable: it is not interactable"},
      {"expect pressable Canvas/\"Main menu\"/Play false",
       "found:    Canvas/Main menu/Play pressable"},
  };
  for (const auto& c : cases) {
    out.clear();
    EXPECT_EQ(run(std::string("frames 1\n") + c.line + "\nexpect field Counter.presses 0\n"), 1)
        << c.line;
    EXPECT_NE(printed().find(std::string("test.script:2: failed: ") + c.line), std::string::npos)
        << printed();
    EXPECT_NE(printed().find(c.says), std::string::npos) << printed();
  }
  // Nothing ran: the line failed before any binding.
  EXPECT_EQ(t.runtime->scene()->find("Controller")->behaviour<Counter>()->presses, 0);
}

TEST_F(ScriptFixture, HoldAndReleaseRunThePressAndReleaseBindings) {
  EXPECT_EQ(run("frames 1\nhold Canvas/\"Main menu\"/Play\nexpect field Counter.lane 1\n"
                "release Canvas/\"Main menu\"/Play\nexpect field Counter.lane 11\n"
                "release Canvas/\"Main menu\"/Play\n"),
            1);
  EXPECT_NE(printed().find("test.script:6: failed: release"), std::string::npos) << printed();
}

// An argument that does not fit the operation's parameter makes the script malformed, status 2,
// unlike an unknown operation, which gives 1.
TEST_F(ScriptFixture, OperationArgumentsBeyondTheirTypeAreRefused) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"call Counter.take 1e300", "\"1e300\" is beyond the numbers a float holds"},
      {"call Counter.take -3.5e38", "\"-3.5e38\" is beyond the numbers a float holds"},
      {"call Counter.change 3e9", "change needs a whole number from -2147483648 to 2147483647"},
      {"call Counter.change 2.5", "change needs a whole number"},
  };
  for (const auto& c : cases) {
    out.clear();
    EXPECT_EQ(run(std::string("frames 1\n") + c.line + "\n"), 2) << c.line;
    EXPECT_NE(printed().find(c.says), std::string::npos) << printed();
  }
  out.clear();
  // Values just inside the limits must pass: 3.4e38 is slightly below the largest float, and
  // -2147483648 is the lowest 32-bit int, which must also read back exactly.
  EXPECT_EQ(run("frames 1\ncall Counter.take 3.4e38\ncall Counter.change -2147483648\n"
                "expect field Counter.lane -2147483648\n"),
            0)
      << printed();
}

// The three bytes are the UTF-8 byte order mark. Left in place they would join the first word,
// making "wait" an unknown command and hiding the # of a comment. A hex escape takes in every hex
// digit after it, so text placed straight after \xBF must not begin with a digit or a letter from
// a to f.
TEST_F(ScriptFixture, AByteOrderMarkStartsNoCommand) {
  EXPECT_EQ(run("\xEF\xBB\xBFwait 1\nexpect scene Traffic rule\n"), 0) << printed();
  out.clear();
  EXPECT_EQ(run("\xEF\xBB\xBF# a comment first\nwait 1\n"), 0) << printed();
}

TEST(Options, CommandLine) {
  // Takes the arguments by value, so putting the program's name in front, where argv[0] belongs,
  // leaves the caller's list alone.
  auto parse = [](std::vector<const char*> args, std::string& message) {
    args.insert(args.begin(), "roadline");
    return app::parseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()),
                             message);
  };
  std::string message;
  auto o = parse({"--headless", "--dt", "0.02", "--scene", "Traffic rule", "--level", "2", "--seed",
                  "9", "--data-dir", "/tmp/x", "--assets", "a"},
                 message);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_DOUBLE_EQ(o->dt, 0.02);
  EXPECT_EQ(o->scene, "Traffic rule");
  EXPECT_EQ(o->level, 2);
  EXPECT_EQ(o->seed, 9u);
  // Each entry is refused for its own reason: a step of zero or one far too small, a negative
  // level, a seed that is no number, an unknown option, an option without its value, and running
  // times above 1000000 s, the last by a single second.
  for (auto bad : std::vector<std::vector<const char*>>{{"--dt", "0"},
                                                        {"--dt", "1e-300"},
                                                        {"--level", "-1"},
                                                        {"--seed", "x"},
                                                        {"--bogus"},
                                                        {"--scene"},
                                                        {"--seconds", "1e18"},
                                                        {"--seconds", "1000001"}}) {
    EXPECT_FALSE(parse(bad, message)) << bad[0];
    EXPECT_FALSE(message.empty());
  }
}

} // namespace
