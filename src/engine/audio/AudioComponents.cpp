/*
 * Registers the Sound component: loop, volume and pitch bind straight to members, while the clip
 * is resolved as an asset.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/scenes/ComponentTypes.h"

#include "platform/Sound.h"

namespace engine {

void addAudioComponents(ComponentTypes& t) {
  t.add<Sound>("Sound")
      .property("clip", [](Sound& c, PropertyReader& r) { c.clip = r.asset<SoundClip>(); })
      .field("loop", &Sound::loop)
      .field("volume", &Sound::volume)
      .field("pitch", &Sound::pitch)
      .property("playOnStart", [](Sound& c, PropertyReader& r) {
        // The flag itself is not stored; reading true calls play() at once.
        if (r.get(false)) c.play();
      });
}

} // namespace engine
