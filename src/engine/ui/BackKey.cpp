#include "engine/ui/BackKey.h"

#include "engine/ui/UiComponents.h"
#include "engine/ui/UiLayout.h"

#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace engine {

bool pressBack(Scene& scene, glm::ivec2 screen) {
  const auto widgets = drawOrder(scene, screen);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    const SceneObject& o = *it->object;
    if (!o.get<BackButton>()) continue;
    const Button* button = o.get<Button>();
    if (!button || !button->interactable()) continue;
    button->press();
    button->release();
    return button->click();
  }
  return false;
}

} // namespace engine
