// Scene data that a JSON reader or the builder cannot take whole: numbers beyond a double,
// nesting deep enough to exhaust the stack, and sizes that would exhaust memory. Each is a
// load error that names the file and the place, in every kind of file, at load and in
// --validate, and the game goes on.

#include "SceneFileTestSupport.h"

#include "app/Validate.h"

#include "platform/Behaviour.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

namespace {

std::string repeated(const std::string& text, int times) {
  std::string out;
  out.reserve(text.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i)
    out += text;
  return out;
}

// count entries made by entry(i), separated by commas.
template <class Entry> std::string numbered(int count, Entry entry) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += (i ? ", " : "") + entry(i);
  return out;
}

std::string validateOutput(const std::filesystem::path& assets, int& code) {
  engine::ClassRegistry registry;
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  code = app::validateAssets(assets, registry, out);
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

struct FileCase {
  const char* what;
  std::map<std::string, std::string> files;
  std::string expected; // part of the --validate output
};

// A value too large for a double, once in each kind of file the game reads.
std::vector<FileCase> hugeNumberCases() {
  const std::string build = R"({"scenes": [{"name": "S", "file": "s.json"}]})";
  const std::string scene = R"({"objects": [{"name": "A"}]})";
  return {
      {"scene",
       {{"build.json", build},
        {"scenes/s.json", "{\"objects\": [\n  {\"name\": \"A\", \"transform\": "
                          "{\"position\": [1e400, 0, 0]}}]}"}},
       "scenes/s.json: line 2, column 44: malformed JSON: number overflow parsing '1e400'"},
      {"prefab",
       {{"build.json", build},
        {"scenes/s.json", R"({"objects": [{"prefab": "p", "name": "A"}]})"},
        {"prefabs/p.json", R"({"name": "P", "active": -1e999})"}},
       "prefabs/p.json: line 1, column 25: malformed JSON: number overflow parsing '-1e999'"},
      {"build list",
       {{"build.json", R"({"scenes": [{"name": "S", "file": "s.json", "n": 2e308}]})"},
        {"scenes/s.json", scene}},
       "build.json: line 1, column 50: malformed JSON: number overflow parsing '2e308'"},
      {"assets list",
       {{"build.json", build},
        {"scenes/s.json", scene},
        {"assets.json", R"({"sounds": {"a": {"tone": {"hz": 1e400}}}})"}},
       "assets.json: line 1, column 34: malformed JSON: number overflow parsing '1e400'"},
  };
}

TEST(SceneFileLimits, NumbersBeyondADoubleAreLoadErrorsInEveryFile) {
  for (const FileCase& c : hugeNumberCases()) {
    SCOPED_TRACE(c.what);
    test::TempAssets assets;
    for (const auto& [name, text] : c.files)
      assets.write(name, text);
    int code = 0;
    const std::string out = validateOutput(assets.dir(), code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;

    // Building the scene reports it too; a broken build list leaves no scene to build.
    test::FileRuntime t;
    const std::string error = t.buildErrors(assets.dir());
    if (t.source->buildList().empty())
      EXPECT_NE(t.source->buildListErrors().at(0).find(c.expected), std::string::npos);
    else
      EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(SceneFileLimits, DeepNestingIsAnErrorNotAStackOverflow) {
  // Objects with children 30,000 deep; and a value 50,000 deep in a file that also has an
  // error further on (the place of an error is looked up through the whole document).
  const std::string deepObjects = "{\"objects\": [" +
                                  repeated(R"({"name": "n", "children": [)", 30000) +
                                  repeated("]}", 30000) + "]}";
  const std::string deepValue = R"({"objects": [{"name": "A", "tag": 5}], "x": )" +
                                repeated("[", 50000) + repeated("]", 50000) + "}";
  for (const auto& [what, text, line] :
       {std::tuple{"objects", deepObjects,
                   "scenes/s.json: line 1, column 3443: nested more than 256 deep"},
        std::tuple{"value", deepValue,
                   "scenes/s.json: line 1, column 300: nested more than 256 deep"}}) {
    SCOPED_TRACE(what);
    test::TempAssets assets;
    assets.scene(text);
    test::FileRuntime t;
    const std::string error = t.buildErrors(assets.dir());
    EXPECT_NE(error.find(line), std::string::npos) << error.substr(0, 400);
  }
}

TEST(SceneFileLimits, ObjectsNestedDeepThroughPrefabsAreAnError) {
  // Each prefab nests 50 objects and instances the next one: 20 prefabs, 1,000 levels.
  test::TempAssets assets;
  for (int p = 0; p < 20; ++p) {
    std::string inner =
        p + 1 < 20 ? R"({"prefab": "p)" + std::to_string(p + 1) + R"("})" : R"({"name": "end"})";
    assets.write("prefabs/p" + std::to_string(p) + ".json",
                 repeated(R"({"name": "n", "children": [)", 50) + inner + repeated("]}", 50));
  }
  assets.scene(R"({"objects": [{"prefab": "p0", "name": "Top"}]})");
  test::FileRuntime t;
  const std::string error = t.buildErrors(assets.dir());
  // The instance of p2 inside p1 is the 101st object down.
  EXPECT_EQ(error.find("prefabs/p1.json: children[0]"), 0u) << error;
  EXPECT_NE(error.find("objects nested more than 100 deep"), std::string::npos) << error;
  EXPECT_NE(error.find("(in the prefab instance at prefabs/p0.json:"), std::string::npos) << error;
}

TEST(SceneFileLimits, DataThatWouldExhaustMemoryIsRefused) {
  struct SizeCase {
    const char* what;
    std::map<std::string, std::string> files;
    std::string expected;
    bool validated = false; // --validate says so too
  };
  // Prefabs that instance each other eight levels deep, ten each: 10^8 objects.
  std::map<std::string, std::string> fanOut{
      {"scenes/s.json", R"({"objects": [{"prefab": "f0", "name": "Top"}]})"}};
  for (int level = 0; level < 8; ++level) {
    std::string children;
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? ", " : "") + R"({"prefab": "f)" + std::to_string(level + 1) +
                  R"(", "name": "c)" + std::to_string(i) + "\"}";
    fanOut["prefabs/f" + std::to_string(level) + ".json"] =
        R"({"name": "f", "children": [)" + children + "]}";
  }
  fanOut["prefabs/f8.json"] = R"({"name": "leaf"})";
  // One prefab with a long list, instanced many times: few objects, a great many values.
  std::map<std::string, std::string> wideValues{
      {"prefabs/w1.json", R"({"name": "w", "behaviours": [{"class": "Lists", "fields": )"
                          R"({"numbers": [)" +
                              repeated("1, ", 400000) + "1]}}]}"},
      {"prefabs/w0.json", R"({"name": "w", "children": [)" + repeated(R"({"prefab": "w1"}, )", 39) +
                              R"({"prefab": "w1"}]})"},
      {"scenes/s.json",
       R"({"objects": [)" + repeated(R"({"prefab": "w0"}, )", 9) + R"({"prefab": "w0"}]})"}};
  const std::vector<SizeCase> cases{
      {"generated height field",
       {{"scenes/s.json", R"({"objects": [{"name": "Ground", "components": [)"
                          R"({"type": "HeightField", "rows": 100000, "cols": 100000}]}]})"}},
       "scenes/s.json: objects[0].components[0].rows: expected from 2 to 2049 rows"},
      {"height field columns",
       {{"scenes/s.json", R"({"objects": [{"name": "Ground", "components": [)"
                          R"({"type": "HeightField", "cols": 1}]}]})"}},
       "scenes/s.json: objects[0].components[0].cols: expected from 2 to 2049 columns"},
      {"picture size",
       {{"scenes/s.json", R"({"assets": {"sprites": {"big": {"color": "#ffffff", )"
                          R"("size": [100000, 100000]}}}, "objects": []})"}},
       "scenes/s.json: assets.sprites.big.size: expected a size in pixels [width, height], "
       "each from 1 to 4096"},
      {"prefabs fanning out", fanOut,
       "scenes/s.json: top level: the scene has more than 100000 "
       "objects"},
      {"values repeated through prefabs", wideValues,
       "more than 5000000 values of scene data once prefab instances are counted"},
      // Items that each pass their own bound, many times over: a 126-byte prefab holding the
      // largest generated height field, 400 times; tones of the longest length; pictures of
      // the largest size.
      {"height fields repeated through prefabs",
       {{"prefabs/ground.json", R"({"name": "G", "components": [{"type": "HeightField", )"
                                R"("rows": 2049, "cols": 2049}]})"},
        {"scenes/s.json", R"({"objects": [)" + repeated(R"({"prefab": "ground"}, )", 399) +
                              R"({"prefab": "ground"}]})"}},
       "scenes/s.json: top level: the scene has 1679360400 height-field cells, more than the "
       "16793604 a scene may have",
       true},
      {"long tones",
       {{"scenes/s.json", R"({"assets": {"sounds": {)" +
                              numbered(100,
                                       [](int i) {
                                         return "\"t" + std::to_string(i) +
                                                R"(": {"tone": {"seconds": 600}})";
                                       }) +
                              R"(}}, "objects": []})"}},
       "scenes/s.json: top level: the scene has 2880000000 samples of synthesised sound, more "
       "than the 57600000 a scene may have",
       true},
      {"large pictures",
       {{"scenes/s.json", R"({"assets": {"textures": {)" +
                              numbered(100,
                                       [](int i) {
                                         return "\"p" + std::to_string(i) +
                                                R"(": {"color": "#ffffff", "size": [4096, 4096]})";
                                       }) +
                              R"(}}, "objects": []})"}},
       "scenes/s.json: top level: the scene has 1677721600 pixels of pictures, more than the "
       "134217728 a scene may have",
       true},
  };
  class Lists : public Behaviour {
  public:
    List<float> numbers;
    void describe(Fields& f) override { f("numbers", numbers); }
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempAssets assets;
    assets.write("build.json", R"({"scenes": [{"name": "S", "file": "s.json"}]})");
    for (const auto& [name, text] : c.files)
      assets.write(name, text);
    test::FileRuntime t;
    t.registry.add<Lists>("Lists");
    const std::string error = t.buildErrors(assets.dir());
    EXPECT_NE(error.find(c.expected), std::string::npos) << error.substr(0, 600);
    EXPECT_LT(error.size(), 2000u) << "reported once, not for every object";
    if (c.validated) {
      int code = 0;
      const std::string validated = validateOutput(assets.dir(), code);
      EXPECT_EQ(code, 1);
      EXPECT_NE(validated.find(c.expected), std::string::npos) << validated.substr(0, 600);
    }
  }
}

TEST(SceneFileLimits, AFileLargerThanTheLimitIsNotRead) {
  test::TempAssets assets;
  assets.write("build.json", R"({"scenes": [{"name": "S", "file": "s.json"}]})");
  std::filesystem::create_directories(assets.dir() / "scenes");
  {
    std::ofstream big(assets.dir() / "scenes" / "s.json", std::ios::binary);
    big << R"({"objects": [], "pad": ")";
    const std::string chunk(1 << 20, ' ');
    for (int i = 0; i < 65; ++i)
      big << chunk;
    big << "\"}";
  }
  test::FileRuntime t;
  const std::string error = t.buildErrors(assets.dir());
  EXPECT_NE(error.find("scenes/s.json: the file is 68157466 bytes, more than the 67108864 a "
                       "scene-data file may have"),
            std::string::npos)
      << error;
}

// A FIFO waited for a writer, and --validate and the game hung; a link to /dev/zero read
// without end.
TEST(SceneFileLimits, AFifoOrADeviceIsALoadErrorNotAWait) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "/dev/zero");
    test::TempAssets assets;
    assets.write("build.json", R"({"scenes": [{"name": "S", "file": "s.json"}]})");
    std::filesystem::create_directories(assets.dir() / "scenes");
    const auto scene = assets.dir() / "scenes" / "s.json";
    if (fifo)
      ASSERT_EQ(::mkfifo(scene.c_str(), 0600), 0);
    else
      std::filesystem::create_symlink("/dev/zero", scene);
    test::FileRuntime t;
    const std::string error = t.buildErrors(assets.dir());
    EXPECT_NE(error.find("scenes/s.json: it is not a regular file"), std::string::npos) << error;
    int code = 0;
    const std::string validated = validateOutput(assets.dir(), code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(validated.find("scenes/s.json: it is not a regular file"), std::string::npos)
        << validated;
  }
}

} // namespace
