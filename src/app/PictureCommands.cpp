#include "app/PictureCommands.h"

#include "app/ScriptArgs.h"
#include "app/WindowedRunner.h"

#include "engine/window/DevOverlay.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace app {

namespace {

// Pixels whose colour moved by more than this (summed over r, g, b) count as changed.
constexpr int kChange = 36;

int difference(engine::Rgba8 a, engine::Rgba8 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct Changes {
  long count = 0;
  glm::ivec2 low{1 << 30}, high{-1};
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
      }
  return c;
}

std::string box(glm::ivec2 low, glm::ivec2 high) {
  return "x " + std::to_string(low.x) + " to " + std::to_string(high.x) + ", y " +
         std::to_string(low.y) + " to " + std::to_string(high.y);
}

std::filesystem::path screenshotFile(const std::string& name) {
  std::filesystem::path file(name);
  const char* folder = std::getenv("ROADLINE_SCREENSHOTS");
  if (file.is_relative() && folder && *folder) file = std::filesystem::path(folder) / file;
  return file;
}

// Commands that need the window: without one they print a note and do nothing.
ScriptCommand windowed(int minArgs, int maxArgs, WindowSession* session,
                       std::function<void(const ScriptLine&, ScriptRunner&, WindowSession&)> run) {
  ScriptCommand c;
  c.minArgs = minArgs;
  c.maxArgs = maxArgs;
  c.run = [session, run](const ScriptLine& l, ScriptRunner& r) {
    if (!session) {
      r.print(l.source + ": no window (headless run), nothing checked or written");
      return;
    }
    run(l, r, *session);
  };
  return c;
}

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
        const long least = l.args.size() > 1 ? std::lround(number(l, 1)) : 100;
        const engine::Pixels full = lastFrame(s);
        const engine::Pixels without = s.capture(&target);
        const Changes c = compare(full, without);
        if (c.count < least)
          throw ExpectFailed{target.path() + " drawn over at least " + std::to_string(least) +
                                 " pixels",
                             std::to_string(c.count) + " pixels"};
        if (auto rect = s.screenRect(target)) {
          // Where it shows, give or take the soft edges of its shadow.
          const float slack = 4.0f;
          if (c.low.x < rect->x - slack || c.low.y < rect->y - slack ||
              c.high.x > rect->right() + slack || c.high.y > rect->bottom() + slack)
            throw ExpectFailed{
                target.path() + " drawn within " +
                    box(glm::ivec2(rect->x, rect->y), glm::ivec2(rect->right(), rect->bottom())),
                "drawn over " + box(c.low, c.high)};
        }
      });
  drawn.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (l.args.size() > 1 && number(l, 1) < 1) throw ScriptMalformed("a pixel count of 1 or more");
  };
  runner.addCommand("expect drawn", drawn);

  auto kept = std::make_shared<engine::Pixels>();
  ScriptCommand remember =
      windowed(1, 1, session, [kept](const ScriptLine&, ScriptRunner&, WindowSession& s) {
        *kept = lastFrame(s);
      });
  remember.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (l.args[0] != "picture") throw ScriptMalformed("remember takes \"picture\"");
  };
  runner.addCommand("remember", remember);

  ScriptCommand changed =
      windowed(0, 1, session, [kept](const ScriptLine& l, ScriptRunner&, WindowSession& s) {
        if (kept->empty()) throw ExpectFailed{"a picture remembered first", "none"};
        const double percent = l.args.empty() ? 1.0 : number(l, 0);
        const engine::Pixels now = lastFrame(s);
        const Changes c = compare(*kept, now);
        const double share = 100.0 * static_cast<double>(c.count) /
                             static_cast<double>(std::max(1, now.width() * now.height()));
        if (share < percent)
          throw ExpectFailed{formatNumber(percent) + "% of the pixels changed",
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
}

} // namespace app
