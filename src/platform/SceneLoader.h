#pragma once
// Scene loading. Requests take effect at the end of the frame (the last request of a frame
// wins); the old scene's behaviours, routines and tweens are discarded with it.

#include <string>
#include <string_view>

class SceneLoader {
public:
  virtual ~SceneLoader() = default;
  // Loads the scene of that name from the build list; an unknown name is logged and ignored.
  virtual void load(std::string_view name) = 0;
  // Reloads the active scene by its build index.
  virtual void reloadActive() = 0;
  virtual std::string activeName() const = 0;
  // Place of the active scene in the build list, -1 for a scene built outside it.
  virtual int activeBuildIndex() const = 0;
};
