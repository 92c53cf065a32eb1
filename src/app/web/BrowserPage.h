#pragma once
// What the game tells the page it runs in (web/page.js). Browser build only.
#ifdef __EMSCRIPTEN__

namespace app::web {

// The frame wrote stored progress: the page copies /data to IndexedDB (one copy at a time;
// writes meanwhile are copied after it).
void flushStorage();
// Stored progress is kept for this page only: the page says so once on screen.
void storageLost();
// The first frame is drawn: the page notes when (milliseconds since the page was opened).
void firstFrameDrawn();
// A scenario script ended with this exit status.
void scriptFinished(int status);
// There is no WebGL2 to draw with: the page says so on screen.
void noWebGl(const char* reason);
// The game is shown in another language (and at the start): the page shows its own texts in
// it (asking roadline_translate for each) and reads right to left where it does.
void languageShown(const char* code, bool rightToLeft);

} // namespace app::web
#endif
