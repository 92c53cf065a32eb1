#pragma once
// Where the runtime's pointer path (Runtime::pointerDown and the rest) sends the presses,
// drags and releases of the user interface, and the step that lets lists glide and wheels
// return once a frame. The user interface's router is one (ui/PointerRouter.h); whoever
// builds the runtime owns it and hands it in, so the runtime knows no widget.

#include <glm/vec2.hpp>

#include <cstdint>

class VehicleKit;

namespace engine {

class Scene;

class PointerSink {
public:
  virtual ~PointerSink() = default;
  // sceneSerial tells scenes apart (nothing carries over to the next scene). Places are
  // screen pixels, origin top-left.
  virtual void down(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at,
                    std::int64_t pointer) = 0;
  virtual void move(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at,
                    std::int64_t pointer) = 0;
  // True when a button was clicked.
  virtual bool up(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at,
                  std::int64_t pointer) = 0;
  // Once a frame on game time, after the frame systems.
  virtual void update(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, float dt,
                      const VehicleKit& kit) = 0;
  // Every pointer lets go of what it holds, without a click.
  virtual void cancelAll() = 0;
};

} // namespace engine
