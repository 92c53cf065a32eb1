#pragma once
// The picture ground materials read (the Ground shader variant): value noise that repeats
// seamlessly across the picture's edges, so that it tiles over a field or a road; the shader
// reads it once a pixel. Red holds large soft blobs (where the patches lie), green a fine grain,
// blue blobs between the two (lighter and darker stretches of one colour). Made once, when the
// renderer starts.

#include "engine/render/Pixels.h"

namespace engine {

inline constexpr int kGroundNoiseSide = 128; // pixels

Pixels groundNoisePicture();

} // namespace engine
