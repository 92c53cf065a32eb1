#pragma once
// Objects named by a path of child names below another ("Lamps/Front left"), as scene data
// names a vehicle's parts, an animation's targets and a text field's children.

#include <string_view>

class SceneObject;

namespace engine {

// The object at a path of child names below root, or nullptr; removed children do not count.
SceneObject* childAtPath(SceneObject& root, std::string_view path);

} // namespace engine
