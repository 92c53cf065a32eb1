#include "engine/ui/PointerRouter.h"

#include "engine/Scene.h"

#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace engine {

namespace {
bool catchesPointer(const SceneObject& o) {
  return o.get<Image>() || o.get<Button>();
}
} // namespace

PointerHit hitAt(const Scene& scene, glm::ivec2 screen, glm::vec2 at) {
  const auto widgets = drawOrder(scene, screen);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (!catchesPointer(*it->object) || !it->rect.contains(at)) continue;
    PointerHit hit;
    hit.widget = it->object;
    for (SceneObject* o = it->object; o; o = o->parent())
      if (Button* button = o->get<Button>()) {
        if (button->interactable()) hit.button = button;
        break;
      }
    return hit;
  }
  return {};
}

void PointerRouter::down(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at) {
  pressed_ = hitAt(scene, screen, at).button;
  pressedScene_ = sceneSerial;
  if (pressed_) pressed_->press();
}

bool PointerRouter::up(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at) {
  Button* pressed = pressedScene_ == sceneSerial ? pressed_ : nullptr;
  pressed_ = nullptr;
  if (!pressed || pressed->removed()) return false;
  const bool over = hitAt(scene, screen, at).button == pressed;
  pressed->release();
  // The release may have hidden it or changed the scene: click checks again.
  return over && pressed->click();
}

} // namespace engine
