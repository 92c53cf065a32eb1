#pragma once
// A body whose object carries this is not seen by trigger zones: it enters and leaves none,
// while it still blocks and reports collisions as any other. Road traffic carries it, so the
// checkpoints and stops judge the player's vehicle alone.

#include "platform/Component.h"

namespace engine {

class UnseenByZones final : public Component {};

} // namespace engine
