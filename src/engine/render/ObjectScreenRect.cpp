/*
 * Walks an object and its active descendants, wraps each shape in a sphere, and grows one pixel
 * rectangle round the projected corners of the cubes that enclose those spheres. World scale is
 * carried down the walk beside each object, while position and rotation are asked of the object
 * itself. The result errs on the large side, as a cube reaches beyond its sphere.
 */
#include "engine/render/ObjectScreenRect.h"

#include "engine/Shape.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/VehicleKit.h"

#include <algorithm>
#include <vector>

namespace engine {

std::optional<Rect> objectScreenRect(const SceneObject& object, const ViewSetup& view,
                                     glm::ivec2 screen) {
  if (screen.x <= 0) return std::nullopt;
  // The object's world scale, as the scene works it out (parents' scales multiplied).
  Vec3 scale = object.localScale();
  for (const SceneObject* p = object.parent(); p; p = p->parent())
    scale *= p->localScale();
  const glm::mat4 viewProjection = view.projection * view.view;
  const glm::vec2 size(screen);
  bool any = false;
  glm::vec2 low(1e9f), high(-1e9f);
  bool behind = false;
  auto sphere = [&](Vec3 centre, float radius) {
    // The bits of the counter pick the signs: corner 5 is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p =
          centre + radius * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
      const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
      // Dividing by a w near zero or below would throw the point far off or mirror it, so such
      // corners are only noted.
      if (clip.w <= kNearPlane) {
        behind = true;
        continue;
      }
      const glm::vec2 ndc = glm::vec2(clip) / clip.w;
      const glm::vec2 pixel((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
      low = glm::min(low, pixel);
      high = glm::max(high, pixel);
      any = true;
    }
  };
  // Every shape of the object and of its active children, as bounding spheres.
  std::vector<std::pair<const SceneObject*, Vec3>> stack{{&object, scale}};
  while (!stack.empty()) {
    // Copied out, since pop_back destroys the element.
    auto [o, s] = stack.back();
    stack.pop_back();
    // Skipping here also skips the children, which are pushed only at the end of the loop.
    if (!o->activeInHierarchy() || o->removed()) continue;
    for (const auto& c : o->components())
      if (const auto* shape = dynamic_cast<const Shape*>(c.get())) {
        float r = 0.5f * glm::length(glm::abs(s) * shape->size);
        if (measuredMesh(shape->kind)) {
          // An outline's or a profile's reach from the object's origin.
          float reach = 0;
          for (auto p : shape->profile)
            reach = std::max(reach, glm::length(p));
          // A lathe is turned round y, so its profile reaches as far along x as along z; an
          // extrusion is centred on x = 0 and reaches half its width.
          const float across = shape->kind == ShapeKind::Lathe ? reach : shape->size.x * 0.5f;
          r = glm::length(glm::abs(s) * Vec3(across, reach, reach));
        }
        sphere(o->position() + o->rotation() * (s * shape->center), r);
      } else if (const auto* box = dynamic_cast<const BoxCollider*>(c.get())) {
        // A vehicle's shadow spreads round its body.
        if (!box->trigger && o->get<Vehicle>())
          sphere(o->position(), 0.5f * glm::length(glm::abs(s) * box->size) + 0.5f);
      }
    for (const SceneObject* child : o->children())
      stack.push_back({child, s * child->localScale()});
  }
  // Tested before `behind`: an object with no corner in front of the eye gives nothing, not the
  // whole screen.
  if (!any) return std::nullopt;
  if (behind) return Rect{0, 0, size.x, size.y};
  // An object wholly off to one side gives an empty rectangle on that edge: on a screen 800 wide,
  // 900 to 1000 becomes 800 with width 0.
  low = glm::clamp(low, glm::vec2(0.0f), size);
  high = glm::clamp(high, glm::vec2(0.0f), size);
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace engine
