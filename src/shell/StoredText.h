#pragma once
// Texts the player typed, read back from the store. Typing keeps them to their field's
// length, but the store may hold anything (another version, a hand edit): read back, they are
// cut to the same length, so a name of millions of characters is never laid out on screen.

#include "platform/PrefStore.h"

#include <cstddef>
#include <string>
#include <string_view>

// The stored text of key, at most `characters` characters (code points; never cut inside one).
std::string storedText(const PrefStore& prefs, std::string_view key, std::size_t characters);
// The same cut for any text.
std::string firstCharacters(std::string_view text, std::size_t characters);
