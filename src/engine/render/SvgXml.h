#pragma once
// The little XML that SVG icons are written in: elements with attributes and children, read
// from text. Comments, the <?xml ?> line, a DOCTYPE and text between tags are passed over;
// CDATA and entities other than the five named ones are not understood. Anything unclosed,
// mismatched or cut short is an error with the line it is on.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlElement> children;
  int line = 1;

  // The attribute's value, or nullptr.
  const std::string* attribute(std::string_view key) const;
};

struct XmlLimits {
  std::size_t elements = 20000;
  int depth = 64;
};

// The document's root element, or nothing with the reason in `error`.
std::optional<XmlElement> readXml(std::string_view text, std::string& error, XmlLimits limits = {});

} // namespace engine
