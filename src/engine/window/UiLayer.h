#pragma once
// The user interface on screen: the scene's canvases drawn through the 2D batch over the 3D
// scene, widget by widget in drawing order (UiLayout.h), and the window's mouse, touches and
// typing passed into the runtime's pointer path.
//
// What each widget shows:
// - an Image: its sprite (plain white without one) tinted by its colour, filled as a bar, a
//   column or a dial below a fill of 1, its proportions kept if asked; on a Button, tinted (or
//   replaced) by the button's state: normal, hovered by the mouse, pressed, not interactable;
//   on a SteeringWheel, turned by the wheel's angle;
// - a Text: set in its rectangle at its size on the canvas's scale times the player's UI
//   scale, never smaller than a readable size, shrunk to fit down to that size;
// - a Slider: the filled part of its track and a handle at its value;
// - a TextField being typed in: a blinking caret after its text;
// - a Minimap: the map of the level round its target (MinimapView.h);
// - everything under a CanvasGroup faded by its alpha; a snapping list's panels only inside it.

#include "engine/render/Batch2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/MinimapView.h"
#include "engine/ui/TextDrawer.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPrefetch.h"
#include "engine/window/ScreenLayers.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

class Button;
class Text;

namespace engine {

class Runtime;

// How a Text is set on a canvas of this scale at the player's UI scale, in a language that
// reads right to left or not (all but its colour): as the layer draws it, and as the fit check
// (tests) sets every translation.
TextStyle textStyleOf(const ::Text& text, float canvasScale, float uiScale, bool rightToLeft);

class UiLayer final : public ScreenLayer {
public:
  // The smallest text drawn, in pixels (at a UI scale of 1).
  static constexpr float kSmallestText = 14.0f;

  UiLayer(Runtime& runtime, TextureCache& textures, Fonts& fonts, float uiScale = 1.0f);

  bool event(Scene* scene, const SDL_Event& event) override;
  void draw(Scene& scene, glm::ivec2 screen, DrawStats& stats) override;
  void leaveOut(const SceneObject* object) override;
  std::optional<Rect> screenRect(const SceneObject& object) const override;
  void sceneEntered(Scene& scene) override;

  // Runs when the player's pointer clicks a button (the click's sound).
  void setClicked(std::function<void()> clicked) { clicked_ = std::move(clicked); }
  // The pixel size a Text of this size in canvas units is drawn at on a canvas of this scale.
  float textPixels(float fontSize, float canvasScale) const;
  // How a text is set at a canvas scale, but for its colour: as drawn and as made ahead.
  TextStyle textStyle(const ::Text& text, float canvasScale) const;
  // What a Text shows: its text in the player's language, unless it is not to be translated.
  std::string_view shown(const ::Text& text) const;

private:
  void drawImage(const SceneObject& o, Rect rect, float alpha);
  void drawText(const SceneObject& o, Rect rect, float alpha, float scale);
  void drawSlider(const SceneObject& o, Rect rect, float alpha);
  void startOrStopTyping(glm::ivec2 screen);
  // Whether the runtime's pointer router holds the button pressed.
  bool pressed(const Button& button) const;
  // The scene's canvases and the minimap's sources, looked up again when its structure changes.
  void lookUp(const Scene& scene);
  // What the first frame's widgets will draw, copied for UiPrefetch.
  UiPrefetchJobs prefetchJobs(const std::vector<PlacedWidget>& widgets, glm::ivec2 screen) const;

  Runtime& runtime_;
  TextureCache& textures_;
  TextDrawer text_;
  float uiScale_;
  std::unique_ptr<Batch2D> batch_;
  std::optional<glm::vec2> mouse_;
  const Button* hovered_ = nullptr;
  bool typingOn_ = false;
  std::function<void()> clicked_;
  std::set<const SceneObject*> leftOut_;
  // Where each widget was drawn in the last frame.
  std::unordered_map<const SceneObject*, Rect> drawn_;
  const Scene* lookedUp_ = nullptr;
  std::uint64_t lookedUpVersion_ = 0;
  std::vector<SceneObject*> canvases_;
  std::vector<SceneObject*> cameras_;
  MinimapSources mapSources_;
};

} // namespace engine
