#pragma once
// Hands a web address to the desktop's opener, never through a shell.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// True for an http or https address with a host and no characters that are not allowed in
// a URL (no spaces, quotes, control characters).
bool isWebAddress(std::string_view address);

// Runs xdg-open with the address as its single argument, without waiting for it. False when
// the address is refused or the opener could not be started; when it starts but ends in
// failure (no browser, or one that would not start), refused runs later on another thread.
bool openInBrowser(std::string_view address, std::string* error = nullptr,
                   std::function<void()> refused = {});

} // namespace engine
