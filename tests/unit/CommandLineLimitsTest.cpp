// The roadline command line as a player or a test runs it: numbers beyond what a run can
// hold are refused with a message, a level the mode does not have is refused before the
// scene starts, script output keeps every byte, and a long script run keeps its memory flat.

#include "app/CommandLine.h"
#include "app/Script.h"
#include "support/CommandLineRun.h"
#include "support/TestRuntime.h"

#include "engine/DataDirectory.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using test::Outcome;
using test::roadline;

fs::path projectRoot() {
  return test::sourceTree();
}

fs::path levels() {
  return projectRoot() / "tests" / "fixtures" / "levels";
}

// A script file in a fresh directory that lives as long as the object.
struct ScriptFile {
  engine::TemporaryDataDirectory dir;
  fs::path path = dir.path() / "test.script";
  explicit ScriptFile(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST(CommandLineLimits, HugeNumbersAreRefusedWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string script; // when given, run with --script
    int code;
    std::string says; // in the output or the errors
  };
  const std::vector<Case> cases{
      {{"--headless", "--seconds", "1e18"}, "", 2, "--seconds needs a number of seconds from 0"},
      {{"--headless", "--dt", "1e-300", "--seconds", "10"}, "", 2, "--dt needs a number"},
      {{"--assets", levels().string(), "--level", "0"},
       "wait 1\ndrive-to Levels/L0/Path/Stage1/PickUp 1e300\n",
       2,
       "a drive-to time limit is a number of seconds above 0 and at most 1000000, not 1e+300"},
      {{"--assets", levels().string(), "--level", "0"},
       "wait 1\nwait-until Levels/L0 inactive 1e300\n",
       2,
       "a wait-until time limit is a number of seconds above 0 and at most 1000000"},
      {{"--assets", levels().string(), "--level", "0"},
       "wait 1\ncall Gameplay.UpdateLevelTimer 1e300\n",
       2,
       "\"1e300\" is beyond the numbers a float holds"},
      // Rounded into a long, 1e300 wrapped below zero and any count of pixels passed.
      {{},
       "frames 1\n"
       "expect drawn Canvas/Profile 1e300\n",
       2,
       "a pixel count needs a whole number"},
      {{},
       "frames 1\n"
       "expect drawn Canvas/Profile 9.3e18\n",
       2,
       "a pixel count needs a whole number"},
      {{},
       "frames 1\n"
       "expect colour Canvas/Profile #ffffff 1e19\n",
       2,
       "a pixel count needs a whole number"},
      {{},
       "frames 1\n"
       "expect drawn Canvas/Profile 0\n",
       2,
       "a pixel count of 1 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.args.empty() ? "" : c.args.back()) + " " + c.script);
    std::vector<std::string> args = c.args;
    std::optional<ScriptFile> script;
    if (!c.script.empty()) {
      script.emplace(c.script);
      args.insert(args.end(), {"--headless", "--script", script->path.string()});
    }
    const Outcome run = roadline(args);
    EXPECT_EQ(run.code, c.code) << run.out << run.err;
    EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
  }
}

TEST(CommandLineLimits, AScriptThatCannotBeReadFailsWithAMessage) {
  engine::TemporaryDataDirectory dir;
  for (const fs::path& script : {dir.path(), dir.path() / "missing.script"}) {
    SCOPED_TRACE(script.string());
    const Outcome run = roadline({"--headless", "--script", script.string()});
    EXPECT_EQ(run.code, 2) << run.out << run.err;
    EXPECT_NE(run.err.find("cannot read script " + script.string()), std::string::npos) << run.err;
  }
}

TEST(CommandLineLimits, ALevelTheModeDoesNotHaveIsRefused) {
  for (const char* scene : {"Gameplay", "offroadmode", "Traffic rule"}) {
    SCOPED_TRACE(scene);
    const Outcome run = roadline({"--assets", levels().string(), "--headless", "--seconds", "1",
                                  "--scene", scene, "--level", "99"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(std::string("--level 99: scene \"") + scene + "\" has levels 0 to "),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("fault:"), std::string::npos) << run.out;
  }
  const Outcome ok = roadline({"--assets", levels().string(), "--headless", "--seconds", "1",
                               "--scene", "Gameplay", "--level", "4"});
  EXPECT_EQ(ok.code, 0) << ok.err;
}

TEST(CommandLineLimits, ScriptOutputKeepsEveryByte) {
  // A stored name with a NUL and an escape sequence inside, printed whole by dump prefs, the
  // control characters escaped as --dump-prefs escapes them.
  const std::string name("Acme\0Bus\x1b[2J", 12);
  ScriptFile script("set pref Playername " + name + "\nwait 1\ndump prefs\n");
  const Outcome run = roadline({"--assets", levels().string(), "--level", "0", "--headless",
                                "--script", script.path.string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Playername = Acme\\x00Bus\\x1B[2J\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
}

// Logs two lines every frame, one of them changing, as the route level's tick does.
class Chatty : public Behaviour {
public:
  int frame = 0;
  void tick() override {
    ++frame;
    log("orbit " + std::to_string(frame % 360));
    log("0");
  }
};

TEST(CommandLineLimits, AnHourOfScriptKeepsItsHistoryBounded) {
  test::TestRuntime t;
  t.registry.add<Chatty>("Chatty");
  t.scenes.add("Talk", [](engine::Scene& s) { s.create("Talker").addBehaviour<Chatty>(); });
  t.runtime =
      std::make_unique<engine::Runtime>(t.scenes, t.prefs, t.registry, t.backends.backends());
  engine::DrivingInputs inputs;
  app::ScriptHooks hooks;
  hooks.begin = [&t] {
    t.runtime->begin();
    t.runtime->runFrame(test::kDt);
    return true;
  };
  std::vector<std::string> out;
  hooks.out = [&out](const std::string& line) { out.push_back(line); };
  app::ScriptRunner runner(*t.runtime, inputs, test::kDt, hooks);
  // An hour of game time, then lines of its last seconds and a line repeated since the start.
  std::istringstream script("wait 3600\nexpect log orbit 359\nexpect log log: 0\n"
                            "wait 1\nexpect log log: 0\n");
  EXPECT_EQ(runner.run(script, "hour.script"), 0) << testing::PrintToString(out);
  EXPECT_LE(t.runtime->events().events().size(), app::ScriptRunner::kHistoryLimit);
}

} // namespace
