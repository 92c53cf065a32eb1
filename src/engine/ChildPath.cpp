/*
 * Goes down the child lists from the root, one name per turn, until the path is used up or a name
 * finds no match.
 */
#include "engine/ChildPath.h"

#include "platform/SceneObject.h"

namespace engine {

SceneObject* childAtPath(SceneObject& root, std::string_view path) {
  SceneObject* at = &root;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    SceneObject* next = nullptr;
    for (SceneObject* child : at->children())
      if (!child->removed() && child->name() == name) {
        next = child;
        break;
      }
    at = next;
    // A trailing slash leaves nothing to look for, so "Lamps/" finds what "Lamps" does.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

} // namespace engine
