#pragma once
// Paints the pictures that scene data describes (ImageSource: a colour, a gradient, stripes, a
// file, an SVG drawing) into Pixels, so the game needs no binary art. Sprites and textures both
// come through here; TextureCache turns the result into GL textures.

#include "engine/render/Pixels.h"
#include "engine/scenes/ProceduralAssets.h"

#include <string>

namespace engine {

// The picture, or for a file that cannot be read (or an SVG file that cannot be drawn) a
// magenta-and-black checkerboard of the described size (so the fault shows on screen), with
// the reason in error.
Pixels paintPicture(const ImageSource& source, std::string& error);

} // namespace engine
