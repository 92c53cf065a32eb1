// Screenshots are written whole or not at all: a full disk, a device or a FIFO at the name is
// a clear failure that leaves no truncated picture and never blocks the game.

#include "engine/DataDirectory.h"
#include "engine/render/Pixels.h"

#include "support/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A picture that compresses badly, so its PNG is tens of kilobytes.
engine::Pixels noise() {
  engine::Pixels p(256, 256);
  unsigned seed = 1;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      seed = seed * 1103515245u + 12345u;
      p.at(x, y) = engine::Rgba8(static_cast<std::uint8_t>(seed >> 24),
                                 static_cast<std::uint8_t>(seed >> 16),
                                 static_cast<std::uint8_t>(seed >> 8), 255);
    }
  return p;
}

TEST(ScreenshotFile, IsWrittenWholeOrNotAtAll) {
  engine::TemporaryDataDirectory temp;
  const fs::path shot = temp.path() / "shots" / "a.png";
  std::string error;
  ASSERT_TRUE(engine::writePng(noise(), shot, error)) << error;
  const engine::Pixels back = engine::readPicture(shot, error);
  ASSERT_EQ(back.width(), 256) << error;

  // A full disk: the picture that was there stays, and nothing half-written is left beside it.
  const auto before = fs::file_size(shot);
  const test::ChildResult full = test::inChild([&](std::string& out) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 12 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string why;
    if (engine::writePng(noise(), shot, why))
      out += "written\n";
    else
      out += why + "\n";
  });
  EXPECT_EQ(full.out, "cannot write " + shot.string() + ": File too large\n");
  EXPECT_EQ(fs::file_size(shot), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(shot.parent_path()), fs::directory_iterator()), 1);
}

TEST(ScreenshotFile, ADeviceOrAFifoIsRefusedWithoutBlocking) {
  engine::TemporaryDataDirectory temp;
  const fs::path fifo = temp.path() / "fifo.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& file : {fs::path("/dev/full"), fifo}) {
    SCOPED_TRACE(file.string());
    std::string error;
    EXPECT_FALSE(engine::writePng(noise(), file, error));
    EXPECT_EQ(error, "cannot write " + file.string() + ": it is not a regular file");
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
}

} // namespace
