#pragma once
// User-interface layout. A widget's rectangle is anchored to its parent's: anchorMin and
// anchorMax are fractions of the parent's rectangle (origin top-left, y down); pivot is the
// point of the widget, as fractions of its own rectangle, that sits offset away from the
// anchors' point (the anchors' rectangle taken at the pivot fractions); size is added to the
// anchors' span. Offset and size are in units of the canvas's reference resolution. Equal
// anchors give a fixed-size widget; anchors 0 and 1 stretch it with the parent.
//
// The root of a user interface carries a Canvas, laid over the whole screen and scaled so that
// its reference height matches the screen's height (a wider screen shows more canvas units
// across). A widget without a Layout fills its parent. A button's hit area is its rectangle.

#include "platform/Component.h"

#include <glm/vec2.hpp>

class Layout : public Component {
public:
  glm::vec2 anchorMin{0.0f, 0.0f};
  glm::vec2 anchorMax{1.0f, 1.0f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 offset{0.0f, 0.0f};
  glm::vec2 size{0.0f, 0.0f};
};

class Canvas : public Component {
public:
  glm::vec2 referenceSize{1920.0f, 1080.0f};
};
