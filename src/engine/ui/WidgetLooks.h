#pragma once
// How widgets look, worked out without drawing: a button's state and the colour and sprite it
// shows in it, the triangles of a partly filled image (a bar or a dial), and a sprite fitted
// into a rectangle with its proportions kept. The user-interface layer draws what these give.

#include "engine/render/DrawList2D.h"

#include "platform/Widgets.h"

#include <vector>

namespace engine {

enum class ButtonState { Normal, Hovered, Pressed, Disabled };

glm::vec4 buttonTint(const Button& button, ButtonState state);
// The sprite a button's image shows in a state: the state's own, else the image's.
const Sprite* buttonSprite(const Button& button, ButtonState state, const Sprite* normal);

// The triangles that draw `fill` (0 to 1) of a picture over `to` (uv its part of the texture):
// a bar cut from the left or the right, a column from the bottom or the top, or a dial swept
// round the centre from the top, clockwise (or anticlockwise from the end). Empty at 0.
std::vector<Vertex2D> filledQuad(Rect to, Rect uv, Image::Fill method, bool fromEnd, float fill,
                                 glm::vec4 tint);

// The largest rectangle of the picture's proportions centred in `to`.
Rect fitAspect(Rect to, glm::vec2 pictureSize);

} // namespace engine
