#pragma once
// The persistent key-value store of integers and strings. Keys are case-sensitive and used
// exactly as the game's key table spells them. Reads are answered from memory; a write
// replaces the value at once and reaches storage at the end of the frame.

#include <string>
#include <string_view>

class PrefStore {
public:
  virtual ~PrefStore() = default;
  // The stored integer, 0 when the key is missing (or holds a string).
  virtual int getInt(std::string_view key) const = 0;
  // The stored integer, fallback when the key is missing (or holds a string).
  virtual int getInt(std::string_view key, int fallback) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  // The stored string, empty when the key is missing (or holds an integer).
  virtual std::string getString(std::string_view key) const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
};
