#pragma once
// What the user interface's first frame draws, made ahead in memory on a thread of its own
// while the 2D batch's shaders compile (on a software driver the longest wait between the
// scene's load and its first frame): the pictures of its images painted, its texts set at
// their faces and sizes (SDL2_ttf drawing the glyphs into atlases of a Fonts of its own).
// The work reads only the copies it is given and touches no GL, no scene and no cache of the
// layer while it runs; the layer adopts what it made once it is done, and draws as before
// (anything the work did not make is made then, in line).
//
//   UiPrefetchJobs jobs = ...;                      // copied from the widgets, on the main thread
//   BackgroundTask<UiPrefetched> ahead([jobs] { return prefetch(jobs); });
//   ... compile shaders ...
//   UiPrefetched made = ahead.take();
//   fonts.adopt(std::move(made.fonts));
//   for (auto& p : made.pictures) textures.adoptPainted(p.asset, std::move(p.pixels), p.error);

#include "engine/Rect.h"
#include "engine/render/Pixels.h"
#include "engine/scenes/ProceduralAssets.h"
#include "engine/ui/TextDrawer.h"

#include <string>
#include <vector>

class Asset;

namespace engine {

struct UiPrefetchJobs {
  struct Picture {
    const Asset* asset = nullptr; // the key the cache files it under; never read by the work
    ImageSource source;
  };
  struct Text {
    std::string utf8;
    Rect box;
    TextStyle style;
  };
  std::vector<Picture> pictures;
  std::vector<Text> texts;
};

struct UiPrefetched {
  struct Picture {
    const Asset* asset = nullptr;
    Pixels pixels;
    std::string error; // as paintPicture said it
  };
  std::vector<Picture> pictures;
  // The atlases of every face and size the texts were set in (or tried at while shrinking).
  Fonts fonts;
};

UiPrefetched prefetch(const UiPrefetchJobs& jobs);

} // namespace engine
