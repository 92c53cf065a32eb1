/*
 * Walks the text one character at a time and builds a new string that is fit to print. decodeAt
 * measures the character at a position, and printableText then copies it whole or writes an escape
 * in its place. Where decodeAt finds no character, a single byte is escaped and decoding starts
 * again at the next one.
 */
#include "app/PrintableText.h"

#include <cstdint>
#include <cstdio>

namespace app {

namespace {

// The length of the well-formed UTF-8 character at text[i] and its code point; 0 when the
// byte there starts none (a stray continuation byte, an overlong form, a surrogate, past
// U+10FFFF, cut short).
std::size_t decodeAt(std::string_view text, std::size_t i, char32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  // Tested before the loop, so no byte past the end is read; a character cut short is escaped byte
  // by byte.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i + k) & 0x3F);
  }
  // least is the smallest code point that needs this many bytes: C0 AF decodes to 0x2F, below
  // 0x80, and is refused as overlong.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool escaped(char32_t c) {
  return (c >= 0x7f && c <= 0x9f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0x2028 || c == 0x2029;
}

} // namespace

std::string printableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char escape[16];
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t length = decodeAt(text, i, c);
    if (length == 0) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[i]));
      out += escape;
      // Only the bad byte is passed over, so a good character behind it survives: E2 41 gives \xE2
      // and then A.
      ++i;
      continue;
    }
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c < 0x20 || c == 0x7f) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
      out += escape;
    } else if (escaped(c)) {
      // The highest code point escaped() accepts is U+2069, so four digits are enough.
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    } else {
      out.append(text, i, length);
    }
    i += length;
  }
  return out;
}

} // namespace app
