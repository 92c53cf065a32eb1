#include "app/PictureCommands.h"

#include "app/ScriptArgs.h"
#include "app/WindowedRunner.h"

#include "engine/window/DevOverlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace app {

namespace {

// Pixels whose colour moved by more than this (summed over r, g, b) count as changed.
constexpr int kChange = 36;

// The sum runs from 0 to 765 and leaves alpha out. Two greys 12 steps apart on each channel differ
// by 36, which is just not a change under kChange.
int difference(engine::Rgba8 a, engine::Rgba8 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// `a` is `b` in shade: every channel darker by about the same share, as a shadow darkens the
// ground it falls on without changing its colour.
bool shadeOf(engine::Rgba8 a, engine::Rgba8 b) {
  const int ca[3] = {a.r, a.g, a.b};
  const int cb[3] = {b.r, b.g, b.b};
  float low = 1.0f, high = 0.0f;
  for (int k = 0; k < 3; ++k) {
    if (ca[k] > cb[k]) return false;
    if (cb[k] < 24) continue; // a dark channel says little about the share
    const float share = static_cast<float>(ca[k]) / static_cast<float>(cb[k]);
    low = std::min(low, share);
    high = std::max(high, share);
  }
  return high >= low && high - low < 0.12f;
}

struct Changes {
  long count = 0;
  glm::ivec2 low{1 << 30}, high{-1}; // where the changes lie
  // The same leaving out what only fell in shade (a shadow cast beside a shape).
  glm::ivec2 unshadedLow{1 << 30}, unshadedHigh{-1};
  long shaded = 0; // of count, the pixels in shade in `a` and lit in `b`
};

Changes compare(const engine::Pixels& a, const engine::Pixels& b) {
  Changes c;
  if (a.size() != b.size()) {
    c.count = static_cast<long>(a.width()) * a.height();
    return c;
  }
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (difference(a.at(x, y), b.at(x, y)) > kChange) {
        ++c.count;
        c.low = glm::min(c.low, glm::ivec2(x, y));
        c.high = glm::max(c.high, glm::ivec2(x, y));
        if (shadeOf(a.at(x, y), b.at(x, y))) {
          ++c.shaded;
          continue;
        }
        c.unshadedLow = glm::min(c.unshadedLow, glm::ivec2(x, y));
        c.unshadedHigh = glm::max(c.unshadedHigh, glm::ivec2(x, y));
      }
  return c;
}

// Both ends are printed as included, so a caller with an exclusive end must subtract 1 first.
std::string box(glm::ivec2 low, glm::ivec2 high) {
  return "x " + std::to_string(low.x) + " to " + std::to_string(high.x) + ", y " +
         std::to_string(low.y) + " to " + std::to_string(high.y);
}

// "#rrggbb" as a colour; nothing for anything else.
std::optional<engine::Rgba8> hexColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    const auto digit = std::string_view("0123456789abcdef").find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    // Each digit's place in the list is its value, and earlier digits move up 4 bits. "#ff8000"
    // ends as 0xff8000, which splits into 255, 128 and 0 below.
    value = value << 4 | static_cast<unsigned>(digit);
  }
  return engine::Rgba8(static_cast<std::uint8_t>(value >> 16),
                       static_cast<std::uint8_t>(value >> 8 & 0xff),
                       static_cast<std::uint8_t>(value & 0xff), 255);
}

// A relative name goes under the folder named by the environment variable, when that is set and
// not empty: "a.png" with "out" becomes "out/a.png". An absolute name is used as it stands.
std::filesystem::path screenshotFile(const std::string& name) {
  std::filesystem::path file(name);
  const char* folder = std::getenv("ROADLINE_SCREENSHOTS");
  if (file.is_relative() && folder && *folder) file = std::filesystem::path(folder) / file;
  return file;
}

// Commands that need the window: without one they print a note and do nothing.
ScriptCommand windowed(int minArgs, int maxArgs, WindowSession* session,
                       std::function<void(const ScriptLine&, ScriptRunner&, WindowSession&)> run) {
  // check is left for the caller to set. The session pointer is copied into run, so the session
  // must outlive the runner's commands.
  ScriptCommand c;
  c.minArgs = minArgs;
  c.maxArgs = maxArgs;
  c.run = [session, run](const ScriptLine& l, ScriptRunner& r) {
    // Returning here skips the whole command, target lookup included, so a headless run does not
    // notice a target that does not exist.
    if (!session) {
      r.print(l.source + ": no window (headless run), nothing checked or written");
      return;
    }
    run(l, r, *session);
  };
  return c;
}

// Argument i as a count of pixels: a whole number from 1 that an int holds (any screen's
// pixels). Rounding a larger number into a long wrapped it below zero, and any count passed.
long pixelCount(const ScriptLine& l, std::size_t i) {
  const int count = wholeNumber(l, i, "a pixel count");
  if (count < 1) throw ScriptMalformed("a pixel count of 1 or more");
  return count;
}

// Turns an empty capture into a failed expect, so that a test does not go on to count pixels in a
// picture that has none.
engine::Pixels lastFrame(WindowSession& s) {
  engine::Pixels p = s.capture();
  if (p.empty()) throw ExpectFailed{"a frame drawn", "no scene"};
  return p;
}

} // namespace

void addPictureCommands(ScriptRunner& runner, WindowSession* session) {
  runner.addCommand(
      "screenshot",
      windowed(1, 1, session, [](const ScriptLine& l, ScriptRunner& r, WindowSession& s) {
        const auto file = screenshotFile(l.args[0]);
        std::string error;
        if (!s.screenshot(file, error))
          throw ExpectFailed{"a screenshot in " + file.string(), error};
        r.print("screenshot " + file.string());
      }));

  runner.addCommand("expect not-blank",
                    windowed(0, 0, session, [](const ScriptLine&, ScriptRunner&, WindowSession& s) {
                      const engine::Pixels p = lastFrame(s);
                      // The commonest colour (to 4 bits a channel), and how many pixels stray from
                      // it.
                      std::map<int, long> buckets;
                      for (int y = 0; y < p.height(); ++y)
                        for (int x = 0; x < p.width(); ++x) {
                          const auto c = p.at(x, y);
                          ++buckets[(c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4)];
                        }
                      long commonest = 0;
                      for (const auto& [key, n] : buckets)
                        commonest = std::max(commonest, n);
                      const long all = static_cast<long>(p.width()) * p.height();
                      if (buckets.size() < 8 || all - commonest < all / 50)
                        throw ExpectFailed{"a picture of many colours",
                                           std::to_string(buckets.size()) + " colours, " +
                                               std::to_string(100 * commonest / std::max(all, 1L)) +
                                               "% of the pixels one colour"};
                    }));

  ScriptCommand drawn =
      windowed(1, 2, session, [](const ScriptLine& l, ScriptRunner& r, WindowSession& s) {
        SceneObject& target = r.targets().object(l.args[0]);
        const long least = l.args.size() > 1 ? pixelCount(l, 1) : 100;
        const engine::Pixels full = lastFrame(s);
        // Where it shows, asked before drawing without it: the layers forget what they leave out.
        const auto rect = s.screenRect(target);
        const engine::Pixels without = s.capture(&target);
        const Changes c = compare(full, without);
        if (c.count < least)
          throw ExpectFailed{target.path() + " drawn over at least " + std::to_string(least) +
                                 " pixels",
                             std::to_string(c.count) + " pixels"};
        if (rect) {
          // Where it shows, give or take a few pixels; its shadow falls where the sun puts it
          // (a shape drawn only darker than what is behind it is all shade: then all of it).
          const bool lit = c.unshadedHigh.x >= 0;
          const glm::ivec2 low = lit ? c.unshadedLow : c.low;
          const glm::ivec2 high = lit ? c.unshadedHigh : c.high;
          const float slack = 4.0f;
          if (low.x < rect->x - slack || low.y < rect->y - slack ||
              high.x > rect->right() + slack || high.y > rect->bottom() + slack)
            throw ExpectFailed{
                target.path() + " drawn within " +
                    box(glm::ivec2(rect->x, rect->y), glm::ivec2(rect->right(), rect->bottom())),
                "drawn over " + box(low, high)};
        }
      });
  drawn.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (l.args.size() > 1) pixelCount(l, 1);
  };
  runner.addCommand("expect drawn", drawn);

  // T is not on the screen: leaving it (and its children) out changes no pixel.
  runner.addCommand(
      "expect hidden",
      windowed(1, 1, session, [](const ScriptLine& l, ScriptRunner& r, WindowSession& s) {
        SceneObject& target = r.targets().object(l.args[0]);
        const Changes c = compare(lastFrame(s), s.capture(&target));
        if (c.count > 0)
          throw ExpectFailed{target.path() + " not drawn",
                             "drawn over " + std::to_string(c.count) + " pixels"};
      }));

  // T casts a shadow: at least PIXELS pixels of the frame are a darker shade of the same
  // colour with T than without it (its shadow and its blob are left out with it).
  ScriptCommand shadow =
      windowed(2, 2, session, [](const ScriptLine& l, ScriptRunner& r, WindowSession& s) {
        SceneObject& target = r.targets().object(l.args[0]);
        const long least = pixelCount(l, 1);
        const engine::Pixels full = lastFrame(s);
        const Changes c = compare(full, s.capture(&target));
        if (c.shaded < least)
          throw ExpectFailed{target.path() + " shading at least " + std::to_string(least) +
                                 " pixels",
                             std::to_string(c.shaded) + " pixels"};
      });
  shadow.check = [](const ScriptLine& l, const ScriptRunner&) { pixelCount(l, 1); };
  runner.addCommand("expect shadow", shadow);

  // Where in its rectangle T (a text) is drawn across: nearer its left edge, its right edge, or
  // as far from both (within a tenth of its width).
  ScriptCommand aligned =
      windowed(2, 2, session, [](const ScriptLine& l, ScriptRunner& r, WindowSession& s) {
        SceneObject& target = r.targets().object(l.args[0]);
        const engine::Pixels full = lastFrame(s);
        const auto rect = s.screenRect(target);
        if (!rect) throw ExpectFailed{target.path() + " drawn", "not drawn"};
        const Changes c = compare(full, s.capture(&target));
        if (c.count == 0) throw ExpectFailed{target.path() + " drawn", "nothing drawn"};
        const float left = static_cast<float>(c.low.x) - rect->x;
        const float right = rect->right() - static_cast<float>(c.high.x + 1);
        const std::string& want = l.args[1];
        const bool ok = want == "left" ? left < right
                        : want == "right"
                            ? right < left
                            : std::abs(left - right) <= std::max(6.0f, rect->w * 0.1f);
        if (!ok)
          throw ExpectFailed{
              target.path() + " drawn " + want + "-aligned in " +
                  box(glm::ivec2(rect->x, rect->y), glm::ivec2(rect->right(), rect->bottom())),
              "drawn over " + box(c.low, c.high)};
      });
  aligned.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (l.args[1] != "left" && l.args[1] != "right" && l.args[1] != "centre")
      throw ScriptMalformed("expect aligned T left, right or centre");
  };
  runner.addCommand("expect aligned", aligned);

  // Within where the layers draw T, at least PIXELS pixels (default 100) of about the colour:
  // a widget drawn in its own colour, not merely something drawn.
  ScriptCommand colour =
      windowed(2, 3, session, [](const ScriptLine& l, ScriptRunner& r, WindowSession& s) {
        SceneObject& target = r.targets().object(l.args[0]);
        const engine::Rgba8 wanted = *hexColour(l.args[1]);
        const long least = l.args.size() > 2 ? pixelCount(l, 2) : 100;
        const engine::Pixels p = lastFrame(s);
        const auto rect = s.screenRect(target);
        if (!rect) throw ExpectFailed{target.path() + " drawn", "not drawn"};
        const int x0 = std::max(0, static_cast<int>(rect->x));
        const int y0 = std::max(0, static_cast<int>(rect->y));
        const int x1 = std::min(p.width(), static_cast<int>(std::ceil(rect->right())));
        const int y1 = std::min(p.height(), static_cast<int>(std::ceil(rect->bottom())));
        long near = 0;
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x)
            if (difference(p.at(x, y), wanted) <= kChange) ++near;
        if (near < least)
          throw ExpectFailed{l.args[1] + " over at least " + std::to_string(least) +
                                 " pixels within " + box({x0, y0}, {x1 - 1, y1 - 1}),
                             std::to_string(near) + " pixels"};
      });
  colour.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (!hexColour(l.args[1])) throw ScriptMalformed("a colour written #rrggbb");
    if (l.args.size() > 2) pixelCount(l, 2);
  };
  runner.addCommand("expect colour", colour);

  auto kept = std::make_shared<engine::Pixels>();
  ScriptCommand remember =
      windowed(1, 1, session, [kept](const ScriptLine&, ScriptRunner&, WindowSession& s) {
        *kept = lastFrame(s);
      });
  remember.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (l.args[0] != "picture") throw ScriptMalformed("remember takes \"picture\"");
  };
  runner.addCommand("remember", remember);

  // The share of the picture's pixels that changed, or of those where T shows now (a wheel's
  // rim turning while the camera rides along).
  ScriptCommand changed =
      windowed(0, 2, session, [kept](const ScriptLine& l, ScriptRunner& r, WindowSession& s) {
        if (kept->empty()) throw ExpectFailed{"a picture remembered first", "none"};
        const double percent = l.args.empty() ? 1.0 : number(l, 0);
        const engine::Pixels now = lastFrame(s);
        engine::Pixels before = *kept, after = now;
        std::string where = "of the pixels";
        if (l.args.size() > 1) {
          SceneObject& target = r.targets().object(l.args[1]);
          const auto rect = s.screenRect(target);
          if (!rect) throw ExpectFailed{target.path() + " drawn", "not drawn"};
          const int x0 = std::max(0, static_cast<int>(rect->x));
          const int y0 = std::max(0, static_cast<int>(rect->y));
          const int x1 = std::min(now.width(), static_cast<int>(std::ceil(rect->right())));
          const int y1 = std::min(now.height(), static_cast<int>(std::ceil(rect->bottom())));
          if (x1 <= x0 || y1 <= y0 || before.size() != now.size())
            throw ExpectFailed{target.path() + " on screen in both pictures", "not"};
          before = engine::Pixels(x1 - x0, y1 - y0);
          after = engine::Pixels(x1 - x0, y1 - y0);
          for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
              before.at(x - x0, y - y0) = kept->at(x, y);
              after.at(x - x0, y - y0) = now.at(x, y);
            }
          where = "of the pixels within " + box({x0, y0}, {x1 - 1, y1 - 1});
        }
        const Changes c = compare(before, after);
        const double share = 100.0 * static_cast<double>(c.count) /
                             static_cast<double>(std::max(1, after.width() * after.height()));
        if (share < percent)
          throw ExpectFailed{formatNumber(percent) + "% " + where + " changed",
                             formatNumber(share) + "%"};
      });
  changed.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (!l.args.empty() && !(number(l, 0) > 0 && number(l, 0) <= 100))
      throw ScriptMalformed("a share of the pixels above 0, up to 100");
  };
  runner.addCommand("expect changed", changed);

  ScriptCommand overlay =
      windowed(1, 1, session, [](const ScriptLine& l, ScriptRunner&, WindowSession& s) {
        s.overlay().setVisible(l.args[0] == "on");
      });
  overlay.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (l.args[0] != "on" && l.args[0] != "off") throw ScriptMalformed("overlay on or off");
  };
  runner.addCommand("overlay", overlay);

  // Full screen and back as F11 does it: the window asks, and the system may refuse.
  ScriptCommand fullscreen =
      windowed(1, 1, session, [](const ScriptLine& l, ScriptRunner&, WindowSession& s) {
        s.window().setFullscreen(l.args[0] == "on");
      });
  fullscreen.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (l.args[0] != "on" && l.args[0] != "off") throw ScriptMalformed("fullscreen on or off");
  };
  runner.addCommand("fullscreen", fullscreen);
}

} // namespace app
