/*
 * Resolves a stored index to a sprite that exists: with 5 pictures, index 7 gives picture 0.
 */
#include "shell/PictureList.h"

#include <string>

Sprite& pictureAt(Device& device, List<Ref<Sprite>>& pictures, int index,
                  std::string_view storedKey) {
  if (pictures.has(index)) return *pictures[index];
  // Keeps an empty list from logging a fallback picture it does not have.
  if (pictures.has(0))
    device.log("warning: stored " + std::string(storedKey) + " " + std::to_string(index) +
               " is outside the " + std::to_string(pictures.count()) + " pictures of " +
               std::string(pictures.name()) + "; showing picture 0");
  return *pictures[0];
}
