/*
 * Converts between UTF-8 bytes and code points, and counts or cuts text by character. One decoding
 * step serves decoding, counting and cutting, so they agree on where a character ends. Malformed
 * input does not stop it: it decodes to U+FFFD and reading goes on, while the cutting functions
 * copy the original bytes.
 */
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point at text[i], and how many bytes it takes (at least 1).
char32_t next(std::string_view text, std::size_t i, std::size_t& length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // Stays 1 on a bad lead or a broken sequence, so reading resumes at the very next byte: E2 82 41
  // gives two replacements, then 'A'.
  length = 1;
  if (lead < 0x80) return lead;
  int count = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    count = 1;
    cp = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 2;
    cp = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 3;
    cp = lead & 0x07;
    least = 0x10000;
  } else {
    return kReplacement;
  }
  // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
  for (int k = 1; k <= count; ++k) {
    const std::size_t at = i + static_cast<std::size_t>(k);
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (byte(at) & 0x3F);
  }
  // A complete sequence is consumed whole even if its value is refused below: C0 80 gives one
  // replacement, not two.
  length = static_cast<std::size_t>(count) + 1;
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kReplacement;
  return cp;
}

void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // 0xE9 becomes C3 A9: the top bits, 3, go into the lead and the low six, 0x29, into the
    // continuation.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

} // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    out.push_back(next(text, i, length));
    // At least 1 each time, so the loop ends on any input.
    i += length;
  }
  return out;
}

std::string encodeUtf8(const std::vector<char32_t>& codePoints) {
  std::string out;
  for (char32_t cp : codePoints)
    append(out, cp);
  return out;
}

std::size_t utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) {
    std::size_t length = 1;
    next(text, i, length);
    i += length;
  }
  return n;
}

// Cuts only between characters; asking for more than there are returns the whole text.
std::string utf8Prefix(std::string_view text, std::size_t characters) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < characters && i < text.size(); ++n) {
    std::size_t length = 1;
    next(text, i, length);
    i += length;
  }
  return std::string(text.substr(0, i));
}

std::string utf8DropLast(std::string_view text) {
  const std::size_t n = utf8Length(text);
  // The test keeps n - 1 from wrapping round on empty text.
  return n == 0 ? std::string() : utf8Prefix(text, n - 1);
}

} // namespace engine
