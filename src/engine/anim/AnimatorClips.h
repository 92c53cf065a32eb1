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
//
// A looped clip (a figure's walk) gives "loop" seconds and tracks instead of poses:
//
//     {"when": "walk", "loop": 1.0, "blend": 0.25, "phase": 0.3,
//      "tracks": [{"target": "Body/LegL", "rotation": [[25, 0, 0], [-25, 0, 0]]},
//                 {"target": "Body", "position": [[0, 0.95, 0], [0, 0.98, 0]]}]}
//
// Each track's keys (local Euler degrees, or local positions) are spread evenly over the loop
// and eased in and out between neighbours, the last back to the first, round and round while
// the parameter stays on; "phase" starts that many seconds into the loop. Over `blend` seconds
// (default 0.2) the targets glide from where they are into the loop, and the targets the clip
// before moved that this one has no track for glide back to where they stood before any clip
// moved them (their rest), so idle, walk and wave hand over without a jump.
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

// One target's keys in a looped clip, evenly spaced over the loop (either list may be empty).
struct AnimatorTrack {
  std::string target = ".";
  std::vector<Quat> rotation;
  std::vector<Vec3> position;
};

struct AnimatorClip {
  std::string when;
  float seconds = 0.5f;
  Ease ease = Ease::Default;
  std::vector<AnimatorPose> poses;
  // Looped clips: the loop's length (0 for a clip of poses), the glide in, the start offset.
  float loop = 0.0f;
  float blend = 0.2f;
  float phase = 0.0f;
  std::vector<AnimatorTrack> tracks;

  bool looped() const noexcept { return loop > 0.0f; }
};

// A track's local rotation and position (whichever it keys) `t` seconds into a loop of
// `loop` seconds.
Quat sampleRotation(const AnimatorTrack& track, double t, float loop);
Vec3 samplePosition(const AnimatorTrack& track, double t, float loop);

class AnimatorClips final : public Component {
public:
  std::vector<AnimatorClip> clips;
};

} // namespace engine
