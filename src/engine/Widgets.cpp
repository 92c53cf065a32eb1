#include "platform/Widgets.h"

#include "platform/SceneObject.h"

#include <cmath>

bool Button::runs(const std::vector<Binding>& bindings) const {
  if (!object().activeInHierarchy() || !interactable_) return false;
  // A binding may deactivate the button or load a scene; the rest still run, as on a device.
  const auto snapshot = bindings;
  for (const Binding& binding : snapshot)
    if (binding) binding();
  return true;
}

bool Button::click() const {
  return runs(onClick);
}
bool Button::press() const {
  return runs(onPress);
}
bool Button::release() const {
  return runs(onRelease);
}

void Slider::setValue(float value) {
  value = std::clamp(value, minValue, maxValue);
  if (wholeNumbers && std::ceil(minValue) <= std::floor(maxValue))
    value = std::clamp(std::round(value), std::ceil(minValue), std::floor(maxValue));
  if (value == value_) return;
  value_ = value;
  const auto listeners = onValueChanged;
  for (const Listener& listener : listeners)
    if (listener) listener(value_);
}
