#pragma once
// Widgets for user-interface tests built in code: a rectangle placed from its parent's top left.

#include "engine/Scene.h"

#include "platform/Layout.h"

#include <glm/vec2.hpp>

#include <string>

namespace test {

inline SceneObject& widget(engine::Scene& s, const std::string& name, SceneObject* parent,
                           glm::vec2 at, glm::vec2 size) {
  SceneObject& o = s.create(name, parent);
  auto& l = o.add<Layout>();
  l.anchorMin = l.anchorMax = l.pivot = {0, 0};
  l.offset = at;
  l.size = size;
  return o;
}

} // namespace test
