// The browser build's stb: the desktop links Debian's libstb, which holds the implementations;
// here they are compiled once, from the same headers.
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#endif
