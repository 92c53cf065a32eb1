#include "engine/ui/UiPrefetch.h"

#include "engine/render/PicturePainter.h"
#include "engine/ui/Utf8.h"

#include <set>

namespace engine {

UiPrefetched prefetch(const UiPrefetchJobs& jobs) {
  UiPrefetched made;
  std::set<const Asset*> painted;
  for (const UiPrefetchJobs::Picture& job : jobs.pictures) {
    if (!painted.insert(job.asset).second) continue;
    UiPrefetched::Picture picture{job.asset, {}, {}};
    picture.pixels = paintPicture(job.source, picture.error);
    made.pictures.push_back(std::move(picture));
  }
  // Setting a text draws its glyphs into its atlas; the sizes tried while shrinking it to fit
  // are opened as the layer would open them.
  TextDrawer drawer(made.fonts);
  for (const UiPrefetchJobs::Text& job : jobs.texts) {
    const auto decoded = decodeUtf8(job.utf8);
    const std::u32string_view text(decoded.data(), decoded.size());
    if (text.empty()) continue;
    (void)drawer.layOut(text, job.box, job.style, drawer.fittedSize(text, job.box, job.style));
  }
  return made;
}

} // namespace engine
