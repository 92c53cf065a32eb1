#pragma once
// UTF-8 text as code points, for setting text and for editing text fields a character (not a
// byte) at a time. Malformed bytes read as U+FFFD, never past the end.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::vector<char32_t> decodeUtf8(std::string_view text);
std::string encodeUtf8(const std::vector<char32_t>& codePoints);
// Characters (code points) in the text.
std::size_t utf8Length(std::string_view text);
// The text cut to at most `characters` code points (never inside a character).
std::string utf8Prefix(std::string_view text, std::size_t characters);
// The text without its last character.
std::string utf8DropLast(std::string_view text);

} // namespace engine
