#pragma once
// The light and air of a scene, from scene data (component "Environment"): a sun, the sky's
// ambient light, fog and the sky's gradient. The scene's first active Environment applies;
// without one, a clear midday.

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Environment final : public Component {
public:
  // Towards the sun (need not be unit length).
  Vec3 sunDirection{0.3f, 0.75f, -0.6f};
  glm::vec4 sunColour{1.0f, 0.96f, 0.88f, 1.0f};
  // Ambient light from the sky above and bounced from the ground below.
  glm::vec4 skyAmbient{0.50f, 0.58f, 0.70f, 1.0f};
  glm::vec4 groundAmbient{0.30f, 0.28f, 0.24f, 1.0f};
  // The sky's gradient: overhead and at the horizon (also the fog's colour).
  glm::vec4 skyTop{0.30f, 0.52f, 0.85f, 1.0f};
  glm::vec4 skyHorizon{0.75f, 0.84f, 0.93f, 1.0f};
  // Fog grows from nothing at fogStart to full at fogEnd (metres from the camera); nothing is
  // drawn beyond fogEnd.
  float fogStart = 150.0f;
  float fogEnd = 600.0f;
};

// A soft dark patch on the ground under an object (figures, props). Vehicles have one without
// asking, the size of their body (VehicleShadows.h).
class BlobShadow final : public Component {
public:
  // Extent across x and along z, metres (times the object's scale).
  glm::vec2 size{1.0f, 1.0f};
  // Darkness at the centre, 0 to 1.
  float opacity = 0.5f;
  // Where the patch lies from the object's origin: x and z in the object's scaled frame, y in
  // metres above it (just clear of the ground it lies on).
  Vec3 offset{0.0f, 0.03f, 0.0f};
};

} // namespace engine
