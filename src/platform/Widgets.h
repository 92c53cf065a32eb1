#pragma once
// User-interface widgets. They are data: the renderer draws them, the engine's input routes
// clicks to their bindings. Colours are straight RGBA, 0 to 1; sizes are canvas units.

#include "platform/Assets.h"
#include "platform/Component.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class Image : public Component {
public:
  Sprite* sprite() const noexcept { return sprite_; }
  void setSprite(Sprite& sprite) noexcept { sprite_ = &sprite; }
  void setSprite(const Ref<Sprite>& sprite) { sprite_ = &*sprite; }
  // How much of the image is drawn, 0 to 1; values outside are clamped.
  float fillAmount() const noexcept { return fillAmount_; }
  void setFillAmount(float fill) noexcept { fillAmount_ = std::clamp(fill, 0.0f, 1.0f); }

  // How a fill below 1 cuts the image: from the left (a bar), from the bottom, or round from
  // the top clockwise (a dial); fillFromEnd starts at the right, the top, or anticlockwise.
  enum class Fill { Horizontal, Vertical, Radial };
  Fill fillMethod = Fill::Horizontal;
  bool fillFromEnd = false;
  // Multiplies the sprite (a plain white image without one).
  glm::vec4 color{1.0f};
  // Keeps the sprite's proportions inside the rectangle.
  bool preserveAspect = false;

private:
  Sprite* sprite_ = nullptr;
  float fillAmount_ = 1.0f;
};

class Text : public Component {
public:
  const std::string& text() const noexcept { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
  float fontSize = 40.0f;
  glm::vec4 color{1.0f};
  Align alignment = Align::Center;
  bool bold = false;
  // Lines break at spaces to stay inside the rectangle; too long a text is set smaller.
  bool wrap = true;
  // Shown in the player's language (its English text is the catalogue's key); false for what
  // the player typed or the game filled in (names, an age), shown as it stands.
  bool translate = true;

private:
  std::string text_;
};

// A button runs its bindings when clicked while active in hierarchy and interactable. The
// bindings come from scene data and are already wrapped by the engine's failure boundary.
class Button : public Component {
public:
  using Binding = std::function<void()>;
  bool interactable() const noexcept { return interactable_; }
  void setInteractable(bool interactable) noexcept { interactable_ = interactable; }
  // A click (press and release over the button); true if the bindings ran.
  bool click() const;
  // Held down and let go: the press and release bindings (on-screen pedals and the like).
  bool press() const;
  bool release() const;

  std::vector<Binding> onClick;
  std::vector<Binding> onPress;
  std::vector<Binding> onRelease;

  // How it looks: its Image is tinted by the colour of its state (and shows the state's sprite
  // where one is given).
  glm::vec4 normalColor{1.0f};
  glm::vec4 hoverColor{0.92f, 0.92f, 0.92f, 1.0f};
  glm::vec4 pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
  glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  Sprite* hoverSprite = nullptr;
  Sprite* pressedSprite = nullptr;
  Sprite* disabledSprite = nullptr;

private:
  bool runs(const std::vector<Binding>& bindings) const;
  bool interactable_ = true;
};

// A slider with a value between its bounds; setting a different value notifies listeners.
class Slider : public Component {
public:
  using Listener = std::function<void(float)>;
  float value() const noexcept { return value_; }
  void setValue(float value);
  float minValue = 0.0f;
  float maxValue = 1.0f;
  // Values are rounded to whole numbers (an age).
  bool wholeNumbers = false;
  std::vector<Listener> onValueChanged;

private:
  float value_ = 0.0f;
};

// Fades a panel and everything under it.
class CanvasGroup : public Component {
public:
  float alpha() const noexcept { return alpha_; }
  void setAlpha(float alpha) noexcept { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

private:
  float alpha_ = 1.0f;
};
