#pragma once
// Stored picture indices and the lists they index.

#include "platform/Behaviour.h"

#include <string_view>

// Element index of pictures. A stored index outside the list (the scene's list shrank after
// it was stored) shows element 0 and logs one warning; an empty list is a missing reference.
Sprite& pictureAt(Device& device, List<Ref<Sprite>>& pictures, int index,
                  std::string_view storedKey);
