#include "app/WindowedRunner.h"

#include "app/Script.h"

#include "engine/SqlitePrefStore.h"
#include "engine/input/InputLayer.h"
#include "engine/render/GlObjects.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/ui/BackKey.h"
#include "engine/vehicles/VehicleSystem.h"
#include "engine/window/AdPlaceholders.h"
#include "engine/window/DevOverlay.h"
#include "engine/window/NoticeLayer.h"
#include "engine/window/SceneLayer.h"
#include "engine/window/UiLayer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace app {

// Draws and presents every frame in the runtime's presentation phase, once the scene is as
// the frame left it.
class WindowPresenter final : public engine::Presenter {
public:
  WindowPresenter(engine::Window& window, engine::ScreenLayers& layers, engine::AppDevice& device,
                  std::chrono::steady_clock::time_point started)
      : window_(window), layers_(layers), device_(device), started_(started) {}

  void draw(engine::Scene& scene) override {
    if (beforeDraw_) beforeDraw_();
    const glm::ivec2 screen = window_.drawableSize();
    device_.setScreenSize(screen);
    window_.setKeepAwake(device_.keepAwake());
    if (!drawEveryFrame_ && pendingShot_.empty()) {
      // A script's picture commands draw the frame they check themselves (capture); the
      // frames between them run the same fixed steps undrawn.
      if (afterPresent_) afterPresent_();
      return;
    }
    engine::RenderTarget::bindScreen(screen);
    stats_ = layers_.draw(scene, screen);
    if (!pendingShot_.empty()) {
      std::string error;
      if (writeScreen(screen, pendingShot_, error))
        std::printf("roadline: screenshot %s\n", pendingShot_.c_str());
      else
        std::fprintf(stderr, "roadline: screenshot: %s\n", error.c_str());
      std::fflush(stdout);
      pendingShot_.clear();
    }
    window_.present();
    const auto now = std::chrono::steady_clock::now();
    if (presented_ == 0)
      firstFrameMs_ = std::chrono::duration<double, std::milli>(now - started_).count();
    else
      times_.push_back(std::chrono::duration<double, std::milli>(now - lastPresent_).count());
    // Play keeps the recent past only (the overlay's graph); measuring keeps every frame.
    if (!keepAll_ && times_.size() > 8192) times_.erase(times_.begin(), times_.begin() + 4096);
    lastPresent_ = now;
    ++presented_;
    if (afterPresent_) afterPresent_();
  }

  // The picture in the bound framebuffer, opaque, as a PNG.
  static bool writeScreen(glm::ivec2 screen, const std::filesystem::path& file,
                          std::string& error) {
    // Reads whatever framebuffer is bound, so the caller must have bound the screen and drawn to
    // it.
    engine::Pixels pixels = engine::readFramebuffer(screen);
    for (int y = 0; y < pixels.height(); ++y)
      for (int x = 0; x < pixels.width(); ++x)
        pixels.at(x, y).a = 255;
    return engine::writePng(pixels, file, error);
  }

  void shootNextFrame(std::filesystem::path file) { pendingShot_ = std::move(file); }
  void setAfterPresent(std::function<void()> hook) { afterPresent_ = std::move(hook); }
  void setBeforeDraw(std::function<void()> hook) { beforeDraw_ = std::move(hook); }
  void setKeepAllTimes(bool keep) noexcept { keepAll_ = keep; }
  void setDrawEveryFrame(bool every) noexcept { drawEveryFrame_ = every; }
  const engine::DrawStats& lastStats() const noexcept { return stats_; }
  std::vector<double>& frameTimes() noexcept { return times_; }
  double firstFrameMs() const noexcept { return firstFrameMs_; }

private:
  engine::Window& window_;
  engine::ScreenLayers& layers_;
  engine::AppDevice& device_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point lastPresent_;
  engine::DrawStats stats_;
  std::vector<double> times_;
  double firstFrameMs_ = 0;
  long presented_ = 0;
  std::filesystem::path pendingShot_;
  std::function<void()> afterPresent_;
  std::function<void()> beforeDraw_;
  bool keepAll_ = false;
  bool drawEveryFrame_ = true;
};

// Counts the physics steps of each frame for the overlay, passing them on to the game's physics.
class StepCounter final : public engine::PhysicsStepper {
public:
  // Null until a game is attached; steps are counted either way. Not owned, so the game's physics
  // must outlive its use here.
  engine::PhysicsStepper* inner = nullptr;
  int steps = 0;
  void step(engine::Scene& scene, double fixedStep) override {
    ++steps;
    if (inner) inner->step(scene, fixedStep);
  }
  void sceneUnloading(engine::Scene& scene) override {
    if (inner) inner->sceneUnloading(scene);
  }
};

namespace {

// What a second copy of the game on the same data directory shows (its English, the
// catalogues' key), and for how long.
constexpr const char* kAnotherCopyNotice = engine::translatable(
    "ANOTHER COPY OF THE GAME IS RUNNING: PROGRESS MADE HERE WILL NOT BE SAVED");
constexpr double kAnotherCopyNoticeSeconds = 8.0;

// Year first and seconds last, so file names sort by time. The 15 characters fit the buffer
// easily.
std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

} // namespace

WindowSession::WindowSession(const Options& options, std::chrono::steady_clock::time_point started)
    : steps_(std::make_unique<StepCounter>()) {
  engine::WindowOptions w;
  w.size = options.windowSize();
  w.fullscreen = options.fullscreen;
  // Measuring runs draw as fast as they can.
  w.vsync = options.vsync && !options.benchFrames;
  window_ = std::make_unique<engine::Window>(w);
  backends_ = std::make_unique<engine::WindowBackends>(options.seed, window_->drawableSize());
  if (!backends_->sound)
    std::fprintf(stderr, "roadline: %s; playing without sound\n", backends_->soundError.c_str());
  if (!options.playsForReal()) backends_->device.setOpener([](std::string_view) { return true; });
  backends_->device.setResizer([this](glm::ivec2 size) { window_->resize(size); });
  fonts_ = std::make_unique<engine::Fonts>(
      [](const std::string& warning) { std::fprintf(stderr, "roadline: %s\n", warning.c_str()); });
  noAds_ = options.noAds;
  // Scripts and benchmarks drive the game themselves: no interstitial stands in their way.
  interstitials_ = options.playsForReal();
  textures_ = std::make_unique<engine::TextureCache>(
      [](const std::string& warning) { std::fprintf(stderr, "roadline: %s\n", warning.c_str()); });
  sceneLayer_ = &layers_.add(std::make_unique<engine::SceneLayer>(*textures_));
  overlay_ = &layers_.addOverlay(std::make_unique<engine::DevOverlay>(*window_, [this] {
    engine::FrameFigures f;
    f.frameTimes = &presenter_->frameTimes();
    f.draw = presenter_->lastStats();
    f.shapesDrawn = sceneLayer_->stats().drawn;
    f.shapesCulled = sceneLayer_->stats().culled;
    f.physicsSteps = lastSteps_;
    if (game_)
      f.droppedPhysicsFrames = static_cast<long>(game_->runtime->droppedPhysicsTime().frames);
    return f;
  }));
  presenter_ = std::make_unique<WindowPresenter>(*window_, layers_, backends_->device, started);
  presenter_->setKeepAllTimes(options.benchFrames.has_value());
  presenter_->setBeforeDraw([this] {
    lastSteps_ = steps_->steps;
    steps_->steps = 0;
  });
}

// Defined here and not in the header because the unique_ptr members need the complete
// WindowPresenter and StepCounter types to delete them.
WindowSession::~WindowSession() = default;

// The presenter is passed as a plain pointer and stays owned by the session, so the session must
// outlive its use.
engine::Backends WindowSession::backends() {
  return backends_->backends(presenter_.get());
}

void WindowSession::attach(Game& game) {
  game_ = &game;
  steps_->inner = game.traffic.get();
  game.runtime->setPhysics(steps_.get());
  game.runtime->setSceneEntered([this](engine::Scene& scene) { layers_.sceneEntered(scene); });
  std::vector<std::string> warnings;
  settings_ = engine::readPlayerSettings(game.dataDirectory / engine::kSettingsFileName, warnings);
  for (const std::string& w : warnings)
    std::fprintf(stderr, "roadline: %s\n", w.c_str());
  sceneLayer_->setRenderScale(settings_.renderScale);
  // The quality the game started at (Game.cpp), and each the player or a script chooses.
  game.runtime->quality().setRenderer([layer = sceneLayer_](const std::string& name) {
    if (auto quality = engine::graphicsQualityNamed(name)) layer->setQuality(*quality);
  });
  player_ = std::make_unique<engine::PlayerInput>(game.inputs, settings_.bindings);
  game.runtime->setPointerSpeed(settings_.pointerSpeed);
  // Keys and pads under the user interface, which takes them first while a field is typed in.
  layers_.add(std::make_unique<engine::InputLayer>(*player_));
  auto& ui = layers_.add(
      std::make_unique<engine::UiLayer>(*game.runtime, *textures_, *fonts_, settings_.uiScale));
  // A button clicked by the player clicks audibly.
  if (backends_->sound)
    ui.setClicked([sound = backends_->sound.get()] { sound->playCue(engine::Cue::Click); });
  if (settings_.rumble)
    backends_->device.setVibrator([player = player_.get()] { player->rumble(); });
  if (!noAds_)
    layers_.add(std::make_unique<engine::AdPlaceholders>(backends_->ads, *fonts_, interstitials_,
                                                         &game.runtime->translator()));
  // The log has said so already (prepareGame's warnings); the player sees it once too.
  const auto* store = dynamic_cast<const engine::SqlitePrefStore*>(game.prefs.get());
  if (store && store->heldByAnotherCopy())
    layers_.add(std::make_unique<engine::NoticeLayer>(
        *fonts_, kAnotherCopyNotice, &game.runtime->translator(),
        [runtime = game.runtime.get()] { return runtime->clock().time(); },
        kAnotherCopyNoticeSeconds));
}

void WindowSession::setDrawEveryFrame(bool every) noexcept {
  presenter_->setDrawEveryFrame(every);
}

void WindowSession::setAfterPresent(std::function<void()> hook) {
  presenter_->setAfterPresent(std::move(hook));
}

engine::DrawStats WindowSession::lastStats() const {
  return presenter_->lastStats();
}

std::vector<double>& WindowSession::frameTimes() {
  return presenter_->frameTimes();
}

double WindowSession::firstFrameMs() const {
  return presenter_->firstFrameMs();
}

bool WindowSession::closed() const noexcept {
  return window_->closeRequested();
}

// Shots within one second share a stem, so a number is added until the name is free: the second
// gets -2, the third -3. Before a game is attached the current folder is used.
std::filesystem::path WindowSession::nextScreenshotFile() const {
  const std::filesystem::path folder =
      (game_ ? game_->dataDirectory : std::filesystem::current_path()) / "screenshots";
  const std::string stem = "roadline-" + timestamp();
  std::filesystem::path file = folder / (stem + ".png");
  for (int n = 2; std::filesystem::exists(file); ++n)
    file = folder / (stem + "-" + std::to_string(n) + ".png");
  return file;
}

void WindowSession::pollEvents() {
  // After the first frame: the start does not wait for the pads.
  if (player_) player_->openPads();
  window_->pollEvents([this](const SDL_Event& e) {
    // May be null, and is passed on to the layers as such.
    engine::Scene* scene = game_ ? game_->runtime->scene() : nullptr;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && game_) {
      // Nothing stays held and nothing is heard while the window is away; game time goes on.
      if (player_) player_->releaseAll();
      game_->inputs.releaseAll();
      game_->runtime->pointersLost();
      if (backends_->sound) backends_->sound->setSuspended(true);
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED &&
        backends_->sound)
      backends_->sound->setSuspended(false);
    // Handled before the layers and not passed on to them. Repeats are skipped, so holding the key
    // takes one picture, which is written at the next draw.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) {
      presenter_->shootNextFrame(nextScreenshotFile());
      return;
    }
    // No return here: the layers are told of the new size as well.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      backends_->device.setScreenSize(window_->drawableSize());
    // With player input off, the window's own events above still work, but nothing reaches the
    // layers.
    if (!playerInput_) return;
    layers_.event(scene, e);
  });
  // The back key presses the back button on screen, once per press.
  if (player_ && game_ && game_->runtime->scene())
    for (int n = player_->takeBackPresses(); n > 0; --n)
      if (engine::pressBack(*game_->runtime->scene(), window_->drawableSize()) && backends_->sound)
        backends_->sound->playCue(engine::Cue::Click);
}

// Returns empty pixels when there is no scene, which screenshot turns into an error message.
engine::Pixels WindowSession::capture(const SceneObject* leaveOut) {
  engine::Scene* scene = game_ ? game_->runtime->scene() : nullptr;
  if (!scene) return {};
  const glm::ivec2 screen = window_->drawableSize();
  // Drawn again into the back buffer and read there: the scene has not changed since the
  // frame was presented, and nothing is presented now.
  engine::RenderTarget::bindScreen(screen);
  // The omission lasts for this one draw; if it were not reset below, the object would be missing
  // from the frames shown afterwards.
  layers_.leaveOut(leaveOut);
  layers_.draw(*scene, screen);
  layers_.leaveOut(nullptr);
  engine::Pixels pixels = engine::readFramebuffer(screen);
  // Blending can leave alpha below 255, which does not show on screen but would make the picture
  // partly transparent.
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      pixels.at(x, y).a = 255;
  return pixels;
}

std::optional<engine::Rect> WindowSession::screenRect(const SceneObject& object) const {
  return layers_.screenRect(object);
}

bool WindowSession::screenshot(const std::filesystem::path& file, std::string& error) {
  const engine::Pixels pixels = capture();
  if (pixels.empty()) {
    error = "no scene to draw";
    return false;
  }
  return engine::writePng(pixels, file, error);
}

int runWindowed(const Options& options, Game& game, WindowSession& session) {
  // What happens is printed as in a headless run (log lines, adverts, scene loads, faults).
  engine::EventPrinter printer([](const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  });
  game.runtime->events().setSink([&printer](const engine::Event& e) { printer(e); });
  // Events are printed as they come, so keeping them would only make memory grow with the length
  // of play.
  game.runtime->events().setKeepHistory(false);
  // Tells the printer that a frame is over once it is on screen, with the runtime's own frame
  // number.
  session.setAfterPresent(
      [&printer, &game] { printer.endFrame(game.runtime->clock().frameCount()); });
  if (!game.begin(options)) return 1;
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  // Starts at 1, so a limit of 10 lets the loop run nine frames.
  long frames = 1;
  while (!session.closed() && !game.runtime->quitRequested()) {
    if (options.frames && frames >= *options.frames) break;
    // Polled just before the frame, so the newest input counts in it. Polling can also bring the
    // close request, hence the second test.
    session.pollEvents();
    if (session.closed()) break;
    const auto now = clock::now();
    // Wall time between frames, at most a tenth of a second (a dragged window, a debugger).
    const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 1e-4, 0.1);
    // Takes the real time and not the limited one, so a pause of 2 s gives one frame of 0.1 s and
    // the other 1.9 s are dropped, not caught up.
    last = now;
    game.runtime->runFrame(dt);
    ++frames;
  }
  printer.flush();
  // The sink refers to the local printer, so it is removed before this function ends. Events
  // raised by the shutdown are therefore not printed.
  game.runtime->events().setSink({});
  game.runtime->shutdown();
  return 0;
}

} // namespace app
