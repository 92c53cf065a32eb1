// The game in the browser. The page (web/page.js) mounts the stored progress (IndexedDB, at
// /data) before main runs and turns the address's parameters into the command line. Play runs
// the game's frames from the browser's animation frames (emscripten_set_main_loop), in the
// same frame order as the desktop; a scenario script runs as the desktop runs one in a window,
// then hands its exit status to the page.
#ifdef __EMSCRIPTEN__
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/WindowedRunner.h"
#include "app/web/BrowserPage.h"
#include "app/web/Probe.h"

#include "engine/EventLog.h"
#include "engine/SqlitePrefStore.h"
#include "engine/Translator.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace app {
namespace {

// Where quitting goes in the browser, which has no app to end: the menus.
constexpr const char* kMenuScene = "garage";

class BrowserGame {
public:
  BrowserGame(const Options& options, std::chrono::steady_clock::time_point started)
      : options_(options), session_(options, started), printer_([](const std::string& line) {
          std::fwrite(line.data(), 1, line.size(), stdout);
          std::fputc('\n', stdout);
          std::fflush(stdout);
        }) {}

  bool start() {
    std::string error;
    game_ = makeGame(options_, stderr, error, session_.backends());
    if (!game_) {
      std::fprintf(stderr, "roadline: %s\n", error.c_str());
      return false;
    }
    session_.attach(*game_);
    engine::Runtime& runtime = *game_->runtime;
    session_.windowBackends().device.setQuitter([&runtime] { runtime.load(kMenuScene); });
    runtime.events().setSink([this](const engine::Event& e) { printer_(e); });
    runtime.events().setKeepHistory(false);
    session_.setAfterPresent([this] { printer_.endFrame(game_->runtime->clock().frameCount()); });
    store_ = dynamic_cast<engine::SqlitePrefStore*>(game_->prefs.get());
    if (!store_ || !store_->saving()) web::storageLost();
    if (!game_->begin(options_)) return false;
    probe_ = std::make_unique<Probe>(*game_, session_);
    showLanguage();
    web::firstFrameDrawn();
    flushIfWritten();
    last_ = std::chrono::steady_clock::now();
    return true;
  }

  // One animation frame of the browser: the window's events, then one frame of the game on
  // the wall clock.
  void frame() {
    session_.pollEvents();
    const auto now = std::chrono::steady_clock::now();
    // At most a tenth of a second: a tab in the background gets no frames at all.
    const double dt = std::clamp(std::chrono::duration<double>(now - last_).count(), 1e-4, 0.1);
    last_ = now;
    game_->runtime->runFrame(dt);
    flushIfWritten();
    showLanguage();
  }

  // Between two frames: what the page asks (Module.roadlineAsk).
  std::string ask(const std::string& lines) { return probe_ ? probe_->ask(lines) : "failed\n"; }
  // One of the page's own texts in the language shown.
  std::string translate(const char* english) const {
    return game_ ? std::string(game_->runtime->translator().translate(english)) : english;
  }

private:
  // The page's own texts follow the language the game shows (the player chose another).
  void showLanguage() {
    const engine::Language& shown = game_->runtime->translator().language();
    if (shown.code == shownLanguage_) return;
    shownLanguage_ = std::string(shown.code);
    web::languageShown(shownLanguage_.c_str(), shown.rightToLeft);
  }

  // The frame committed stored progress: the page copies it to IndexedDB.
  void flushIfWritten() {
    if (!store_) return;
    const std::uint64_t commits = store_->committedTransactions();
    if (commits != commits_) web::flushStorage();
    commits_ = commits;
  }

  Options options_;
  WindowSession session_;
  engine::EventPrinter printer_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Probe> probe_;
  engine::SqlitePrefStore* store_ = nullptr;
  std::uint64_t commits_ = 0;
  std::string shownLanguage_;
  std::chrono::steady_clock::time_point last_;
};

void runBrowserFrame(void* game) {
  static_cast<BrowserGame*>(game)->frame();
}

// The game the page plays, for the page's questions; it lives as long as the page.
BrowserGame* playing = nullptr;

bool hasScript(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--script") return true;
  return false;
}

} // namespace
} // namespace app

// The page's questions (web/page.js, Module.roadlineAsk): the answer lives until the next one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* roadline_ask(const char* lines) {
  static std::string answer;
  answer = app::playing ? app::playing->ask(lines) : std::string("failed\nno game is playing\n");
  return answer.c_str();
}

// The page's own texts (web/index.html's data-tr elements) in the language shown; the English
// before the game plays. The answer lives until the next one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* roadline_translate(const char* english) {
  static std::string answer;
  answer = app::playing ? app::playing->translate(english) : std::string(english);
  return answer.c_str();
}

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  if (app::hasScript(argc, argv)) {
    // As on the desktop in a window, frame after frame at the fixed step; the page reports
    // the status once the stored progress is copied to IndexedDB.
    const int status = app::runCommandLine(argc, argv);
    app::web::flushStorage();
    app::web::scriptFinished(status);
    return status;
  }
  std::string message;
  const auto options = app::parseOptions(argc, argv, message);
  if (!options) {
    std::fprintf(stderr, "roadline: %s\n", message.c_str());
    return 2;
  }
  try {
    // The game lives as long as the page: the browser calls its frames from now on.
    auto* game = new app::BrowserGame(*options, started);
    // Asked from its start on (the page's texts in the language it starts in).
    app::playing = game;
    if (!game->start()) return 1;
    emscripten_set_main_loop_arg(app::runBrowserFrame, game, 0, false);
  } catch (const engine::WindowError& e) {
    std::fprintf(stderr, "roadline: %s\n", e.what());
    app::web::noWebGl(e.what());
    return 1;
  }
  return 0;
}
#endif
