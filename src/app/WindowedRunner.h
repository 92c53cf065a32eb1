#pragma once
// The game in a window: the window and its layers (3D scene, user interface, developer
// overlay), drawn and presented in the runtime's presentation phase at the end of every frame,
// with the window's keys (F11 full screen, F12 screenshot). Play runs frames on the wall clock;
// scenario scripts and --bench-frames run them at the fixed step, one drawn frame each.
//
//   WindowSession window(options, started);               // opens the window
//   auto game = makeGame(options, ..., window.backends()); // the runtime draws through it
//   window.attach(*game);                                  // events reach the game's inputs

#include "app/Game.h"
#include "app/Options.h"

#include "engine/input/PlayerInput.h"
#include "engine/input/PlayerSettings.h"
#include "engine/ui/TextLayout.h"
#include "engine/window/ScreenLayers.h"
#include "engine/window/Window.h"
#include "engine/window/WindowBackends.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class WindowPresenter;
class StepCounter;
} // namespace app
namespace engine {
class DevOverlay;
class SceneLayer;
class TextureCache;
} // namespace engine
namespace app {
class ScriptRunner;

class WindowSession {
public:
  // Opens the window (throws engine::WindowError) and makes the backends of the run.
  WindowSession(const Options& options, std::chrono::steady_clock::time_point started);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // For makeGame: the runtime draws every frame through the session's presenter.
  engine::Backends backends();
  // The game the window shows; it must go before the session. Its driving inputs take the
  // keys and pads as the player's settings file (settings.json in the data folder) binds them.
  void attach(Game& game);

  // Window events reach the game's input (play); scripts and benchmarks keep them out.
  void setPlayerInput(bool enabled) noexcept { playerInput_ = enabled; }
  // Handles pending events: the window's own, the keys of the session, then the layers.
  void pollEvents();
  bool closed() const noexcept;
  // Draws the scene again as the last frame left it and writes it as a PNG.
  bool screenshot(const std::filesystem::path& file, std::string& error);
  // The last frame drawn again and read back (opaque), optionally without an object and its
  // children; empty when there is no scene.
  engine::Pixels capture(const SceneObject* leaveOut = nullptr);
  // Where on screen the layers draw the object, if any does.
  std::optional<engine::Rect> screenRect(const SceneObject& object) const;
  // Where F12 writes: <data dir>/screenshots/roadline-YYYYMMDD-HHMMSS.png.
  std::filesystem::path nextScreenshotFile() const;
  // Runs after every present (scripts keep the window answering there).
  void setAfterPresent(std::function<void()> hook);
  // Off: frames are not drawn or presented, only the frames that picture commands check
  // (capture, screenshot) are; the game runs the same fixed steps either way.
  void setDrawEveryFrame(bool every) noexcept;

  // What the last frame cost to draw, and the wall milliseconds from each present to the next.
  engine::DrawStats lastStats() const;
  std::vector<double>& frameTimes();
  // Milliseconds from the start of the program to the first frame on screen.
  double firstFrameMs() const;

  engine::Window& window() noexcept { return *window_; }
  engine::ScreenLayers& layers() noexcept { return layers_; }
  engine::WindowBackends& windowBackends() noexcept { return *backends_; }
  // Pictures of sprites and textures as GL textures, shared by every layer.
  engine::TextureCache& textures() noexcept { return *textures_; }
  engine::SceneLayer& sceneLayer() noexcept { return *sceneLayer_; }
  engine::DevOverlay& overlay() noexcept { return *overlay_; }

private:
  Game* game_ = nullptr;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::WindowBackends> backends_;
  std::unique_ptr<engine::TextureCache> textures_;
  engine::ScreenLayers layers_;
  engine::SceneLayer* sceneLayer_ = nullptr;
  engine::DevOverlay* overlay_ = nullptr;
  std::unique_ptr<StepCounter> steps_;
  int lastSteps_ = 0; // physics steps of the frame drawn last
  std::unique_ptr<WindowPresenter> presenter_;
  engine::PlayerSettings settings_;
  // The faces the user interface and the advert placeholders draw text in.
  std::unique_ptr<engine::Fonts> fonts_;
  bool noAds_ = false;
  bool interstitials_ = true;
  std::unique_ptr<engine::PlayerInput> player_;
  bool playerInput_ = true;
};

// Plays until the window closes or the game quits; commits stored progress on the way out.
int runWindowed(const Options& options, Game& game, WindowSession& session);

} // namespace app
