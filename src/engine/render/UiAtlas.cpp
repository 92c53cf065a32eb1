/*
 * Packs pictures into shared pages, left to right along shelves that stack downwards. put() pads a
 * picture, asks room() for a spot on the last page, opens another page when there is none, and
 * uploads the padded block. The first put() goes through white(), so the white square is placed
 * before anything else.
 */
#include "engine/render/UiAtlas.h"

#include <algorithm>

namespace engine {

std::optional<glm::ivec2> UiAtlas::room(Page& page, glm::ivec2 size) {
  // At shelfX 1000 a picture 40 wide does not fit (1040 > 1024), so a new shelf starts below the
  // tallest picture of this one. put() keeps padded widths to 516, so an empty shelf is wide
  // enough.
  if (page.shelfX + size.x > kPageSide) {
    page.shelfY += page.shelfHeight;
    page.shelfX = 0;
    page.shelfHeight = 0;
  }
  if (page.shelfY + size.y > kPageSide) return std::nullopt;
  const glm::ivec2 at{page.shelfX, page.shelfY};
  page.shelfX += size.x;
  page.shelfHeight = std::max(page.shelfHeight, size.y);
  return at;
}

std::optional<AtlasPlace> UiAtlas::put(const Pixels& picture, bool repeatEdges) {
  if (picture.empty() || picture.width() > kMaxPicture || picture.height() > kMaxPicture)
    return std::nullopt;
  const int pad = repeatEdges ? kEdge : 0;
  const glm::ivec2 padded = picture.size() + glm::ivec2(2 * pad);
  if (pages_.empty()) white();
  std::optional<glm::ivec2> at;
  std::size_t index = 0;
  // Only the last page takes pictures: the ones before are full.
  if (!pages_.empty()) {
    index = pages_.size() - 1;
    at = room(pages_.back(), padded);
  }
  if (!at) {
    if (pages_.size() >= static_cast<std::size_t>(kMaxPages)) return std::nullopt;
    pages_.push_back(
        {std::make_unique<GlTexture>(glm::ivec2(kPageSide), TextureOptions{true, false, false})});
    index = pages_.size() - 1;
    at = room(pages_.back(), padded);
    if (!at) return std::nullopt;
  }
  Pixels block(padded.x, padded.y);
  // With 2 pixels of padding and a width of 4, columns 0 to 2 copy picture column 0 and columns 5
  // to 7 copy column 3.
  for (int y = 0; y < padded.y; ++y)
    for (int x = 0; x < padded.x; ++x)
      block.at(x, y) = picture.at(std::clamp(x - pad, 0, picture.width() - 1),
                                  std::clamp(y - pad, 0, picture.height() - 1));
  pages_[index].texture->updatePart(*at, block);
  return AtlasPlace{index, *at + glm::ivec2(pad), picture.size()};
}

glm::vec4 UiAtlas::uv(const AtlasPlace& place) {
  const auto side = static_cast<float>(kPageSide);
  return {static_cast<float>(place.at.x) / side, static_cast<float>(place.at.y) / side,
          static_cast<float>(place.size.x) / side, static_cast<float>(place.size.y) / side};
}

const AtlasPlace& UiAtlas::white() {
  if (!white_) {
    // The first thing on the first page (put() asks for it before placing anything).
    white_ = AtlasPlace{};
    // The placeholder above ends the recursion: put() finds no page and calls white() again, which
    // must return at once.
    white_ = put(Pixels(4, 4, Rgba8(255))).value_or(AtlasPlace{});
  }
  return *white_;
}

} // namespace engine
