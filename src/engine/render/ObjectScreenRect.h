#pragma once
// Where on a frame's screen an object's shapes (and its children's) can show, for picture
// checks and picking: the bounding spheres of its shapes, and of a vehicle's shadow round its
// body, projected through the frame's view. Apart from the drawing: nothing here is drawn.

#include "engine/render/Batch2D.h"
#include "engine/render/ViewSetup.h"

#include <optional>

class SceneObject;

namespace engine {

// In pixels from the top-left of a `screen` of that size; nothing when the object has no
// shapes shown. The whole screen when a part of it is behind the eye.
std::optional<Rect> objectScreenRect(const SceneObject& object, const ViewSetup& view,
                                     glm::ivec2 screen);

} // namespace engine
