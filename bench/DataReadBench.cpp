// What reading the game's outside files costs, at sizes no shipped file comes near:
//   PreferenceStoreLoad/N  opening a preference store of N keys (typical: a handful)
//   DataCheck              --check-data of the built data folder, whole
//   JsonParse/KB           the data parser on a level list of that many kilobytes
//   OversizedRefused       an 83 MB shots.json, refused by its size alone
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/services/FilePreferenceStore.h"
#include "flow/GameApp.h"

namespace {

namespace fs = std::filesystem;

// A folder of the benchmark's own, removed when it ends.
struct Folder {
  std::string path;
  Folder() {
    path = (fs::temp_directory_path() / "quenby-bench-XXXXXX").string();
    if (::mkdtemp(path.data()) == nullptr) std::abort();
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

std::string PreferenceFile(int keys) {
  std::string text = "{";
  for (int i = 0; i < keys; ++i) {
    text += std::string(i ? ",\n" : "\n") + "  \"Medal" + std::to_string(i) +
            "\": {\"type\": \"int\", \"value\": " + std::to_string(i % 4) + "}";
  }
  return text + "\n}\n";
}

void PreferenceStoreLoad(benchmark::State& state) {
  Folder folder;
  const int keys = static_cast<int>(state.range(0));
  std::ofstream(folder.path + "/prefs.json") << PreferenceFile(keys);
  quenby::engine::Log log;
  log.OpenFile("/dev/null");
  for (auto _ : state) {
    quenby::engine::FilePreferenceStore store(folder.path, log);
    benchmark::DoNotOptimize(store.GetInt("Medal1"));
  }
  state.counters["keys"] = keys;
}
BENCHMARK(PreferenceStoreLoad)
    ->Arg(10)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void DataCheck(benchmark::State& state) {
  for (auto _ : state) {
    const quenby::engine::DataProblems problems = quenby::CheckGameData(QUENBY_DATA_DIR);
    if (!problems.Empty()) state.SkipWithError("the built data has problems");
  }
}
BENCHMARK(DataCheck)->Unit(benchmark::kMillisecond);

void JsonParse(benchmark::State& state) {
  // One level's worth of text repeated to the size asked for.
  const std::string level =
      R"({"levelName": "L", "levelSecoundLength": 30, "enemies": [{"enemyType": "Cedar",
         "enemyDirection": "Center", "enemyPosition": "Position6", "bulletSettings": [
         {"bulletType": "_5WayShotLockOn", "bulletNum": 5, "bulletSpeed": 2.5, "afterDelay": 1.2}]}]})";
  std::string text = R"({"levels": [)";
  while (text.size() < static_cast<size_t>(state.range(0)) * 1024) text += level + ",";
  text += level + "]}";
  for (auto _ : state) {
    quenby::engine::DataProblems problems;
    benchmark::DoNotOptimize(quenby::engine::ParseJsonText(text, "levels.json", problems));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(JsonParse)->Arg(46)->Arg(1024)->Arg(8000)->Unit(benchmark::kMillisecond);

void OversizedRefused(benchmark::State& state) {
  Folder folder;
  const std::string path = folder.path + "/shots.json";
  { std::ofstream(path) << "{"; }
  fs::resize_file(path, size_t{83} << 20);  // sparse: a size, not a read
  for (auto _ : state) {
    quenby::engine::DataProblems problems;
    benchmark::DoNotOptimize(quenby::engine::LoadJsonFile(path, problems));
    if (problems.Empty()) state.SkipWithError("the file was not refused");
  }
}
BENCHMARK(OversizedRefused)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
