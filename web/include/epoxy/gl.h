#pragma once
// The browser build draws on WebGL2, which is OpenGL ES 3.0: emscripten's own GLES 3 headers
// stand in for libepoxy's, with its two version queries answered for WebGL2.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() {
  return false;
}
inline int epoxy_gl_version() {
  return 30;
}
