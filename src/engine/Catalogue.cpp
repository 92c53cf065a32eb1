#include "engine/Catalogue.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

// A quoted string at the start of `line` (after spaces): its text with escapes undone;
// nullopt when it is not one.
std::optional<std::string> quoted(std::string_view line, std::string& why) {
  const auto open = line.find_first_not_of(" \t");
  if (open == std::string_view::npos || line[open] != '"') {
    why = "expected a quoted string";
    return std::nullopt;
  }
  std::string out;
  for (std::size_t i = open + 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      if (line.find_first_not_of(" \t\r", i + 1) != std::string_view::npos) {
        why = "text after the closing quote";
        return std::nullopt;
      }
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= line.size()) break;
    switch (line[i]) {
    case 'n':
      out += '\n';
      break;
    case 't':
      out += '\t';
      break;
    case 'r':
      out += '\r';
      break;
    case '"':
    case '\\':
      out += line[i];
      break;
    default:
      why = std::string("unknown escape \\") + line[i];
      return std::nullopt;
    }
  }
  why = "no closing quote";
  return std::nullopt;
}

struct Entry {
  std::string id, text;
  bool fuzzy = false, unshown = false, any = false; // unshown: plural, or with a context
  // Which string continued lines add to: 0 none, 1 msgid, 2 msgstr.
  int open = 0;
};

} // namespace

Catalogue Catalogue::parse(std::string_view text, const std::string& name,
                           std::vector<std::string>& problems) {
  Catalogue catalogue;
  Entry entry;
  bool broken = false; // the entry has a fault and is left out
  const auto finish = [&] {
    if (entry.any && !broken && !entry.fuzzy && !entry.unshown && !entry.id.empty() &&
        !entry.text.empty())
      catalogue.texts_[entry.id] = entry.text;
    entry = Entry{};
    broken = false;
  };
  std::size_t number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    line.remove_prefix(first);
    const auto problem = [&](const std::string& why) {
      problems.push_back(name + ":" + std::to_string(number) + ": " + why);
      // Outside an entry there is nothing to leave out.
      broken = broken || entry.any;
    };
    if (line[0] == '#') {
      // Comments start the next entry; "#," lists its flags.
      if (entry.any) finish();
      if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string_view::npos)
        entry.fuzzy = true;
      continue;
    }
    std::string why;
    if (line[0] == '"') {
      const auto more = quoted(line, why);
      if (!more)
        problem(why);
      else if (entry.open == 1)
        entry.id += *more;
      else if (entry.open == 2)
        entry.text += *more;
      else
        problem("a string outside an entry");
      continue;
    }
    const auto space = line.find_first_of(" \t");
    const std::string_view keyword = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space);
    if (keyword == "msgctxt" || keyword == "msgid") {
      // A new entry; what came before it is done, whole or not.
      if (entry.any) finish();
      if (keyword == "msgctxt") {
        // Texts are keyed by their English alone: a text with a context is not ours to show.
        entry.unshown = true;
        entry.open = 0;
        continue;
      }
      const auto id = quoted(rest, why);
      if (!id) problem(why);
      entry.id = id.value_or("");
      entry.any = true;
      entry.open = 1;
    } else if (keyword == "msgid_plural") {
      entry.unshown = true;
      entry.open = 0;
    } else if (keyword == "msgstr" || keyword.rfind("msgstr[", 0) == 0) {
      if (!entry.any) {
        problem("msgstr without a msgid");
        continue;
      }
      const auto str = quoted(rest, why);
      if (!str) problem(why);
      entry.text = str.value_or("");
      entry.open = 2;
    } else {
      problem("unknown line \"" + std::string(keyword) + "\"");
    }
  }
  finish();
  return catalogue;
}

std::optional<Catalogue> Catalogue::read(const std::filesystem::path& file,
                                         std::vector<std::string>& problems) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problems.push_back(file.string() + ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string(), problems);
}

std::string_view Catalogue::translate(std::string_view english) const {
  const auto found = texts_.find(english);
  return found == texts_.end() ? english : std::string_view(found->second);
}

} // namespace engine
