#include "engine/ui/BackKey.h"

#include "engine/ui/PointerRouter.h"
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
    // A back button under another widget (a loading screen over the level list) is one the
    // player cannot see or tap, so the key leaves it too.
    glm::vec2 centre{0, 0};
    for (const glm::vec2 corner : it->corners())
      centre += corner * 0.25f;
    if (hitAt(widgets, centre).button != button) continue;
    button->press();
    button->release();
    return button->click();
  }
  return false;
}

} // namespace engine
