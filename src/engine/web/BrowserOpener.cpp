// Web addresses in the browser: a new tab. Popup blockers let it through shortly after a tap
// or click; where the browser refuses, the page offers the address as a link to tap
// (web/page.js).
#ifdef __EMSCRIPTEN__
#include "engine/WebOpener.h"

#include <emscripten.h>

#include <string>

namespace engine {

namespace {
// clang-format off
EM_JS(int, roadline_open_tab, (const char* address), {
  return Module.roadlineOpenTab ? Module.roadlineOpenTab(UTF8ToString(address)) : 0;
});
// clang-format on
} // namespace

bool openInBrowser(std::string_view address, std::string* error, std::function<void()>) {
  if (!isWebAddress(address)) {
    if (error) *error = "not an http or https address";
    return false;
  }
  const std::string url(address);
  // Opened, or offered as a link where the browser would not open it by itself.
  if (roadline_open_tab(url.c_str()) == 0) {
    if (error) *error = "the page cannot open tabs";
    return false;
  }
  return true;
}

} // namespace engine
#endif
