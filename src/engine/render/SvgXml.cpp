/*
 * Turns XML text into a tree of elements by recursive descent, in a single pass with no separate
 * token list. A reader made for one call moves one position through the text: the top loop passes
 * over what lies between tags, and each element reads its attributes, then calls itself for its
 * children until its own closing tag. Names and values are copied into the tree, so the result
 * does not refer to the text. The first failure ends the whole read, and its message travels up
 * unchanged.
 */
#include "engine/render/SvgXml.h"

#include <cctype>

namespace engine {

// A linear search in source order, so with a repeated attribute the first one wins. The pointer
// leads into `attributes` and lasts only until that vector changes or the element goes.
const std::string* XmlElement::attribute(std::string_view key) const {
  for (const auto& [k, v] : attributes)
    if (k == key) return &v;
  return nullptr;
}

namespace {

class XmlReader {
public:
  XmlReader(std::string_view text, XmlLimits limits) : text_(text), limits_(limits) {}

  std::optional<XmlElement> document(std::string& error) {
    std::optional<XmlElement> root;
    while (skipMisc()) {
      if (root) return fail("a second root element", error);
      root = element(0, error);
      // `element` has already written `error` with its line number; calling `fail` here would
      // replace that message.
      if (!root) return std::nullopt;
    }
    if (!error_.empty()) return fail(error_, error);
    if (!root) return fail("no element", error);
    return root;
  }

private:
  std::optional<XmlElement> fail(const std::string& why, std::string& error) {
    // The line is where reading stands now, which for something unclosed is the end of the text.
    error = "line " + std::to_string(line_) + ": " + why;
    return std::nullopt;
  }
  bool atEnd() const { return at_ >= text_.size(); }
  char peek(std::size_t ahead = 0) const {
    // '\0' past the end lets callers compare `peek()` with a character without testing `atEnd()`
    // first.
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
  }
  bool startsWith(std::string_view s) const { return text_.substr(at_).starts_with(s); }
  void advance(std::size_t n = 1) {
    // Every move through the text comes here, which keeps `line_` right and `at_` at most the
    // text's size, as `substr` in `startsWith` requires.
    for (std::size_t i = 0; i < n && at_ < text_.size(); ++i, ++at_)
      if (text_[at_] == '\n') ++line_;
  }
  void skipSpace() {
    // The cast matters because `isspace` is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    while (!atEnd() && std::isspace(static_cast<unsigned char>(peek())))
      advance();
  }
  // Moves past `end`; false when the text ends first.
  bool skipPast(std::string_view end) {
    while (!atEnd() && !startsWith(end))
      advance();
    if (atEnd()) return false;
    advance(end.size());
    return true;
  }
  bool unclosed(const char* what) {
    error_ = std::string("an unclosed ") + what;
    return false;
  }
  // Passes over text, comments and declarations; true when an element starts here.
  bool skipMisc() {
    for (;;) {
      while (!atEnd() && peek() != '<')
        advance();
      // False has three meanings: the text ended, a closing tag is next, or `error_` was set.
      // Callers tell them apart by looking at `error_` and `atEnd()`.
      if (atEnd()) return false;
      // Tested before "<!", since a comment may contain '>': "<!-- a > b -->" must run to its
      // "-->".
      if (startsWith("<!--")) {
        if (!skipPast("-->")) return unclosed("comment");
      } else if (startsWith("<?")) {
        if (!skipPast("?>")) return unclosed("declaration");
      } else if (startsWith("<!")) {
        if (!skipPast(">")) return unclosed("declaration");
      } else {
        return !startsWith("</");
      }
    }
  }
  std::string name() {
    std::string n;
    while (!atEnd()) {
      const char c = peek();
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' ||
            c == '.'))
        break;
      n += c;
      advance();
    }
    return n;
  }
  static std::string unescape(std::string_view raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '&') {
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool done = false;
        for (auto [entity, c] : kNamed)
          if (raw.substr(i).starts_with(entity)) {
            out += c;
            // One less than the entity's length, as the loop adds the last step. Decoded text is
            // not read again: "&amp;lt;" gives "&lt;", not "<".
            i += entity.size() - 1;
            done = true;
            break;
          }
        if (done) continue;
      }
      // An '&' that starts none of the five entities is kept as it stands, so "&#65;" stays
      // "&#65;".
      out += raw[i];
    }
    return out;
  }

  std::optional<XmlElement> element(int depth, std::string& error) {
    // The root has depth 0, so a limit of 64 allows depths 0 to 63. This also bounds the
    // recursion, and with it the stack used.
    if (depth >= limits_.depth) return fail("elements nested too deep", error);
    if (++count_ > limits_.elements) return fail("too many elements", error);
    XmlElement e;
    e.line = line_;
    advance(); // '<'
    e.name = name();
    if (e.name.empty()) return fail("a tag without a name", error);
    for (;;) {
      skipSpace();
      if (atEnd()) return fail("the tag <" + e.name + "> is not closed", error);
      if (startsWith("/>")) {
        advance(2);
        return e;
      }
      if (peek() == '>') {
        advance();
        break;
      }
      std::string key = name();
      if (key.empty()) return fail("a stray character in <" + e.name + ">", error);
      skipSpace();
      if (peek() != '=') return fail("the attribute \"" + key + "\" has no value", error);
      advance();
      skipSpace();
      const char quote = peek();
      if (quote != '"' && quote != '\'')
        return fail("the attribute \"" + key + "\" is not quoted", error);
      advance();
      const std::size_t from = at_;
      // Only the quote that opened the value ends it, so the other kind may appear inside, as may
      // line breaks.
      while (!atEnd() && peek() != quote)
        advance();
      if (atEnd()) return fail("the attribute \"" + key + "\" is not closed", error);
      e.attributes.emplace_back(std::move(key), unescape(text_.substr(from, at_ - from)));
      advance();
    }
    for (;;) {
      const bool child = skipMisc();
      // Must come before the `atEnd()` test: an unclosed comment also leaves the reader at the
      // end, and would be reported as an unclosed element.
      if (!error_.empty()) return fail(error_, error);
      if (atEnd()) return fail("<" + e.name + "> is never closed", error);
      if (child) {
        auto c = element(depth + 1, error);
        if (!c) return std::nullopt;
        e.children.push_back(std::move(*c));
        continue;
      }
      // With no child, no error and text left, `skipMisc` can only have stopped at "</".
      advance(2); // "</"
      const std::string closing = name();
      // Space is allowed after the closing name, as in "</g >".
      skipSpace();
      if (closing != e.name || peek() != '>')
        return fail("</" + closing + "> closes <" + e.name + ">", error);
      advance();
      return e;
    }
  }

  std::string_view text_;
  XmlLimits limits_;
  std::size_t at_ = 0;
  int line_ = 1;
  std::size_t count_ = 0;
  std::string error_;
};

} // namespace

std::optional<XmlElement> readXml(std::string_view text, std::string& error, XmlLimits limits) {
  return XmlReader(text, limits).document(error);
}

} // namespace engine
