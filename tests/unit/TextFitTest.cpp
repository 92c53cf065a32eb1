// The fit check: every text of the message template, in English and in every catalogue of
// assets/locale, set in every widget that shows it (the template's "#:" references name the
// scene file and the object's path) on 16:9, 20:9 and 4:3 screens, as the user interface sets
// it. It fails on a text still outside its widget at the smallest size the shrink rule allows,
// and on a character that no face of its script has. A text the code sets (its reference a
// source line) is checked in the widgets of the scene texts set on that same line.

#include "app/Game.h"

#include "engine/Catalogue.h"
#include "engine/Language.h"
#include "engine/ui/TextDrawer.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Utf8.h"
#include "engine/window/UiLayer.h"

#include "platform/Widgets.h"

#include "support/SourceTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

struct Entry {
  std::string english;
  std::vector<std::string> widgets; // "assets/scenes/garage.json:Canvas/Main/Title"
};

std::string unescaped(std::string_view quoted) {
  std::string out;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] != '\\') {
      out += quoted[i];
      continue;
    }
    const char c = quoted[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

// The template's entries with the widgets that show each.
std::vector<Entry> templateEntries(const std::filesystem::path& pot) {
  std::ifstream in(pot);
  std::vector<Entry> entries;
  std::vector<std::string> refs;
  std::map<std::string, std::vector<std::string>> widgetsOfLine;
  std::vector<std::pair<std::size_t, std::vector<std::string>>> codeRefs;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#: ", 0) == 0) refs.push_back(line.substr(3));
    if (line.rfind("msgid \"", 0) != 0) continue;
    Entry e{unescaped(line.substr(6)), {}};
    std::vector<std::string> lines;
    for (const std::string& r : refs)
      (r.rfind("assets/", 0) == 0 ? e.widgets : lines).push_back(r);
    refs.clear();
    if (e.english.empty()) continue;
    for (const std::string& l : lines)
      for (const std::string& w : e.widgets)
        widgetsOfLine[l].push_back(w);
    codeRefs.push_back({entries.size(), lines});
    entries.push_back(std::move(e));
  }
  for (const auto& [index, lines] : codeRefs)
    for (const std::string& l : lines)
      for (const std::string& w : widgetsOfLine[l])
        if (std::find(entries[index].widgets.begin(), entries[index].widgets.end(), w) ==
            entries[index].widgets.end())
          entries[index].widgets.push_back(w);
  return entries;
}

struct Screen {
  const char* name;
  glm::ivec2 size;
};
const Screen kScreens[] = {{"16:9", {1920, 1080}}, {"20:9", {2400, 1080}}, {"4:3", {1440, 1080}}};

// The game's scenes, each loaded once, by scene file.
class Scenes {
public:
  explicit Scenes(const std::filesystem::path& assets) : assets_(assets) {
    std::ifstream in(assets / "build.json");
    const auto list = nlohmann::json::parse(in);
    for (const auto& s : list["scenes"])
      names_["assets/scenes/" + s["file"].get<std::string>()] = s["name"].get<std::string>();
  }

  // The object at a widget reference; nullptr, with why, when there is none.
  const SceneObject* object(const std::string& ref, std::string& why) {
    const auto colon = ref.find(':');
    const std::string file = ref.substr(0, colon), path = ref.substr(colon + 1);
    const auto name = names_.find(file);
    if (name == names_.end()) {
      why = "no scene of the build list is " + file;
      return nullptr;
    }
    auto& game = games_[file];
    if (!game) {
      app::Options options;
      options.headless = true;
      options.assets = assets_.string();
      options.scene = name->second;
      std::string error;
      game = app::makeGame(options, stderr, error);
      if (!game || !game->begin(options)) {
        why = "scene " + name->second + " cannot be loaded: " + error;
        return nullptr;
      }
    }
    if (!game->runtime->scene()) {
      why = "scene " + name->second + " cannot be loaded";
      return nullptr;
    }
    const SceneObject* o = game->runtime->scene()->find(path);
    if (!o) why = "no object " + path + " in " + file;
    return o;
  }

private:
  std::filesystem::path assets_;
  std::map<std::string, std::string> names_;
  std::map<std::string, std::unique_ptr<app::Game>> games_;
};

// What does not fit or cannot be drawn, for one language: its catalogue (none for English).
std::vector<std::string> fitProblems(Scenes& scenes, const std::vector<Entry>& entries,
                                     const engine::Catalogue* catalogue, const std::string& code) {
  std::vector<std::string> problems;
  engine::Fonts fonts;
  engine::TextDrawer drawer(fonts);
  const engine::Language* language = engine::languageOf(code);
  const bool rightToLeft = language && language->rightToLeft;
  for (const Entry& e : entries) {
    const std::string shown(catalogue ? catalogue->translate(e.english) : e.english);
    const auto decoded = engine::decodeUtf8(shown);
    const std::u32string_view text(decoded.data(), decoded.size());
    for (const std::string& widget : e.widgets) {
      std::string why;
      const SceneObject* o = scenes.object(widget, why);
      if (!o) {
        problems.push_back(why);
        continue;
      }
      const Text* t = o->get<Text>();
      const SceneObject* canvas = engine::canvasOf(*o);
      if (!t || !canvas) {
        problems.push_back(widget + ": not a Text under a Canvas");
        continue;
      }
      for (const Screen& screen : kScreens) {
        const auto rect = engine::rectOf(*o, screen.size);
        if (!rect) continue;
        const engine::Rect box{rect->x, rect->y, rect->width, rect->height};
        const engine::TextStyle style = engine::textStyleOf(
            *t, engine::canvasScale(*canvas->get<Canvas>(), screen.size), 1.0f, rightToLeft);
        const int size = drawer.fittedSize(text, box, style);
        const engine::TextBlock block = drawer.layOut(text, box, style, size);
        const std::string where = code + " " + screen.name + " " + widget + " \"" + shown + "\"";
        if (block.width > box.w + 0.5f || block.height > box.h + 0.5f) {
          std::ostringstream s;
          s << where << ": " << block.width << " x " << block.height << " pixels at " << size
            << " px in " << box.w << " x " << box.h;
          problems.push_back(s.str());
        }
        for (char32_t c : text) {
          if (c == U' ' || c == U'\n' || c == 0x200C || c == 0x200D) continue;
          engine::GlyphAtlas* atlas = fonts.atlas(style.face, size, engine::scriptOf(c));
          if (!atlas || !atlas->provides(c)) {
            std::ostringstream s;
            s << where << ": no face has U+" << std::hex << std::uppercase
              << static_cast<unsigned>(c);
            problems.push_back(s.str());
            break;
          }
        }
      }
    }
  }
  return problems;
}

std::string listed(const std::vector<std::string>& problems) {
  std::string out;
  for (std::size_t i = 0; i < problems.size() && i < 40; ++i)
    out += "\n  " + problems[i];
  if (problems.size() > 40) out += "\n  ... " + std::to_string(problems.size() - 40) + " more";
  return out;
}

class TextFit : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    scenes_ = std::make_unique<Scenes>(test::sourceTree() / "assets");
    entries_ = templateEntries(test::sourceTree() / "assets" / "locale" / "roadline.pot");
  }
  static void TearDownTestSuite() { scenes_.reset(); }
  static std::unique_ptr<Scenes> scenes_;
  static std::vector<Entry> entries_;
};
std::unique_ptr<Scenes> TextFit::scenes_;
std::vector<Entry> TextFit::entries_;

TEST_F(TextFit, EveryTextFitsItsWidgetsInEveryLanguageAtEveryShape) {
  ASSERT_GT(entries_.size(), 100u);
  const auto english = fitProblems(*scenes_, entries_, nullptr, "en");
  EXPECT_TRUE(english.empty()) << listed(english);
  for (const engine::Language& l : engine::languages()) {
    if (l.code == "en") continue;
    const auto file = test::sourceTree() / "assets" / "locale" / (std::string(l.code) + ".po");
    // Each catalogue once it is in the tree.
    if (!std::filesystem::exists(file)) continue;
    std::vector<std::string> unread;
    const auto catalogue = engine::Catalogue::read(file, unread);
    ASSERT_TRUE(catalogue) << listed(unread);
    EXPECT_TRUE(unread.empty()) << listed(unread);
    const auto problems = fitProblems(*scenes_, entries_, &*catalogue, std::string(l.code));
    EXPECT_TRUE(problems.empty()) << listed(problems);
  }
}

// The check finds what it is for: a translation too long for its widget even at the smallest
// size, and a character that no face has.
TEST_F(TextFit, AnOverlongTranslationAndALackingCharacterAreFound) {
  std::vector<std::string> unread;
  const auto catalogue = engine::Catalogue::read(test::fixture("fit") / "locale" / "tr.po", unread);
  ASSERT_TRUE(catalogue) << listed(unread);
  const auto problems = fitProblems(*scenes_, entries_, &*catalogue, "tr");
  const auto found = [&problems](const std::string& part) {
    return std::count_if(problems.begin(), problems.end(), [&part](const std::string& p) {
      return p.find(part) != std::string::npos;
    });
  };
  // "BUY" is a 16:9, 20:9 and 4:3 fault; "BACK" lacks a character wherever it shows.
  EXPECT_EQ(found("Showroom/Controls/Buy/Label \"SATIN"), 3) << listed(problems);
  EXPECT_GE(found("no face has U+4E2D"), 7) << listed(problems);
  EXPECT_EQ(problems.size(), static_cast<std::size_t>(found("Buy/Label") + found("U+4E2D")))
      << listed(problems);
}

} // namespace
