#pragma once
// What an Animator's boolean parameters do on screen: short transform animations described in
// scene data, next to the Animator on the same object.
//
//   {"type": "Animator", "parameters": {"dashboardup": false, "dashboarddown": false}},
//   {"type": "AnimatorClips", "clips": [
//     {"when": "dashboardup", "seconds": 0.4, "ease": "outQuad",
//      "poses": [{"target": ".", "position": [0, 0, 0]}]},
//     {"when": "dashboarddown", "seconds": 0.4,
//      "poses": [{"target": ".", "position": [0, 170, 0]}]}]}
//
// A clip plays when its parameter turns true while the clip playing (or last played) has its
// own parameter false: each pose's target (a path of child names from the object, "." itself)
// glides from where it is to the pose's local position, rotation (Euler degrees) and scale,
// whichever the pose gives, over `seconds` of game time with the easing named (the tweens'
// names; default "outQuad"). A clip cut short by another starts the next from where things
// are. At the end the targets stay at the pose. Nothing plays while the object is hidden: a
// parameter on from the start (a train that crosses once shown) plays when it first shows.
// Engine-only.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tweens.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AnimatorPose {
  std::string target = ".";
  std::optional<Vec3> position;
  std::optional<Vec3> rotation; // Euler degrees
  std::optional<Vec3> scale;
};

struct AnimatorClip {
  std::string when;
  float seconds = 0.5f;
  Ease ease = Ease::Default;
  std::vector<AnimatorPose> poses;
};

class AnimatorClips final : public Component {
public:
  std::vector<AnimatorClip> clips;
};

} // namespace engine
