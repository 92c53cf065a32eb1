/*
 * Serializes key and value pairs into one of two slots of a memory-mapped file and reads the
 * newest intact slot back. A writer calls begin(), add() and keep() in that order: add() packs
 * records behind the space for the header, and keep() fills in that header. Readers go through
 * latestSlot(), which checks each slot and picks the higher number. An empty snapshot counts as
 * the latest but reads back as nothing, which is how clear() cancels older data.
 */
#include "engine/PendingProgress.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <unordered_map>

namespace engine {

namespace {

constexpr std::uint64_t kMagic = 0x31444e4550444c52; // "RLDPEND1"
constexpr std::size_t kHeader = 4 * sizeof(std::uint64_t);
constexpr std::size_t kFileBytes = 2 * PendingProgress::kSlotBytes;
constexpr unsigned char kInteger = 0;
constexpr unsigned char kString = 1;

// Four 8-byte fields without padding, so its size equals kHeader (32) and the payload follows
// directly. Stored in the machine's own byte order.
struct Header {
  std::uint64_t magic;
  std::uint64_t number;
  std::uint64_t size;
  std::uint64_t checksum;
};

// Reads header.size bytes of payload, so the caller must have bounded that size first.
std::uint64_t checksumOf(const Header& header, const unsigned char* payload) {
  // FNV-1a over the number, the size and the payload.
  std::uint64_t hash = 0xcbf29ce484222325;
  const auto mix = [&hash](const unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
      hash = (hash ^ bytes[i]) * 0x100000001b3;
  };
  mix(reinterpret_cast<const unsigned char*>(&header.number), sizeof header.number);
  mix(reinterpret_cast<const unsigned char*>(&header.size), sizeof header.size);
  mix(payload, static_cast<std::size_t>(header.size));
  return hash;
}

// The slot's header when it holds a whole snapshot.
std::optional<Header> wholeSnapshot(const unsigned char* slot) {
  Header header;
  std::memcpy(&header, slot, sizeof header);
  // The size is checked before the checksum, since a garbage size would send checksumOf past the
  // slot's end.
  if (header.magic != kMagic || header.size > PendingProgress::kSlotBytes - kHeader)
    return std::nullopt;
  if (checksumOf(header, slot + kHeader) != header.checksum) return std::nullopt;
  return header;
}

// The slot holding the latest whole snapshot, -1 for none.
int latestSlot(const unsigned char* file, std::uint64_t& number) {
  int latest = -1;
  number = 0;
  for (int index = 0; index < 2; ++index) {
    const auto header = wholeSnapshot(file + index * PendingProgress::kSlotBytes);
    // The test for latest < 0 lets the first whole slot win whatever its number; on equal numbers
    // slot 0 stays.
    if (header && (latest < 0 || header->number > number)) {
      latest = index;
      number = header->number;
    }
  }
  return latest;
}

template <class T> bool take(const unsigned char*& at, const unsigned char* end, T& value) {
  // Compares the bytes left, not at + size, so no pointer beyond the buffer is ever formed.
  if (static_cast<std::size_t>(end - at) < sizeof value) return false;
  std::memcpy(&value, at, sizeof value);
  at += sizeof value;
  return true;
}

bool takeText(const unsigned char*& at, const unsigned char* end, std::string& text) {
  std::uint32_t size = 0;
  if (!take(at, end, size) || static_cast<std::size_t>(end - at) < size) return false;
  text.assign(reinterpret_cast<const char*>(at), size);
  at += size;
  return true;
}

} // namespace

std::optional<std::vector<std::pair<std::string, PrefValue>>>
PendingProgress::read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> bytes(kFileBytes);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::size_t>(in.gcount()) != bytes.size()) return std::nullopt;
  std::uint64_t number = 0;
  const int latest = latestSlot(bytes.data(), number);
  if (latest < 0) return std::nullopt;
  const unsigned char* slot = bytes.data() + latest * kSlotBytes;
  const auto header = wholeSnapshot(slot);
  // Size 0 is the mark left by clear(). The other slot may still hold an older snapshot, which
  // must not come back.
  if (header->size == 0) return std::nullopt;
  std::vector<std::pair<std::string, PrefValue>> values;
  const unsigned char* at = slot + kHeader;
  const unsigned char* end = at + header->size;
  while (at < end) {
    std::string key;
    unsigned char type = 0;
    // One malformed record discards the whole snapshot, so a caller never gets part of one.
    if (!takeText(at, end, key) || !take(at, end, type)) return std::nullopt;
    if (type == kInteger) {
      std::int32_t number32 = 0;
      if (!take(at, end, number32)) return std::nullopt;
      values.emplace_back(std::move(key), static_cast<int>(number32));
    } else {
      std::string text;
      if (type != kString || !takeText(at, end, text)) return std::nullopt;
      values.emplace_back(std::move(key), std::move(text));
    }
  }
  return values;
}

bool PendingProgress::layOver(const std::filesystem::path& file,
                              std::vector<std::pair<std::string, PrefValue>>& values) {
  auto pending = read(file);
  if (!pending) return false;
  // Maps each key to its index, so known keys are replaced in place and new ones go to the end.
  std::unordered_map<std::string, std::size_t> at;
  for (std::size_t i = 0; i < values.size(); ++i)
    at.emplace(values[i].first, i);
  for (auto& [key, value] : *pending) {
    if (auto it = at.find(key); it != at.end())
      values[it->second].second = std::move(value);
    else
      values.emplace_back(std::move(key), std::move(value));
  }
  return true;
}

std::unique_ptr<PendingProgress> PendingProgress::open(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  // Every block allocated now: a write to a mapped page never meets a full disk.
  void* map = MAP_FAILED;
  // Keeps existing contents and fills a new file with zeros, which fail the magic test. The
  // mapping outlives the descriptor closed below.
  if (::posix_fallocate(fd, 0, static_cast<off_t>(kFileBytes)) == 0)
    map = ::mmap(nullptr, kFileBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) return nullptr;
  auto* bytes = static_cast<unsigned char*>(map);
  std::uint64_t number = 0;
  // With no whole snapshot, slot 1 is named the latest with number 0, so the first keep() writes
  // number 1 into slot 0.
  const int latest = latestSlot(bytes, number);
  return std::unique_ptr<PendingProgress>(
      new PendingProgress(bytes, number, latest < 0 ? 1 : latest));
}

PendingProgress::PendingProgress(unsigned char* map, std::uint64_t latest, int latestSlot)
    : map_(map), latest_(latest), latestSlot_(latestSlot) {}

PendingProgress::~PendingProgress() {
  ::munmap(map_, kFileBytes);
}

unsigned char* PendingProgress::slot(int index) const {
  return map_ + static_cast<std::size_t>(index) * kSlotBytes;
}

void PendingProgress::begin() {
  used_ = 0;
  full_ = false;
}

bool PendingProgress::add(std::string_view key, const PrefValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  // Key length, key, type byte, then the value: an integer under "coins" takes 4 + 5 + 1 + 4 = 14
  // bytes.
  const std::size_t need = sizeof(std::uint32_t) + key.size() + 1 +
                           (text ? sizeof(std::uint32_t) + text->size() : sizeof(std::int32_t));
  // full_ stays set until begin(), so a smaller value cannot slip in after a refused one. keep()
  // does not look at it: after a false, the caller must not call keep().
  if (full_ || need > kSlotBytes - kHeader - used_) {
    full_ = true;
    return false;
  }
  unsigned char* at = slot(1 - latestSlot_) + kHeader + used_;
  const auto put = [&at](const void* bytes, std::size_t size) {
    // An empty view may carry a null pointer, which memcpy does not allow even for zero bytes.
    if (size > 0) std::memcpy(at, bytes, size);
    at += size;
  };
  const auto keySize = static_cast<std::uint32_t>(key.size());
  put(&keySize, sizeof keySize);
  put(key.data(), key.size());
  const unsigned char type = text ? kString : kInteger;
  put(&type, 1);
  if (text) {
    const auto size = static_cast<std::uint32_t>(text->size());
    put(&size, sizeof size);
    put(text->data(), text->size());
  } else {
    const auto number = static_cast<std::int32_t>(std::get<int>(value));
    put(&number, sizeof number);
  }
  used_ += need;
  return true;
}

// The checksum is taken from the payload already in the slot, and the header is copied after it.
// Until then the spare slot's old header does not match the new bytes, and the other slot remains
// the latest.
void PendingProgress::keep() {
  const int next = 1 - latestSlot_;
  unsigned char* target = slot(next);
  Header header{kMagic, latest_ + 1, used_, 0};
  header.checksum = checksumOf(header, target + kHeader);
  std::memcpy(target, &header, sizeof header);
  latest_ = header.number;
  latestSlot_ = next;
}

// With number 7 in slot 0, this writes number 8 with size 0 into slot 1. Number 7 stays there but
// is outranked, and the next snapshot overwrites it.
void PendingProgress::clear() {
  begin();
  keep();
}

} // namespace engine
