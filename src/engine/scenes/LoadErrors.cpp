/*
 * Turns load errors into lines of text as they are added, so the messages no longer need the
 * documents they came from.
 */
#include "engine/scenes/LoadErrors.h"

#include "engine/scenes/JsonDocument.h"

namespace engine {

namespace {
// Needs an origin with a document, and a node that belongs to that document.
std::string placeOf(const DataValue& where) {
  std::string place = where.origin->document->name();
  std::string path = where.origin->document->pathOf(*where.node);
  place.append(": ").append(path.empty() ? "top level" : path);
  return place;
}
} // namespace

void LoadErrors::add(const DataValue& where, std::string_view what) {
  std::string line = placeOf(where);
  line.append(": ").append(what);
  // Goes from the innermost prefab instance outwards and stops at an origin without one. An
  // instance is written in the file around it, so its place is looked up with the outer origin.
  for (const DataOrigin* o = where.origin; o && o->instance; o = o->outer)
    line.append(" (in the prefab instance at ")
        .append(placeOf({o->instance, o->outer}))
        .append(")");
  messages_.push_back(std::move(line));
}

void LoadErrors::addFile(std::string_view file, std::string_view what) {
  std::string line(file);
  line.append(": ").append(what);
  messages_.push_back(std::move(line));
}

void LoadErrors::addAll(const LoadErrors& other) {
  messages_.insert(messages_.end(), other.messages_.begin(), other.messages_.end());
}

std::string LoadErrors::joined() const {
  std::string text;
  // The line break goes between messages only, so no errors give an empty text.
  for (const std::string& m : messages_) {
    if (!text.empty()) text.push_back('\n');
    text.append(m);
  }
  return text;
}

} // namespace engine
