#include "engine/WebOpener.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;
#endif

namespace engine {

bool isWebAddress(std::string_view address) {
  std::string_view rest;
  if (address.starts_with("https://"))
    rest = address.substr(8);
  else if (address.starts_with("http://"))
    rest = address.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
  for (unsigned char c : address) {
    if (c <= 0x20 || c >= 0x7f) return false;
    if (c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') return false;
  }
  return true;
}

// The browser build opens addresses in a new tab (web/BrowserOpener.cpp).
#ifndef __EMSCRIPTEN__
bool openInBrowser(std::string_view address, std::string* error, std::function<void()> refused) {
  if (!isWebAddress(address)) {
    if (error) *error = "not an http or https address";
    return false;
  }
  std::string url(address);
  std::vector<char*> argv{const_cast<char*>("xdg-open"), url.data(), nullptr};
  pid_t child = 0;
  const int rc = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    if (error) *error = std::string("xdg-open: ") + std::strerror(rc);
    return false;
  }
  // The opener returns quickly (it hands the address to the browser), but not at once: a
  // thread of its own waits for it, so it leaves no zombie and never holds the frame.
  try {
    std::thread([child, refused = std::move(refused)] {
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      // xdg-open ends in failure when it finds no browser or the browser will not start.
      if (refused && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) refused();
    }).detach();
  } catch (const std::system_error&) {
    int status = 0;
    waitpid(child, &status, WNOHANG); // no thread to be had: reap it if it is done already
  }
  return true;
}

#endif

} // namespace engine
