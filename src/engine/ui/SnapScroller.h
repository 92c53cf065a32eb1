#pragma once
// The motion of a snapping list, in panels: dragged with the pointer, flung on release to the
// panel where the fling would carry it (at least the next one, for a quick flick), and gliding
// to its panel otherwise. Position 2 shows panel 2 where panel 0 sits at rest. Pure arithmetic
// on game time; the user-interface system moves the list's content by it.

namespace engine {

class SnapScroller {
public:
  // Seconds for the glide to cover about 95 % of the way to its panel.
  static constexpr float kGlideTime = 0.25f;
  // A release faster than this (panels per second) moves on by at least one panel.
  static constexpr float kFlick = 1.2f;

  float position() const noexcept { return position_; }
  bool dragging() const noexcept { return dragging_; }

  void grab();
  // Moved by the pointer (in panels, positive towards later panels).
  void drag(float panels);
  // Once a frame while dragged: the fling speed follows the frame's movement.
  void track(float dt);
  // Let go: the panel to settle on, among count panels.
  int release(int count);
  // Glides towards the panel (not while dragged).
  void update(int panel, float dt);
  // Jumps there (a list first seen).
  void jump(int panel);

private:
  float position_ = 0.0f;
  float velocity_ = 0.0f; // panels per second, while dragged
  float moved_ = 0.0f;    // since the last track
  bool dragging_ = false;
};

} // namespace engine
