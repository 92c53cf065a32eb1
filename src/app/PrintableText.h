#pragma once
// Stored strings as the terminal is shown them: whatever the store holds (another version's
// data, a hand edit), printing it never sends the terminal an escape sequence or turns the
// text round. Control characters (C0, DEL, C1), bidirectional embeddings, overrides and
// isolates, line and paragraph separators and bytes that are no UTF-8 are written as escapes;
// a backslash is doubled, so every printed text reads back as one stored text.

#include <string>
#include <string_view>

namespace app {

// \n, \r, \t and \\; \xNN for any other C0 control, DEL and a byte that is no UTF-8;
// \u0085-style escapes for C1 controls and the others above. Anything else as it is.
std::string printableText(std::string_view text);

} // namespace app
