/*
 * Passes the game's notices to handlers that the page may have set on its `Module` object. Each
 * C++ function calls one JavaScript stub, which looks the handler up at the moment of the call and
 * does nothing if it is absent. No result comes back, so the caller cannot tell whether the page
 * reacted.
 */
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserPage.h"

#include <emscripten.h>

namespace app::web {

namespace {
// Each hook is the page's, when it has one (a page of someone else's may not).
// clang-format off
EM_JS(void, roadline_flush_storage, (), {
  if (Module.roadlineFlush) Module.roadlineFlush();
});
EM_JS(void, roadline_storage_lost, (), {
  if (Module.roadlineStorageLost) Module.roadlineStorageLost();
});
EM_JS(void, roadline_first_frame, (), {
  if (Module.roadlineFirstFrame) Module.roadlineFirstFrame();
});
EM_JS(void, roadline_script_finished, (int status), {
  if (Module.roadlineScriptFinished) Module.roadlineScriptFinished(status);
});
// The text is copied into a JavaScript string during the call, so `reason` need only stay valid
// until it returns.
EM_JS(void, roadline_no_webgl, (const char* reason), {
  if (Module.roadlineNoWebGl) Module.roadlineNoWebGl(UTF8ToString(reason));
});
EM_JS(void, roadline_language_shown, (const char* code, int rightToLeft), {
  if (Module.roadlineLanguageShown) Module.roadlineLanguageShown(UTF8ToString(code), !!rightToLeft);
});
// clang-format on
} // namespace

void flushStorage() {
  roadline_flush_storage();
}
void storageLost() {
  roadline_storage_lost();
}
void firstFrameDrawn() {
  roadline_first_frame();
}
void scriptFinished(int status) {
  roadline_script_finished(status);
}
void noWebGl(const char* reason) {
  roadline_no_webgl(reason);
}
void languageShown(const char* code, bool rightToLeft) {
  // The flag crosses as 1 or 0, and `!!` in the stub makes it a real boolean for the handler.
  roadline_language_shown(code, rightToLeft ? 1 : 0);
}

} // namespace app::web
#endif
