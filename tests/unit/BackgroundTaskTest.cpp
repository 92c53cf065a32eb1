// Work on a thread of its own, its result taken once: take() waits for work still running,
// hands over what it made, throws what it threw; a task dropped untaken waits for its work.

#include "engine/BackgroundTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

TEST(BackgroundTask, TakeWaitsForWorkStillRunningAndHandsOverItsResult) {
  std::promise<void> go;
  std::shared_future<void> released = go.get_future().share();
  std::atomic<bool> finished{false};
  engine::BackgroundTask<std::unique_ptr<std::string>> task([released, &finished] {
    released.wait(); // the work cannot end before the caller lets it
    auto made = std::make_unique<std::string>("made on the worker");
    finished = true;
    return made;
  });
  EXPECT_FALSE(finished);
  std::thread releaser([&go] { go.set_value(); });
  const std::unique_ptr<std::string> result = task.take();
  releaser.join();
  EXPECT_TRUE(finished);
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, "made on the worker");
}

TEST(BackgroundTask, WhatTheWorkThrewIsThrownByTakeAndTheResultIsTakenOnce) {
  engine::BackgroundTask<int> failing([]() -> int { throw std::runtime_error("broken store"); });
  try {
    (void)failing.take();
    FAIL() << "take() returned although the work threw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "broken store");
  }
  engine::BackgroundTask<int> ok([] { return 7; });
  EXPECT_EQ(ok.take(), 7);
  EXPECT_THROW((void)ok.take(), std::logic_error);
}

TEST(BackgroundTask, ATaskDroppedUntakenWaitsForItsWork) {
  std::atomic<int> done{0};
  {
    engine::BackgroundTask<int> dropped([&done] {
      std::this_thread::yield();
      done = 1;
      return 1;
    });
  }
  EXPECT_EQ(done, 1);
}

} // namespace
