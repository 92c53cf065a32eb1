// One frame of the engine core under a busy scene: 200 ticking behaviours, 500 waiting
// routines (some of them resuming every frame) and 100 running tweens. Besides the time per
// frame it counts the heap allocations a steady-state frame makes, which should be none:
// waiting and resuming cost nothing, only starting a routine allocates its frame.

#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/SceneSource.h"

#include "platform/Behaviour.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

// The allocation counter has to be global: it is read by the replaced global operator new.
namespace {
std::atomic<std::uint64_t> allocations{0};

void* allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a whole number of alignments.
  const std::size_t rounded = (size + align - 1) / align * align;
  return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

// Out of line, so that g++ does not pair an inlined operator new with free and warn.
[[gnu::noinline]] void release(void* p) noexcept {
  std::free(p);
}
} // namespace

void* operator new(std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* p = allocateAligned(size, alignment)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  if (void* p = allocateAligned(size, alignment)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  release(p);
}

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kBehaviours = 200;
constexpr int kRoutines = 500;
constexpr int kTweens = 100;
// Long enough that no wait ends and no tween lands while the benchmark runs.
constexpr double kForever = 1.0e6;
constexpr int kWarmUpFrames = 10;

// A speedometer-like behaviour: reads its speed, keeps a distance and shows it on a Text.
// Its routines and its marker's tween start with it; a starter also begins a short routine
// every frame.
class Odometer : public Behaviour {
public:
  Ref<Text> label;
  SceneObject* marker = nullptr;
  float speed = 12.5f;
  int longWaits = 0;
  int resumers = 0;
  bool starter = false;
  std::uint64_t resumes = 0;

  void start() override {
    for (int i = 0; i < longWaits; ++i)
      startRoutine(waitLong());
    for (int i = 0; i < resumers; ++i)
      startRoutine(resumeEveryFrame());
    if (marker) tweens().move(*marker, Vec3(100.0f, 0.0f, 50.0f), kForever, Ease::Linear);
  }

  void tick() override {
    distance_ += speed * deltaTime();
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int>(distance_)).ptr;
    label->setText(std::string(digits, end));
    if (starter) startRoutine(nextFrame());
  }

private:
  TimedRoutine waitLong() { co_await seconds(kForever); }
  TimedRoutine resumeEveryFrame() {
    for (;;) {
      co_await seconds(0);
      ++resumes;
    }
  }
  TimedRoutine nextFrame() { co_await seconds(0); }

  float distance_ = 0.0f;
};

struct BusyScene {
  engine::CodeSceneSource scenes;
  engine::MemoryPrefStore prefs;
  engine::ClassRegistry registry;
  engine::RecordingBackends backends;
  std::unique_ptr<engine::Runtime> runtime;
  std::vector<Odometer*> odometers;

  BusyScene(int resuming, int starters) {
    scenes.add("busy", [this, resuming, starters](engine::Scene& scene) {
      for (int i = 0; i < kBehaviours; ++i) {
        SceneObject& car = scene.create("Car " + std::to_string(i));
        SceneObject& marker = scene.create("Marker", &car);
        Odometer& odometer = car.addBehaviour<Odometer>();
        odometer.label = car.add<Text>();
        if (i < kTweens) odometer.marker = &marker;
        odometer.starter = i < starters;
        odometers.push_back(&odometer);
      }
      // Routines spread evenly over the behaviours, the resuming ones among them.
      for (int r = 0; r < kRoutines; ++r) {
        Odometer& owner = *odometers[static_cast<std::size_t>(r % kBehaviours)];
        const bool resumes = resuming > 0 && r % (kRoutines / resuming) == 0;
        ++(resumes ? owner.resumers : owner.longWaits);
      }
    });
    runtime = std::make_unique<engine::Runtime>(scenes, prefs, registry, backends.backends());
    runtime->begin();
    for (int i = 0; i < kWarmUpFrames; ++i)
      runtime->runFrame(kDt);
  }

  std::uint64_t resumes() const {
    std::uint64_t total = 0;
    for (const Odometer* o : odometers)
      total += o->resumes;
    return total;
  }
};

// Arguments: how many of the 500 routines resume every frame and wait again, and how many
// behaviours start a new routine every frame (one allocation each, its coroutine frame).
void BM_Frame(benchmark::State& state) {
  const int resuming = static_cast<int>(state.range(0));
  const int starters = static_cast<int>(state.range(1));
  const std::uint64_t atSetup = allocations.load(std::memory_order_relaxed);
  BusyScene busy(resuming, starters);
  engine::Scene& scene = *busy.runtime->scene();
  if (allocations.load(std::memory_order_relaxed) == atSetup) {
    state.SkipWithError("the allocation counter saw the scene being built allocate nothing");
    return;
  }
  const auto steadyRoutines = static_cast<std::size_t>(kRoutines + starters);
  if (scene.routines().waiting() != steadyRoutines ||
      scene.tweens().running() != static_cast<std::size_t>(kTweens)) {
    state.SkipWithError("the scene did not reach its steady state");
    return;
  }
  const std::uint64_t resumesBefore = busy.resumes();
  const std::uint64_t allocationsBefore = allocations.load(std::memory_order_relaxed);
  for (auto _ : state)
    busy.runtime->runFrame(kDt);
  const auto frames = static_cast<double>(state.iterations());
  const auto made = allocations.load(std::memory_order_relaxed) - allocationsBefore;

  state.counters["allocs_per_frame"] = static_cast<double>(made) / frames;
  state.counters["resumes_per_frame"] =
      static_cast<double>(busy.resumes() - resumesBefore) / frames;
  state.counters["routines"] = static_cast<double>(scene.routines().waiting());
  state.counters["tweens"] = static_cast<double>(scene.tweens().running());
  state.SetLabel(std::to_string(kBehaviours) + " ticks, " + std::to_string(kRoutines) +
                 " routines (" + std::to_string(resuming) + " resuming), " +
                 std::to_string(kTweens) + " tweens, " + std::to_string(starters) +
                 " starts a frame");
}
BENCHMARK(BM_Frame)
    ->ArgNames({"resuming", "starts"})
    ->Args({0, 0})
    ->Args({50, 0})
    ->Args({50, 10})
    ->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
