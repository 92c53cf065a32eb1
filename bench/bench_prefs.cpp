// Stored progress: integer reads answered from the store's memory against a plain hash map
// lookup of the same keys, and a frame that writes 20 keys and commits them.

#include "engine/DataDirectory.h"
#include "engine/SqlitePrefStore.h"
#include "platform/PrefStore.h"
#include "shell/PrefKeys.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The integer keys a session reads: the fixed ones and those of ten vehicles.
std::vector<std::string> integerKeys() {
  std::vector<std::string> keys;
  for (const auto& info : prefkeys::fixedKeys)
    if (!info.isString) keys.emplace_back(info.key);
  for (int n = 0; n < 10; ++n) {
    keys.push_back(prefkeys::vehicleLockKey(n));
    keys.push_back(prefkeys::vehicleTextureKey(n));
  }
  return keys;
}

void StoreGetInt(benchmark::State& state) {
  engine::TemporaryDataDirectory temp;
  auto store = engine::SqlitePrefStore::open(temp.path(), {});
  const auto keys = integerKeys();
  for (std::size_t i = 0; i < keys.size(); ++i)
    store->setInt(keys[i], static_cast<int>(i));
  store->commit();
  // Game code reads through the interface, as here.
  const PrefStore& prefs = *store;
  const std::vector<std::string_view> views(keys.begin(), keys.end());
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(prefs.getInt(views[i]));
    if (++i == views.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StoreGetInt);

void UnorderedMapLookup(benchmark::State& state) {
  const auto keys = integerKeys();
  std::unordered_map<std::string, int> map;
  for (std::size_t i = 0; i < keys.size(); ++i)
    map.emplace(keys[i], static_cast<int>(i));
  std::size_t i = 0;
  for (auto _ : state) {
    const auto it = map.find(keys[i]);
    benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(UnorderedMapLookup);

// The showroom's balance text reads "coins" in every frame.
void StoreGetCoins(benchmark::State& state) {
  engine::TemporaryDataDirectory temp;
  auto store = engine::SqlitePrefStore::open(temp.path(), {});
  for (const auto& key : integerKeys())
    store->setInt(key, 1);
  store->commit();
  const PrefStore& prefs = *store;
  for (auto _ : state)
    benchmark::DoNotOptimize(prefs.getInt(prefkeys::coins));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StoreGetCoins);

// 20 writes of changed values, then the end-of-frame commit: one transaction in WAL mode.
void FrameWrite20AndCommit(benchmark::State& state) {
  engine::TemporaryDataDirectory temp;
  auto store = engine::SqlitePrefStore::open(temp.path(), {});
  std::vector<std::string> keys;
  for (int n = 0; n < 20; ++n)
    keys.push_back(prefkeys::vehicleTextureKey(n));
  int frame = 0;
  double worst = 0.0;
  std::vector<double> tookUs;
  tookUs.reserve(1u << 20);
  std::int64_t over2ms = 0, over2msFolding = 0;
  const auto* sqlite = dynamic_cast<const engine::SqlitePrefStore*>(store.get());
  for (auto _ : state) {
    const std::uint64_t foldsBefore = sqlite ? sqlite->commitFolds() : 0;
    const auto begin = std::chrono::steady_clock::now();
    ++frame;
    for (const auto& key : keys)
      store->setInt(key, frame);
    store->commit();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - begin;
    worst = std::max(worst, took.count());
    if (tookUs.size() < tookUs.capacity()) tookUs.push_back(took.count());
    if (took.count() > 2000.0) {
      ++over2ms;
      if (sqlite && sqlite->commitFolds() != foldsBefore) ++over2msFolding;
    }
  }
  // The journal's folds sync the files on a thread of their own; a commit that finds the file
  // held by a fold keeps a snapshot aside instead of waiting (see PendingProgress).
  state.counters["worst_us"] = worst;
  if (!tookUs.empty()) {
    const auto p99 = tookUs.begin() + static_cast<std::ptrdiff_t>(tookUs.size() * 99 / 100);
    std::nth_element(tookUs.begin(), p99, tookUs.end());
    state.counters["p99_us"] = *p99;
  }
  state.counters["over_2ms"] = static_cast<double>(over2ms);
  // Of those, the commits that folded the journal themselves (it reached its limit with no
  // pause between commits for the background fold).
  state.counters["over_2ms_folding"] = static_cast<double>(over2msFolding);
  if (sqlite) {
    state.counters["commit_folds"] = static_cast<double>(sqlite->commitFolds());
    state.counters["background_folds"] = static_cast<double>(sqlite->backgroundFolds());
    // Commits that found the file held by the fold's last step and kept a snapshot instead.
    state.counters["snapshots_kept"] = static_cast<double>(sqlite->snapshotsKept());
  }
}
BENCHMARK(FrameWrite20AndCommit)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
