// Keys and pads to the named driving inputs, and the player's settings file that remaps them.
// Window events are made up here as SDL would deliver them; no pad needs to be plugged in.

#include "engine/DataDirectory.h"
#include "engine/RegularFile.h"
#include "engine/input/PlayerInput.h"
#include "engine/input/PlayerSettings.h"
#include "platform/Camera.h"
#include "platform/VehicleKit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::Action;
using engine::DrivingInput;

// Only the type, the scancode and the repeat flag are filled in; the rest stays zero, the keycode
// keysym.sym included. Keys therefore have to be bound by their place on the keyboard: a binding
// that went by keycode would not see these events.
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The pad's id defaults to 7, as in padAxis, so buttons and axes made with the defaults belong to
// one pad. The unplugging test names the same 7 in its removal event and relies on the match.
SDL_Event padButton(Uint32 type, SDL_GameControllerButton button, SDL_JoystickID pad = 7) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// The value is a share of full travel, from -1 to 1, scaled to SDL's 16-bit range and cut towards
// zero: 0.5 gives 16383 and -1 gives -32767. Beyond 1 either way the result would no longer fit a
// Sint16.
SDL_Event padAxis(SDL_GameControllerAxis axis, float value, SDL_JoystickID pad = 7) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value * 32767);
  return e;
}

// The inputs are declared before the player because members are built in that order and the player
// is given them to write to. Tests send events to the player and read the outcome from the inputs.
// Each test gets a new pair, so nothing held carries over.
struct Keys : ::testing::Test {
  engine::DrivingInputs inputs;
  engine::PlayerInput player{inputs, engine::InputBindings::defaults()};
  // This also checks that the player claims the event as its own. An event it should turn down has
  // to go to player.handle directly.
  void send(const SDL_Event& e) { EXPECT_TRUE(player.handle(e)); }
  bool held(DrivingInput i) const { return inputs.held(i); }
};

TEST(InputNames, KeysAndPadControlsAreNamedAsSdlNamesThem) {
  EXPECT_EQ(engine::keyNamed("Up"), SDL_SCANCODE_UP);
  // SDL's own name for this key is "W"; the lower-case spelling has to find it too.
  EXPECT_EQ(engine::keyNamed("w"), SDL_SCANCODE_W);
  EXPECT_EQ(engine::keyNamed("Left Shift"), SDL_SCANCODE_LSHIFT);
  EXPECT_FALSE(engine::keyNamed("Hyper Drive"));
  // A stick's axis moves both ways, so its name needs a sign to pick a half ("leftx-"), and
  // "leftx" alone is refused. Triggers and buttons go one way only, and a sign on them is refused.
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"a", true},        {"leftshoulder", true}, {"lefttrigger", true},   {"leftx-", true},
      {"righty+", true},  {"leftx", false},       {"lefttrigger+", false}, {"a+", false},
      {"joystick", false}};
  // A name that is accepted must come back unchanged, so "righty+" keeps its sign on the way
  // through the control and back.
  for (const Case& c : cases) {
    const auto control = engine::padControlNamed(c.name);
    EXPECT_EQ(control.has_value(), c.valid) << c.name;
    if (control) {
      EXPECT_EQ(engine::padControlName(*control), c.name);
    }
  }
  // Goes through the actions by number, from 0 up to kActionCount. Two actions sharing a name
  // would fail here, since the name can lead back to only one of them.
  for (int a = 0; a < engine::kActionCount; ++a)
    EXPECT_EQ(engine::actionNamed(engine::actionName(Action{a})), Action{a});
}

TEST_F(Keys, ArrowsAndWasdDriveAndTheThrottleStaysOnWhileAnyKeyHoldsIt) {
  send(key(SDL_KEYDOWN, SDL_SCANCODE_W));
  send(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
  EXPECT_TRUE(held(DrivingInput::Throttle));
  // W goes up while the up arrow is still down. A plain flag cleared by whichever key goes up
  // first would drop the throttle here.
  send(key(SDL_KEYUP, SDL_SCANCODE_W));
  EXPECT_TRUE(held(DrivingInput::Throttle));
  send(key(SDL_KEYUP, SDL_SCANCODE_UP));
  EXPECT_FALSE(held(DrivingInput::Throttle));

  struct Case {
    SDL_Scancode key;
    DrivingInput input;
  } cases[] = {
      {SDL_SCANCODE_A, DrivingInput::Left},           {SDL_SCANCODE_RIGHT, DrivingInput::Right},
      {SDL_SCANCODE_S, DrivingInput::Brake},          {SDL_SCANCODE_SPACE, DrivingInput::Brake},
      {SDL_SCANCODE_H, DrivingInput::Horn},           {SDL_SCANCODE_Q, DrivingInput::IndicatorLeft},
      {SDL_SCANCODE_E, DrivingInput::IndicatorRight}, {SDL_SCANCODE_X, DrivingInput::Hazard},
      {SDL_SCANCODE_R, DrivingInput::Gear},           {SDL_SCANCODE_C, DrivingInput::Camera}};
  // Each key goes up before the next goes down. S and Space both work the brake, so Space's row
  // proves its own binding only because S has let go by then.
  for (const Case& c : cases) {
    send(key(SDL_KEYDOWN, c.key));
    EXPECT_TRUE(held(c.input)) << SDL_GetScancodeName(c.key);
    send(key(SDL_KEYUP, c.key));
    EXPECT_FALSE(held(c.input)) << SDL_GetScancodeName(c.key);
  }
}

TEST_F(Keys, AHeldKeyStepsOnceAndEscapeCountsAsBack) {
  // Taken for its effect, not its result: whatever was counted before is cleared, so the 1
  // expected below is this key's press alone.
  inputs.takePresses(DrivingInput::Gear);
  send(key(SDL_KEYDOWN, SDL_SCANCODE_R));
  // SDL marks the repeats of a held key with the repeat flag and sends no key up between them. The
  // player still claims these events, but they must not count as presses.
  for (int i = 0; i < 5; ++i)
    send(key(SDL_KEYDOWN, SDL_SCANCODE_R, true)); // the key repeating
  send(key(SDL_KEYUP, SDL_SCANCODE_R));
  EXPECT_EQ(inputs.takePresses(DrivingInput::Gear), 1);

  send(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  send(key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
  send(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  // Counted as the key goes down: the second Escape has not been let go yet and is in the count.
  // Taking the count also empties it, so asking again gives 0.
  EXPECT_EQ(player.takeBackPresses(), 2);
  EXPECT_EQ(player.takeBackPresses(), 0);
  SDL_Event other{};
  other.type = SDL_MOUSEMOTION;
  EXPECT_FALSE(player.handle(other));
}

TEST_F(Keys, PadTriggersDriveTheStickSteersAndButtonsWorkTheRest) {
  // The trigger works as a switch here. Half pressed it holds the throttle, at 0.3 it still does
  // and at 0.2 it has let go, so the point of release lies between those two.
  send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.5f));
  EXPECT_TRUE(held(DrivingInput::Throttle));
  send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f)); // eased off, but not below a quarter
  EXPECT_TRUE(held(DrivingInput::Throttle));
  send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.2f));
  EXPECT_FALSE(held(DrivingInput::Throttle));

  // SDL's x axis is negative to the left while steering is positive to the left, so the sign turns
  // round on the way.
  send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f));
  EXPECT_FLOAT_EQ(inputs.steering(), 1.0f); // pushed left: full left
  send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f));
  EXPECT_FLOAT_EQ(inputs.steering(), 0.0f); // the slack round the centre
  // Travel outside the slack is stretched over the whole range. If that is a straight line, the
  // slack ends at 0.15: (0.575 - 0.15) / 0.85 = 0.5. Steering so grows from zero at the slack's
  // edge and does not jump.
  send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.575f));
  EXPECT_NEAR(inputs.steering(), -0.5f, 0.01f);

  // The button is never let go in this test, so the horn is still held when the pad is removed
  // below.
  send(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
  EXPECT_TRUE(held(DrivingInput::Horn));
  send(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
  EXPECT_EQ(player.takeBackPresses(), 1);

  // Unplugged: what it held goes with it.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  // No button-up or centring event comes before this one. The horn and the stick, last at 0.575,
  // have to be cleared by the removal itself.
  send(removed);
  EXPECT_FALSE(held(DrivingInput::Horn));
  EXPECT_FLOAT_EQ(inputs.steering(), 0.0f);
}

TEST_F(Keys, OnScreenControlsShareTheInputsAndLosingFocusLetsGoOfEverything) {
  inputs.hold(1, DrivingInput::Throttle); // a finger on the pedal
  send(key(SDL_KEYDOWN, SDL_SCANCODE_W));
  // The finger's source lets go, but W holds the throttle as a source of its own, so the input
  // stays on.
  inputs.letGo(1);
  EXPECT_TRUE(held(DrivingInput::Throttle));
  inputs.hold(2, DrivingInput::Brake);
  inputs.setSteering(3, -0.4f); // the on-screen wheel
  // Steering from different sources adds up: the stick gives about 0.5 to the left, the on-screen
  // wheel 0.4 to the right, which leaves 0.1.
  send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.575f));
  EXPECT_NEAR(inputs.steering(), 0.1f, 0.01f);
  // This has to clear more than the player's own keys and pad: the brake held by source 2 and the
  // wheel of source 3 were put straight into the inputs.
  player.releaseAll();
  EXPECT_FALSE(held(DrivingInput::Throttle));
  EXPECT_FALSE(held(DrivingInput::Brake));
  EXPECT_FLOAT_EQ(inputs.steering(), 0.0f);
  // The key let go after the focus came back is no harm.
  send(key(SDL_KEYUP, SDL_SCANCODE_W));
  EXPECT_FALSE(held(DrivingInput::Throttle));
}

TEST(Settings, TheFileRemapsKeysAndPadAndSetsScaleAndPointerSpeed) {
  std::vector<std::string> warnings;
  const auto s = engine::parsePlayerSettings(R"({
    // comments are allowed
    "uiScale": 1.5, "renderScale": 0.5, "pointerSpeed": 0.25, "rumble": false,
    "keys": {"throttle": ["I"], "horn": [], "back": ["Backspace", "Escape"]},
    "pad": {"gear": ["y", "dpdown"], "brake": ["lefty+"]},
    "padSteering": "none", "traffic": "light", "quality": "high"})",
                                             "settings.json", warnings);
  EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
  EXPECT_FLOAT_EQ(s.uiScale, 1.5f);
  EXPECT_EQ(s.renderScale, 0.5f);
  EXPECT_FLOAT_EQ(s.pointerSpeed, 0.25f);
  EXPECT_FALSE(s.rumble);
  EXPECT_EQ(s.traffic, "light");
  EXPECT_EQ(s.quality, engine::GraphicsQuality::High);
  const auto& b = s.bindings;
  EXPECT_EQ(b.keys(engine::actionOf(DrivingInput::Throttle)),
            std::vector<SDL_Scancode>{SDL_SCANCODE_I});
  // An empty list takes every key off the action, unlike leaving the action out, which keeps the
  // defaults.
  EXPECT_TRUE(b.keys(engine::actionOf(DrivingInput::Horn)).empty());
  EXPECT_EQ(b.keys(engine::kBack).size(), 2u);
  // What the file leaves out keeps its defaults.
  EXPECT_EQ(b.keys(engine::actionOf(DrivingInput::Left)),
            (std::vector<SDL_Scancode>{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}));
  EXPECT_EQ(b.pad(engine::actionOf(DrivingInput::Gear)).size(), 2u);
  EXPECT_FALSE(b.steeringAxis);

  // The parsed bindings are now put to use, to show that the player acts on them and not merely
  // that they were stored.
  engine::DrivingInputs inputs;
  engine::PlayerInput player(inputs, b);
  player.handle(key(SDL_KEYDOWN, SDL_SCANCODE_I));
  EXPECT_TRUE(inputs.held(DrivingInput::Throttle));
  player.handle(key(SDL_KEYDOWN, SDL_SCANCODE_W)); // no longer bound
  player.handle(key(SDL_KEYUP, SDL_SCANCODE_I));
  EXPECT_FALSE(inputs.held(DrivingInput::Throttle));
  player.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.9f));
  EXPECT_TRUE(inputs.held(DrivingInput::Brake));
  EXPECT_FLOAT_EQ(inputs.steering(), 0.0f);
}

TEST(Settings, WhatIsWrongIsReportedWithItsPlaceAndKeepsItsDefault) {
  // Each text holds one mistake, and its warning names the file and the path to the value; places
  // in a list count from 0, so "Hyper" is keys.horn[1]. The NULs are written as JSON escapes, so
  // the C string is not cut short and only the decoded name contains one.
  struct Case {
    const char* text;
    const char* warning;
  } cases[] = {
      {R"({"uiScale": 9})", "settings.json: uiScale: expected a number from 0.50 to 2.00"},
      {R"({"renderScale": 1.5})",
       "settings.json: renderScale: expected a number from 0.25 to 1.00"},
      {R"({"keys": {"fly": ["F"]}})", "settings.json: keys.fly: no action \"fly\""},
      {R"({"keys": {"horn": ["H", "Hyper"]}})",
       "settings.json: keys.horn[1]: no key named \"Hyper\""},
      {R"({"pad": {"horn": "b"}})", "settings.json: pad.horn: expected a list of pad control"},
      {R"({"padSteering": "triggerleft"})",
       "settings.json: padSteering: expected \"leftx\", \"rightx\" or \"none\""},
      {R"({"volume": 1})", "settings.json: volume: no setting \"volume\""},
      {R"({"traffic": "heavy"})",
       "settings.json: traffic: expected \"off\", \"light\" or \"normal\""},
      {R"({"traffic": 2})", "settings.json: traffic: expected \"off\", \"light\" or \"normal\""},
      {R"({"quality": "ultra"})",
       "settings.json: quality: expected \"low\", \"default\" or \"high\"; the default quality "
       "is used"},
      {R"({"quality": 2})", "settings.json: quality: expected \"low\", \"default\" or \"high\""},
      {R"({"quality": "Low"})", "settings.json: quality: expected"},
      {R"([1, 2])", "settings.json: expected an object of settings"},
      {R"({"uiScale": )", "settings.json: line 1"},
      // SDL reads a name up to its first NUL.
      {R"({"keys": {"horn": ["W\u0000"]}})", "settings.json: keys.horn[0]: no key named"},
      {R"({"pad": {"horn": ["a\u0000"]}})", "settings.json: pad.horn[0]: no pad control named"},
      {R"({"padSteering": "leftx\u0000"})", "settings.json: padSteering: expected"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> warnings;
    const auto s = engine::parsePlayerSettings(c.text, "settings.json", warnings);
    // Stops this test at a wrong count, since the next line reads the first warning.
    ASSERT_EQ(warnings.size(), 1u) << c.text << testing::PrintToString(warnings);
    // Finding the text at position 0 means the warning starts with it, so a row may give just the
    // beginning of a long message.
    EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
    EXPECT_FLOAT_EQ(s.uiScale, 1.0f);
    EXPECT_FALSE(s.renderScale); // chosen by the screen
    EXPECT_EQ(s.traffic, "normal");
    EXPECT_EQ(s.quality, engine::GraphicsQuality::Default);
    // A list with one bad name is given up as a whole: for "W" with a NUL after it the horn goes
    // back to H, neither bound to W nor left without a key.
    EXPECT_EQ(s.bindings.keys(engine::actionOf(DrivingInput::Horn)),
              std::vector<SDL_Scancode>{SDL_SCANCODE_H});
  }
  std::vector<std::string> warnings;
  engine::readPlayerSettings("/nonexistent/settings.json", warnings);
  EXPECT_TRUE(warnings.empty()); // no file: the defaults, quietly
}

// What is at the settings file's name may be anything: a FIFO blocked the start, a link to
// /dev/zero read until memory ran out, a huge file took gigabytes and seconds.
TEST(Settings, OnlyARegularFileOfAtMostTheScenesCapIsRead) {
  engine::TemporaryDataDirectory temp;
  const auto fifo = temp.path() / "fifo.json", zero = temp.path() / "zero.json",
             huge = temp.path() / "huge.json";
  // Nothing ever writes to this FIFO, so an ordinary open for reading would wait for ever and hang
  // the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  {
    // The block closes the stream, so the text is in the file before it is stretched.
    std::ofstream out(huge, std::ios::binary);
    out << R"({"uiScale": 1.5})";
  }
  // One byte over the cap, the smallest size that is refused. The expected message spells out both
  // numbers, so it has to change along with the constant.
  std::filesystem::resize_file(huge, engine::kMaxDataFileBytes + 1); // sparse: no disk taken
  const struct {
    std::filesystem::path file;
    std::string says;
  } cases[] = {
      {fifo, fifo.string() + ": it is not a regular file; the default settings are used"},
      {zero, zero.string() + ": it is not a regular file; the default settings are used"},
      {huge, huge.string() + ": the file is 67108865 bytes, more than the 67108864 it may have; "
                             "the default settings are used"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> warnings;
    const auto s = engine::readPlayerSettings(c.file, warnings);
    // Compares the whole list: exactly one warning, with exactly this text.
    EXPECT_EQ(warnings, std::vector<std::string>{c.says});
    EXPECT_FLOAT_EQ(s.uiScale, 1.0f);
  }
}

} // namespace

namespace {

TEST(DrivingInputs, AnInputIsHeldWhileAnyOfItsSourcesHoldsIt) {
  engine::DrivingInputs inputs;
  inputs.hold(1, DrivingInput::Gear);
  inputs.hold(2, DrivingInput::Gear);
  inputs.hold(2, DrivingInput::Gear); // the same source again: still one
  inputs.letGo(1);
  EXPECT_TRUE(inputs.held(DrivingInput::Gear));
  // A script's press holds the input apart from the numbered sources, so it keeps the gear held
  // once 1 and 2 have both let go, until release ends it.
  inputs.press(DrivingInput::Gear); // a script's press
  inputs.letGo(2);
  EXPECT_TRUE(inputs.held(DrivingInput::Gear));
  inputs.release(DrivingInput::Gear);
  EXPECT_FALSE(inputs.held(DrivingInput::Gear));
  // A press is counted when the input goes from free to held, not for each source that joins:
  // three holds and a script's press overlapped here and make one.
  EXPECT_EQ(inputs.takePresses(DrivingInput::Gear), 1); // held throughout: one press
  // One source holding two inputs lets go of both at once, or of one.
  inputs.hold(5, DrivingInput::Throttle);
  inputs.hold(5, DrivingInput::Horn);
  inputs.letGo(5, DrivingInput::Horn);
  EXPECT_TRUE(inputs.held(DrivingInput::Throttle));
  EXPECT_FALSE(inputs.held(DrivingInput::Horn));
  inputs.letGo(5);
  EXPECT_FALSE(inputs.held(DrivingInput::Throttle));
  inputs.release(DrivingInput::Brake); // nothing held: nothing happens
  EXPECT_FALSE(inputs.held(DrivingInput::Brake));
}

} // namespace
