/*
 * Prepares a private copy of the data folder and plays headless rounds from it. Create patches the
 * copy once and keeps the JSON text of the levels and shot patterns as a baseline; SetBulletFactor
 * rewrites the copied files from that baseline, and Start builds an App on whatever the copy then
 * holds. A factor therefore has to be set before the run that should show it. The runs keep their
 * preferences, script and log inside the same temporary folder, so this object should outlive the
 * apps it starts.
 */
#include "app/BusyRound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/Engine.h"
#include "engine/bullets/ShotPatternConfig.h"
#include "engine/core/Log.h"
#include "engine/data/DataBounds.h"
#include "engine/data/JsonParse.h"
#include "engine/services/FilePreferenceStore.h"
#include "flow/GameLevel.h"

namespace quenby {

namespace {

namespace fs = std::filesystem;

// Far outside any field the camera shows: the hit circle is still tested against every
// bullet each physics step, but none reaches it.
constexpr float kOutOfReach = 1000.0f;
constexpr int kRoundSeconds = 3600;

// Replaces the whole file. The stream is closed before it is tested, so text still in the buffer
// that cannot be flushed counts as a failure, as does a file that cannot be opened.
bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

// The authored file as JSON (comments allowed, as the game's reader allows them).
bool ReadJson(const std::string& path, nlohmann::json& doc, std::string& error) {
  engine::DataProblems problems;
  doc = engine::LoadJsonFile(path, problems);
  // A root that is an array or a number parses without a problem, but the callers look up keys by
  // name, so anything but an object is refused here.
  if (!problems.Empty() || !doc.is_object()) {
    error = problems.Empty() ? path + ": not a JSON object" : problems.ToString();
    return false;
  }
  return true;
}

// Where the finger is at time t (seconds after touching down): a slow figure over the
// lower two thirds of the canvas, the kind of sweep a player makes while dodging.
engine::Vec2 FingerAt(double t) {
  // x stays within 100 to 620 and y within 600 to 1160. The two rates differ, so the figure
  // repeats only after about 63 seconds (2 pi / 0.1).
  return {static_cast<float>(360.0 + 260.0 * std::sin(t * 1.7)),
          static_cast<float>(880.0 + 280.0 * std::sin(t * 1.1 + 0.6))};
}

// The script opens with "500 down 360 1038" and has no "up", so the finger stays on the field
// until the run stops.
std::string FingerScript(double seconds) {
  std::string script;
  const engine::Vec2 start = FingerAt(0.0);
  const int64_t touchMs = static_cast<int64_t>(BusyRound::kTouchSeconds * 1000.0);
  script += std::to_string(touchMs) + " down " + std::to_string(static_cast<int>(start.x)) + " " +
            std::to_string(static_cast<int>(start.y)) + "\n";
  // One move a game frame, as a touch screen reports a dragging finger.
  const int64_t frames = static_cast<int64_t>(std::ceil(seconds * 60.0));
  // Starts at 1 because the touch itself is frame 0. Multiplying before the whole-number division
  // keeps the rounding from adding up: frames 1, 2 and 3 come at 516, 533 and 550 ms.
  for (int64_t f = 1; f <= frames; ++f) {
    const double t = static_cast<double>(f) / 60.0;
    const engine::Vec2 p = FingerAt(t);
    script += std::to_string(touchMs + f * 1000 / 60) + " move " +
              std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)) +
              "\n";
  }
  return script;
}

}  // namespace

std::unique_ptr<BusyRound> BusyRound::Create(const std::string& dataDir, std::string& error) {
  std::unique_ptr<BusyRound> self(new BusyRound());
  std::string pattern = (fs::temp_directory_path() / "quenby-busy-XXXXXX").string();
  // mkdtemp fills in the X's inside the string's own buffer, so afterwards pattern holds the name
  // of the new folder.
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a temporary folder from " + pattern;
    return nullptr;
  }
  // Set before anything is copied: each early return below destroys self, whose destructor then
  // removes the folder and whatever had reached it.
  self->folder_ = pattern;
  self->dataDir_ = self->folder_ + "/data";
  std::error_code ec;
  fs::copy(dataDir, self->dataDir_, fs::copy_options::recursive, ec);
  if (ec) {
    error = "cannot copy " + dataDir + ": " + ec.message();
    return nullptr;
  }

  const std::string nosePath = self->dataDir_ + "/player/nose.json";
  nlohmann::json nose;
  if (!ReadJson(nosePath, nose, error)) return nullptr;
  // Both coordinates are replaced, as a JSON array of two numbers.
  nose["colliderOffset"] = {kOutOfReach, kOutOfReach};
  if (!WriteText(nosePath, nose.dump(2))) {
    error = nosePath + ": cannot be written";
    return nullptr;
  }

  const std::string levelsPath = self->dataDir_ + "/levels.json";
  nlohmann::json levels;
  if (!ReadJson(levelsPath, levels, error)) return nullptr;
  if (!levels.contains("levels") || !levels["levels"].is_array()) {
    error = levelsPath + ": no list of levels";
    return nullptr;
  }
  for (nlohmann::json& level : levels["levels"]) level["levelSecoundLength"] = kRoundSeconds;
  self->levelCount_ = levels["levels"].size();
  // The baseline already holds the one-hour rounds, so a later rewrite from it keeps them.
  self->levelsText_ = levels.dump(2);
  if (!WriteText(levelsPath, self->levelsText_)) {
    error = levelsPath + ": cannot be written";
    return nullptr;
  }
  // The shot patterns are only read and checked here; their copied file stays as authored until
  // SetBulletFactor writes it.
  nlohmann::json shots;
  if (!ReadJson(self->dataDir_ + "/shots.json", shots, error)) return nullptr;
  if (!shots.contains("shotPatterns") || !shots["shotPatterns"].is_array()) {
    error = self->dataDir_ + "/shots.json: no list of shot patterns";
    return nullptr;
  }
  self->shotsText_ = shots.dump(2);
  return self;
}

// The folder name is empty when mkdtemp failed, and then there is nothing to remove. The
// error_code form keeps a file that cannot be deleted from throwing out of the destructor.
BusyRound::~BusyRound() {
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

// Works from the stored texts, not from the files, so factors do not compound: 2 and then 3 gives
// three times the authored counts, not six. For the same reason one level at a time is multiplied,
// and a call for another level puts the previous one back. An unknown level returns false before
// anything is written.
bool BusyRound::SetBulletFactor(size_t level, int factor, std::string& error) {
  const std::string levelsPath = dataDir_ + "/levels.json";
  nlohmann::json levels = nlohmann::json::parse(levelsText_);
  if (level >= levels["levels"].size()) {
    error = "there is no level " + std::to_string(level);
    return false;
  }
  // Default settings stand in for the count and the bullet type where a shot leaves them out.
  const GameLevel::BulletSettings fresh;
  std::vector<std::string> used;
  for (nlohmann::json& enemy : levels["levels"][level]["enemies"]) {
    for (nlohmann::json& shot : enemy["bulletSettings"]) {
      const int32_t authored =
          shot.contains("bulletNum") ? shot["bulletNum"].get<int32_t>() : fresh.bulletNum;
      shot["bulletNum"] = std::min(authored * factor, engine::bounds::kBullets);
      used.push_back(shot.value("bulletType", std::string(ToName(fresh.bulletType))));
    }
  }
  if (!WriteText(levelsPath, levels.dump(2))) {
    error = levelsPath + ": cannot be written";
    return false;
  }
  // A pattern's total alone would only make it fire for longer, not thicker: every line,
  // fan and spiral the level fires gets `factor` times the directions and arms over the
  // same arc, so the same firings put `factor` times the bullets in flight (as far as the
  // data's bounds allow).
  const std::string shotsPath = dataDir_ + "/shots.json";
  nlohmann::json shots = nlohmann::json::parse(shotsText_);
  const engine::ShotPatternConfig defaults;
  // The list of used types may hold duplicates, but it is only searched, so a pattern is
  // multiplied once. Patterns are found by type, not by level: another level firing the same type
  // gets the denser volleys too, though its own bullet totals stay as authored.
  for (nlohmann::json& entry : shots["shotPatterns"]) {
    if (std::find(used.begin(), used.end(), entry.value("Type", std::string())) == used.end()) {
      continue;
    }
    nlohmann::json& pattern = entry["pattern"];
    if (pattern.contains("wayNum")) {
      pattern["wayNum"] = std::min(pattern["wayNum"].get<int>() * factor, engine::bounds::kCount);
      const float span = pattern.value("spanDegrees", defaults.spanDegrees);
      // Without a span the gap between neighbours sets the width, so it shrinks as the ways grow:
      // 4 ways 20 degrees apart become, at factor 2, 8 ways 10 degrees apart.
      if (span <= 0.0f) {
        pattern["betweenAngle"] =
            pattern.value("betweenAngle", defaults.betweenAngle) / static_cast<float>(factor);
      }
    }
    if (pattern.contains("spiralArms")) {
      pattern["spiralArms"] =
          std::min(pattern["spiralArms"].get<int>() * factor, engine::bounds::kCount);
    }
    // Unlike the two counts above, this is written even where the pattern leaves it out, starting
    // from the default.
    pattern["poolWarmup"] =
        std::min(pattern.value("poolWarmup", defaults.poolWarmup) * factor, engine::bounds::kPool);
  }
  if (!WriteText(shotsPath, shots.dump(2))) {
    error = shotsPath + ": cannot be written";
    return false;
  }
  return true;
}

std::unique_ptr<App> BusyRound::Start(size_t level, double seconds, bool finger) {
  // Each run gets its own preference folder, with the level unlocked and selected.
  const std::string run = folder_ + "/run" + std::to_string(runs_++);
  // The result is not tested here: without the folder, finger.txt below cannot be written and the
  // call returns nullptr.
  std::error_code ec;
  fs::create_directories(run, ec);
  {
    // The block closes the store and its log before the app opens the same preference folder. The
    // store is declared last, so it goes first, while the log it was given still exists.
    engine::Log quiet;
    quiet.OpenFile(run + "/prefs.log");
    engine::FilePreferenceStore prefs(run + "/prefs", quiet);
    prefs.SetInt("ClearedLevel", static_cast<int>(level));
    prefs.SetInt("SelectLevel", static_cast<int>(level));
  }
  if (!WriteText(run + "/finger.txt", finger ? FingerScript(seconds) : std::string())) {
    return nullptr;
  }

  // The seed keeps its default, so runs of the same level, length and data start from the same
  // random seed.
  AppOptions options;
  options.headless = true;
  options.dataDir = dataDir_;
  options.prefsDir = run + "/prefs";
  options.scriptPath = run + "/finger.txt";
  options.logPath = run + "/game.log";
  // The wait before the touch is added on top, so 10 seconds of round stop the run at 10.5
  // seconds.
  options.seconds = kTouchSeconds + seconds;
  int exitCode = 0;
  return App::Create(options, exitCode);
}

// Samples the count after each frame that leaves the run going. A game that cannot start also
// gives 0, which looks the same as a level that fired nothing.
size_t BusyRound::PeakBullets(size_t level, double seconds) {
  std::unique_ptr<App> app = Start(level, seconds);
  if (app == nullptr) return 0;
  size_t peak = 0;
  while (app->Frame()) peak = std::max(peak, app->GetEngine().bullets.LiveCount());
  return peak;
}

size_t BusyRound::DensestLevel(double seconds, size_t* peak) {
  size_t best = 0;
  size_t bestPeak = 0;
  for (size_t level = 0; level < levelCount_; ++level) {
    const size_t p = PeakBullets(level, seconds);
    // Strictly greater keeps the first of equals: peaks of 120, 300 and 300 give level 1. If no
    // level shows a bullet the answer is level 0 with a peak of 0.
    if (p > bestPeak) {
      best = level;
      bestPeak = p;
    }
  }
  if (peak != nullptr) *peak = bestPeak;
  return best;
}

}  // namespace quenby
