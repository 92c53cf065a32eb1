#pragma once
// One texture (a few pages when it fills) that the user interface's pictures and glyphs share,
// so that consecutive widgets draw in one call of the 2D batch instead of one call each.
// Pictures are packed in shelves on fixed-size pages and never move, so a place handed out
// stays right for the run. Each picture keeps a ring of padding round it: its own edge pixels
// repeated (a clamped sprite samples the same as in a texture of its own), or whatever the
// picture brought (a glyph's clear border). Pages are updated on the GPU as pictures arrive;
// what lies between the places is never written nor sampled.

#include "engine/render/GlObjects.h"
#include "engine/render/UiAtlasPlace.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class UiAtlas {
public:
  static constexpr int kPageSide = 1024;
  static constexpr int kMaxPages = 8;
  // Pictures larger than this on a side keep a texture of their own.
  static constexpr int kMaxPicture = 512;
  // Pixels of repeated edge round a picture: linear filtering reads one texel past the edge.
  static constexpr int kEdge = 2;

  // Places the picture; `repeatEdges` pads it with its own edge pixels. nullopt when it is too
  // large or every page is full (the caller then draws it from a texture of its own).
  std::optional<AtlasPlace> put(const Pixels& picture, bool repeatEdges = true);
  const GlTexture& page(std::size_t index) const { return *pages_.at(index).texture; }
  // The place's texture coordinates on its page: x, y, w, h in 0 to 1.
  static glm::vec4 uv(const AtlasPlace& place);
  // A place of plain white (solid fills and pictureless images), reserved on the first page.
  const AtlasPlace& white();
  std::size_t pages() const noexcept { return pages_.size(); }

private:
  struct Page {
    std::unique_ptr<GlTexture> texture;
    int shelfY = 0, shelfHeight = 0, shelfX = 0;
  };
  std::optional<glm::ivec2> room(Page& page, glm::ivec2 size);

  std::vector<Page> pages_;
  std::optional<AtlasPlace> white_;
};

} // namespace engine
