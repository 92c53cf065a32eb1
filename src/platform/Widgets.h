#pragma once
// User-interface widgets. They are data: the renderer draws them, the engine's input routes
// clicks to their bindings.

#include "platform/Assets.h"
#include "platform/Component.h"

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

private:
  Sprite* sprite_ = nullptr;
  float fillAmount_ = 1.0f;
};

class Text : public Component {
public:
  const std::string& text() const noexcept { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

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
