// Every kind of error in scene data is found at load, named by file, JSON path (or line, for
// malformed JSON) and what was expected; all errors of a file are collected; a scene with
// errors is not entered; the build list rejects file entries that look like paths.

#include "SceneFileTestSupport.h"

#include "app/Validate.h"

#include "engine/assembly/ComponentTable.h"

#include "platform/Behaviour.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace {

// The behaviour that the faulty scenes configure. Its fields cover the different conversions a
// loader makes: lists, a reference to an object, to a component, to a behaviour and to an asset,
// and a whole number. Its operations differ in whether they take an argument, which the button
// bindings depend on.
class Probe : public Behaviour {
public:
  List<Ref<SceneObject>> panel;
  List<float> levelTime;
  Ref<Text> timer;
  // A reference to a behaviour class rather than to a component. Pointing it at an object without
  // a Probe must give an error that uses the registered class name.
  Ref<Probe> game;
  Ref<Sprite> driveSprite;
  // An int, so that 1.5 is refused as not whole instead of being cut to 1.
  int lane = 0;
  void pause() {}
  void UpdateLevelTimer(float) {}
  // The strings given here, not the C++ names, are what scene files are matched against, and they
  // also feed the messages. The suggestion "panel" for "panell" comes from this list, and the
  // expected text "its operations: pause, UpdateLevelTimer" has the order of the op calls below.
  void describe(Fields& f) override {
    f("panel", panel)("levelTime", levelTime)("timer", timer)("game", game)(
        "driveSprite", driveSprite)("lane", lane);
    f.op("pause", &Probe::pause).op("UpdateLevelTimer", &Probe::UpdateLevelTimer);
  }
};

// A probe on "P" (id "p") with the given fields, and a "Canvas" with a "Pause" child.
std::string withProbe(const std::string& fields, const std::string& more = "") {
  // The fields text is inserted as a complete JSON object. P becomes objects[0] and Canvas
  // objects[1], so whatever is passed as more starts at objects[2], the index that the binding
  // cases expect. It is pasted directly after Canvas and therefore has to begin with a comma.
  return R"({"objects": [{"name": "P", "id": "p", "behaviours": [{"class": "Probe", "fields": )" +
         fields + R"(}]}, {"name": "Canvas", "children": [{"name": "Pause"}]})" + more + "]}";
}

// The scene is a std::string because many cases build it with withProbe. The label only identifies
// the case when a check fails.
struct ErrorCase {
  const char* what;
  std::string scene;
  std::map<std::string, std::string> files; // more files of the assets folder
  std::string expected;                     // part of the message
};

// Positions in malformed JSON count from 1, while list indices in JSON paths count from 0. In the
// first case the third line is four spaces and {"name": "A",} so the brace after the stray comma
// is column 18. For assets.json, the 13 characters of {"sprites": { are followed by the end of the
// text, reported as column 14. That first case is an ordinary literal because a raw one would not
// turn \n into a line break.
std::vector<ErrorCase> errorCases() {
  // Lists with faults start with a valid entry where the index matters: "Canvas/Pause" resolves,
  // so the error must name panel[1]. References are written as a path from the top, as "#id", or
  // as "./child" relative to the object itself. An error inside a prefab gives the path within the
  // prefab's own file and adds the instance's place, objects[1] in that case because object C
  // stands before it.
  return {
      {"malformed JSON",
       "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
       {},
       "scenes/s.json: line 3, column 18: malformed JSON: syntax error"},
      {"unknown class",
       R"({"objects": [{"name": "A", "behaviours": [{"class": "Nope"}]}]})",
       {},
       "scenes/s.json: objects[0].behaviours[0].class: unknown behaviour class \"Nope\""},
      {"unknown field",
       withProbe(R"({"panell": []})"),
       {},
       "scenes/s.json: objects[0].behaviours[0].fields.panell: unknown field \"panell\" of Probe "
       "(did you mean \"panel\"?)"},
      {"wrong kind in a list",
       withProbe(R"({"levelTime": [120, "ninety"]})"),
       {},
       "scenes/s.json: objects[0].behaviours[0].fields.levelTime[1]: expected a number, got "
       "\"ninety\""},
      {"wrong kind for a whole number",
       withProbe(R"({"lane": 1.5})"),
       {},
       "fields.lane: expected a whole number, got 1.5"},
      {"single value for a list",
       withProbe(R"({"panel": "Canvas/Pause"})"),
       {},
       "fields.panel: expected a list [...] of scene object entries, got \"Canvas/Pause\""},
      {"object that does not exist",
       withProbe(R"({"panel": ["Canvas/Pause", "Canvas/Paus"]})"),
       {},
       "scenes/s.json: objects[0].behaviours[0].fields.panel[1]: no object \"Canvas/Paus\" in the "
       "scene"},
      {"id that does not exist",
       withProbe(R"({"panel": ["#nope"]})"),
       {},
       "fields.panel[0]: no object with id \"nope\" in the scene"},
      {"relative path that does not exist",
       withProbe(R"({"panel": ["./Wheel"]})"),
       {},
       "fields.panel[0]: no object \"./Wheel\" from \"P\" (\"P\" has no child \"Wheel\")"},
      {"component reference to an object without it",
       withProbe(R"({"timer": "Canvas"})"),
       {},
       "scenes/s.json: objects[0].behaviours[0].fields.timer: object \"Canvas\" has no Text "
       "component"},
      {"behaviour reference to an object without it",
       withProbe(R"({"game": "Canvas/Pause"})"),
       {},
       "fields.game: object \"Canvas/Pause\" has no Probe behaviour"},
      {"duplicate id",
       R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
       {},
       "scenes/s.json: objects[1].id: duplicate id \"x\" (\"A\" has it too)"},
      {"unknown component type",
       R"({"objects": [{"name": "A", "components": [{"type": "Imagee"}]}]})",
       {},
       "scenes/s.json: objects[0].components[0].type: unknown component type \"Imagee\" (known: "
       "BoxCollider"},
      {"unknown component property",
       R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprit": "x"}]}]})",
       {},
       "objects[0].components[0].sprit: unknown property \"sprit\" of Image (it has: sprite, "
       "fillAmount, fillMethod, fillFromEnd, color, preserveAspect)"},
      {"unknown prefab",
       R"({"objects": [{"prefab": "truck"}]})",
       {{"prefabs/bus.json", R"({"name": "Bus"})"}},
       "scenes/s.json: objects[0].prefab: unknown prefab \"truck\" (no prefabs/truck.json; "
       "prefabs: bus)"},
      {"unknown sprite on a component",
       R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "nope"}]}]})",
       {},
       "scenes/s.json: objects[0].components[0].sprite: unknown sprite \"nope\" (not in the "
       "scene's "
       "assets nor in assets.json)"},
      {"unknown sprite in a field",
       withProbe(R"({"driveSprite": "drive_on"})"),
       {},
       "fields.driveSprite: unknown sprite \"drive_on\""},
      {"asset of the wrong kind",
       withProbe(R"({"driveSprite": "sound:beep"})"),
       {},
       "fields.driveSprite: expected a sprite, got the sound \"sound:beep\""},
      {"unknown operation in a binding",
       withProbe(
           "{}",
           R"(, {"name": "B", "components": [{"type": "Button", "onClick": [{"target": "#p", "call": "pausee"}]}]})"),
       {},
       "scenes/s.json: objects[2].components[0].onClick[0].call: unknown operation \"pausee\" on "
       "\"P\" (its operations: pause, UpdateLevelTimer)"},
      {"binding without the argument its operation takes",
       withProbe(
           "{}",
           R"(, {"name": "B", "components": [{"type": "Button", "onClick": [{"target": "#p", "call": "UpdateLevelTimer"}]}]})"),
       {},
       "objects[2].components[0].onClick[0]: \"UpdateLevelTimer\" takes a number: give it as "
       "\"arg\""},
      {"binding to a class the target does not carry",
       withProbe(
           "{}",
           R"(, {"name": "B", "components": [{"type": "Button", "onClick": [{"target": "Canvas", "class": "Probe", "call": "pause"}]}]})"),
       {},
       "onClick[0].target: object \"Canvas\" has no Probe behaviour"},
      {"unknown key in an object",
       R"({"objects": [{"name": "A", "compnents": []}]})",
       {},
       "scenes/s.json: objects[0].compnents: unknown key \"compnents\" in an object"},
      {"object without a name",
       R"({"objects": [{"tag": "Player"}]})",
       {},
       "scenes/s.json: objects[0]: an object needs a \"name\""},
      {"malformed asset",
       R"({"assets": {"sprites": {"x": {"color": "red"}}}, "objects": []})",
       {},
       "scenes/s.json: assets.sprites.x.color: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got "
       "\"red\""},
      {"asset file outside the assets folder",
       R"({"assets": {"textures": {"x": {"file": "../secret.png"}}}, "objects": []})",
       {},
       "assets.textures.x.file: expected a file path inside the assets folder"},
      {"SVG picture outside the assets folder",
       R"({"assets": {"sprites": {"x": {"svg": "../icons/x.svg"}}}, "objects": []})",
       {},
       "assets.sprites.x.svg: expected a file path inside the assets folder"},
      {"SVG picture by an absolute path",
       R"({"assets": {"sprites": {"x": {"svg": "/etc/x.svg"}}}, "objects": []})",
       {},
       "assets.sprites.x.svg: expected a file path inside the assets folder"},
      {"SVG picture that is not an SVG file",
       R"({"assets": {"sprites": {"x": {"svg": "icons/x.png"}}}, "objects": []})",
       {{"icons/x.png", "not a picture"}},
       "assets.sprites.x.svg: expected an SVG file (NAME.svg) inside the assets folder"},
      {"SVG picture that is missing",
       R"({"assets": {"sprites": {"x": {"svg": "icons/none.svg"}}}, "objects": []})",
       {},
       "assets.sprites.x.svg: no file \"icons/none.svg\" in the assets folder"},
      {"malformed shared assets",
       R"({"objects": []})",
       {{"assets.json", "{\"sprites\": {"}},
       "assets.json: line 1, column 14: malformed JSON"},
      {"error inside a prefab names the prefab and the instance",
       R"({"objects": [{"name": "C"}, {"prefab": "bus", "name": "Bus A"}]})",
       {{"prefabs/bus.json",
         R"({"name": "Bus", "behaviours": [{"class": "Probe", "fields": {"panel": ["#controller"]}}]})"}},
       "prefabs/bus.json: behaviours[0].fields.panel[0]: no object with id \"controller\" in the "
       "scene (in the prefab instance at scenes/s.json: objects[1])"},
      {"malformed prefab",
       R"({"objects": [{"prefab": "bus"}]})",
       {{"prefabs/bus.json", "{\"name\": }"}},
       "prefabs/bus.json: line 1, column 10: malformed JSON"},
      {"prefab that contains itself",
       R"({"objects": [{"prefab": "loop"}]})",
       {{"prefabs/loop.json", R"({"name": "Loop", "children": [{"prefab": "loop"}]})"}},
       "prefabs/loop.json: children[0].prefab: prefab \"loop\" contains an instance of itself"},
      {"override of a child the prefab does not have",
       R"({"objects": [{"prefab": "bus", "override": {"Body/Dor": {"active": false}}}]})",
       {{"prefabs/bus.json",
         R"({"name": "Bus", "children": [{"name": "Body", "children": [{"name": "Door"}]}]})"}},
       "scenes/s.json: objects[0].override[\"Body/Dor\"]: no child \"Body/Dor\" in the prefab "
       "\"bus\""},
      {"scene file without objects",
       R"({"assets": {}})",
       {},
       "scenes/s.json: top level: a scene file needs \"objects\": [...]"},
  };
}

TEST(SceneFileError, EachErrorNamesItsFilePlaceAndWhatWasExpected) {
  // Each case gets its own folder and runtime, so ids, prefabs and errors cannot carry over.
  for (const ErrorCase& c : errorCases()) {
    // The check below prints only the errors, so the trace is what ties a failure to its case.
    SCOPED_TRACE(c.what);
    test::TempAssets assets;
    assets.scene(c.scene);
    // The additional files have to be in place before the build, which reads prefabs and shared
    // assets from the same folder.
    for (const auto& [file, text] : c.files)
      assets.write(file, text);
    test::FileRuntime t;
    // Registration belongs to this runtime and must come before the build. Without it, scenes
    // using withProbe would report an unknown class instead of the field or binding fault they are
    // about.
    t.registry.add<Probe>("Probe");
    const std::string errors = t.buildErrors(assets.dir());
    // Only the presence of the expected part is tested, so a case may produce further errors
    // unnoticed. The next test is the one that counts.
    EXPECT_NE(errors.find(c.expected), std::string::npos) << "errors:\n" << errors;
  }
}

TEST(SceneFileError, AllErrorsOfAFileAreCollected) {
  test::TempAssets assets;
  // Six faults spread over three objects, with two in a single list. The unknown class on A must
  // not hide the faults of B and E, and "x" in levelTime must not hide the true after it. The
  // second use of id "c" is the one reported, so the duplicate is at children[1].
  assets.scene(R"({"objects": [
    {"name": "A", "behaviours": [{"class": "Nope"}]},
    {"name": "B", "components": [{"type": "Imagee"}], "children": [{"name": "C", "id": "c"}, {"name": "D", "id": "c"}]},
    {"name": "E", "behaviours": [{"class": "Probe", "fields": {"levelTime": [1, "x", true], "timer": "Nowhere"}}]}
  ]})");
  test::FileRuntime t;
  t.registry.add<Probe>("Probe");
  const std::string errors = t.buildErrors(assets.dir());
  const std::vector<std::string> expected = {
      "objects[0].behaviours[0].class: unknown behaviour class",
      "objects[1].components[0].type: unknown component type",
      "objects[1].children[1].id: duplicate id",
      "objects[2].behaviours[0].fields.levelTime[1]: expected a number",
      "objects[2].behaviours[0].fields.levelTime[2]: expected a number",
      "objects[2].behaviours[0].fields.timer: no object \"Nowhere\"",
  };
  // Each text is searched for separately, so the order in which the errors are listed is left
  // open.
  for (const std::string& e : expected)
    EXPECT_NE(errors.find(e), std::string::npos) << e << "\nerrors:\n" << errors;
  // The errors are joined by line breaks with none at the end, so six errors contain five breaks
  // and 5 + 1 matches the size of the list. This catches surplus errors, such as follow-ups to one
  // already reported, which the searches above would miss. The cast gives both sides the same
  // signed type.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n') + 1,
            static_cast<std::ptrdiff_t>(expected.size()))
      << errors;
}

// Covers both situations: a broken scene as the first one, when there is nothing to fall back on,
// and a broken scene requested while another is running.
TEST(SceneFileError, ASceneWithErrorsIsNotEntered) {
  test::TempAssets assets;
  assets
      .write("build.json", R"({"scenes": [{"name": "Good", "file": "good.json"},
                                            {"name": "Bad", "file": "bad.json"}]})")
      .write("scenes/good.json", R"({"objects": [{"name": "Road"}]})")
      .write("scenes/bad.json",
             R"({"objects": [{"name": "A", "behaviours": [{"class": "Nope"}]}]})");
  // No behaviour class is registered here. The good scene uses none, and "Nope" is meant to be
  // unknown.
  test::FileRuntime t;
  EXPECT_FALSE(t.begin(assets.dir(), "Bad"));
  // A refused start must leave no scene at all, not one holding the parts that could be built.
  EXPECT_EQ(t.runtime->scene(), nullptr);
  // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
  // reported.
  ASSERT_FALSE(t.faults().empty());
  EXPECT_EQ(t.faults().back(), "scene \"Bad\" not entered: scenes/bad.json: "
                               "objects[0].behaviours[0].class: unknown behaviour class \"Nope\"");

  // Loading the broken scene from a running one leaves the running one in place.
  ASSERT_TRUE(t.begin(assets.dir(), "Good"));
  // The running scene is checked only after a frame has passed, so a change of scene put off until
  // then would show as well.
  t.runtime->load("Bad");
  t.frames(1);
  // The name alone could stay while the contents were torn down, so an object of the good scene is
  // looked up too.
  EXPECT_EQ(t.runtime->activeName(), "Good");
  EXPECT_NE(t.scene().find("Road"), nullptr);
}

TEST(SceneFileError, BuildListRejectsPathLikeFileEntries) {
  test::TempAssets assets;
  // Of the six entries only the first is acceptable. The file secret.json really exists one level
  // above scenes/, so "../secret.json" would lead to a readable scene, and its rejection must come
  // from the form of the entry. The backslash is doubled for JSON, not for C++, because this is a
  // raw string; the name read is sub\level.json with one backslash.
  assets
      .write("build.json", R"({"scenes": [
      {"name": "Good", "file": "good.json"},
      {"name": "Up", "file": "../secret.json"},
      {"name": "Down", "file": "sub/level.json"},
      {"name": "Back", "file": "sub\\level.json"},
      {"name": "Root", "file": "/etc/passwd"},
      {"name": "Good", "file": "again.json"}
    ]})")
      .write("scenes/good.json", R"({"objects": []})")
      .write("secret.json", R"({"objects": [{"name": "Secret"}]})");
  // The registry can stay empty because the accepted scene has no objects, and so no behaviours.
  engine::ClassRegistry registry;
  engine::JsonSceneSource source(assets.dir(), registry, engine::makeComponentTable());
  EXPECT_EQ(source.buildList(), std::vector<std::string>{"Good"});
  const auto& errors = source.buildListErrors();
  // Five errors for entries 1 to 5. The test stops on another count, since the fixed indices below
  // would otherwise reach past the end or compare the wrong messages.
  ASSERT_EQ(errors.size(), 5u) << testing::PrintToString(errors);
  EXPECT_EQ(errors[0], "build.json: scenes[1].file: file \"../secret.json\" of scene \"Up\" "
                       "rejected: expected a plain file name inside scenes/ (no \"/\", \"\\\", "
                       "\"..\" or absolute path)");
  EXPECT_NE(errors[1].find("scenes[2].file: file \"sub/level.json\""), std::string::npos);
  EXPECT_NE(errors[2].find("scenes[3].file: file \"sub\\level.json\""), std::string::npos);
  EXPECT_NE(errors[3].find("scenes[4].file: file \"/etc/passwd\""), std::string::npos);
  // The file name again.json is plain, so this entry fails on its name alone. The first "Good"
  // stays in the list, which is why the build list above still holds it once.
  EXPECT_EQ(errors[4], "build.json: scenes[5].name: scene \"Good\" is listed twice");

  // A rejected name is not a scene, and a file name is never taken for one.
  test::FileRuntime t;
  // A dropped entry must look the same to a caller as a scene that was never listed.
  EXPECT_NE(t.buildErrors(assets.dir(), "Up").find("no scene \"Up\" in build.json"),
            std::string::npos);
  EXPECT_FALSE(t.buildErrors(assets.dir(), "../secret.json").empty());
}

// The validation goes on past each fault, so one call reports on the build list, the shared assets
// and the scenes together.
TEST(SceneFileError, ValidateAllListsEveryErrorOfEveryScene) {
  test::TempAssets assets;
  // Five faults, one per file or entry: an entry leading out of scenes/, a colour that is too
  // short, an unknown component, an unknown class, and a listed file that is not written. The
  // total of five also shows that D yields only its rejection, with no second error for an
  // unreadable file, and that the fault in assets.json is counted once although several scenes are
  // listed.
  assets
      .write("build.json", R"({"scenes": [{"name": "A", "file": "a.json"},
                                            {"name": "B", "file": "b.json"},
                                            {"name": "C", "file": "missing.json"},
                                            {"name": "D", "file": "../d.json"}]})")
      .write("assets.json", R"({"sprites": {"x": {"color": "#12"}}})")
      .write("scenes/a.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})")
      .write("scenes/b.json", R"({"objects": [{"name": "B", "behaviours": [{"class": "Nope"}]}]})");
  engine::ClassRegistry registry;
  engine::JsonSceneSource source(assets.dir(), registry, engine::makeComponentTable());
  const std::vector<std::string> errors = source.validateAll();
  ASSERT_EQ(errors.size(), 5u) << testing::PrintToString(errors);
  // The order is part of the expectation: the build list first, then the shared assets, then the
  // scenes as listed. D comes last in the list, yet its error is first because it concerns the
  // list itself.
  EXPECT_NE(errors[0].find("build.json: scenes[3].file"), std::string::npos);
  EXPECT_NE(errors[1].find("assets.json: sprites.x.color: expected a colour"), std::string::npos);
  EXPECT_NE(errors[2].find("scenes/a.json: objects[0].components[0].type"), std::string::npos);
  EXPECT_NE(errors[3].find("scenes/b.json: objects[0].behaviours[0].class"), std::string::npos);
  EXPECT_EQ(errors[4], "scenes/missing.json: cannot read the file");

  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  // The same folder goes through the command's function, which returns 1 when there are errors;
  // the next test expects 0 when there are none.
  EXPECT_EQ(app::validateAssets(assets.dir(), registry, out), 1);
  // The position stands after the printed text, and a stream open for both needs a repositioning
  // call between writing and reading.
  std::rewind(out);
  std::string printed;
  // An int, because EOF has to be distinguishable from every character value.
  for (int ch; (ch = std::fgetc(out)) != EOF;)
    printed.push_back(static_cast<char>(ch));
  std::fclose(out);
  // The line break in the search text checks that the message is printed unshortened and ends its
  // line.
  EXPECT_NE(printed.find(errors[2] + "\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("5 errors in "), std::string::npos) << printed;
}

// The same fixture is validated twice with the same registry, and only the classes added in
// between make the result change from 1 to 0.
TEST(SceneFileError, ValidateAssetsPassesCleanAssets) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  engine::ClassRegistry registry;
  EXPECT_EQ(app::validateAssets(test::sceneFixture("prefabs"), registry, out), 1)
      << "the prefab fixture needs its behaviour classes";
  std::fclose(out);

  // Since an unknown field counts as an error, describe has to name every field that the fixture
  // sets on this class, with a type its values convert to. The class is local to the test, so its
  // member functions must be defined inside it.
  class Handler : public Behaviour {
  public:
    float distance = 0;
    Ref<SceneObject> door, game;
    List<Ref<SceneObject>> notes;
    void describe(Fields& f) override {
      f("distance", distance)("door", door)("game", game)("notes", notes);
    }
  };
  // A reference to a texture, so the fixture's value for this field must resolve to an asset of
  // that kind.
  class Livery : public Behaviour {
  public:
    Ref<Texture> blue;
    void describe(Fields& f) override { f("blue", blue); }
  };
  // Scene files find a class by this string, so it must match the name used in the fixture.
  registry.add<Handler>("Handler");
  registry.add<Livery>("Livery");
  // The first stream is already closed, so the second run needs one of its own. Its text is not
  // read back; only the return value counts here.
  out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(app::validateAssets(test::sceneFixture("prefabs"), registry, out), 0);
  std::fclose(out);
}

} // namespace
