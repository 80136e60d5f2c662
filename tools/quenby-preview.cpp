// quenby-preview: a contact sheet of the shot-pattern templates, for designers.
//
//   quenby-preview --data DIR --out sheet.png [--shot NAME | --all] [--seconds S]
//                  [--bullets N] [--speed S] [-h | --help]
//
// Each template fires once from a plant in its own cell, tuned as the first level entry
// that uses it tunes it (data/levels.json; --bullets and --speed override), and is
// simulated on game time with the real bullet library; the sheet shows the bullets' trails, where
// they are at the end, the nose they aim at, and the plant anchors (green rings where "isDraw" is
// set), so a designer can tell all 47 apart and read the paint words without starting the game.
// Each cell is labelled with its pattern's number and name in the game's own font.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/ToolArguments.h"
#include "common/ToolCanvas.h"
#include "common/ToolFont.h"
#include "enemies/EnemySettingsReader.h"
#include "enemies/ShotPatternTuning.h"
#include "enemies/ShotType.h"
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/ShotPattern.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/DataReader.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "flow/GameLevelReader.h"

namespace {

using namespace quenby;
using engine::Vec2;

using Rgb = ToolCanvas::Rgb;

// The four pollen colours of the atlas, in cell order, and the sheet's own colours.
// The atlas cells' body colours: plain pollen, warning pollen.
constexpr std::array<Rgb, 2> kPollen = {{{86, 116, 212}, {192, 40, 60}}};
constexpr Rgb kBackground{28, 34, 48};
constexpr Rgb kField{38, 46, 64};
constexpr Rgb kGrid{60, 70, 92};
constexpr Rgb kOutline{20, 14, 22};
constexpr Rgb kAnchor{60, 220, 90};
constexpr Rgb kNose{255, 140, 160};
constexpr Rgb kPlant{120, 200, 110};
constexpr Rgb kLabel{240, 240, 240};

constexpr float kFieldWidth = engine::kReferenceCanvasWidth / engine::kPixelsPerUnit;
constexpr float kFieldHeight = engine::kReferenceCanvasHeight / engine::kPixelsPerUnit;
constexpr Vec2 kPlantAt{0.0f, 2.8f};  // an upper-middle anchor
constexpr Vec2 kNoseAt{1.2f, -3.2f};  // off centre, so aimed patterns show that they aim
constexpr int kGap = 6;               // pixels between cells

constexpr const char* kUsage =
    "usage: quenby-preview --data DIR --out sheet.png [--shot NAME | --all] [--seconds S]\n"
    "                      [--bullets N] [--speed S]\n"
    "Draws the shot-pattern templates of DIR/shots.json, each fired once from a plant in its\n"
    "own cell and labelled with its number and name, into one PNG.\n"
    "\n"
    "  --data DIR     the game's built data folder (e.g. build/release/data)\n"
    "  --out FILE     the PNG to write\n"
    "  --shot NAME    only this pattern, larger (e.g. PaintShot_Love)\n"
    "  --all          every pattern, eight to a row (the default)\n"
    "  --seconds S    how long each pattern fires (default 3)\n"
    "  --bullets N    bullets per shot instead of the levels' tuning\n"
    "  --speed S      bullet speed instead of the levels' tuning\n"
    "  -h, --help     this text\n";

struct Options {
  bool help = false;
  std::string dataDir;
  std::string out;
  std::string shot;  // empty: all
  float seconds = 3.0f;
  std::optional<int> bullets;
  std::optional<float> speed;
};

// How each shot type is tuned in the levels (the first entry using it), if it is used.
using Tunings = std::array<std::optional<GameLevel::BulletSettings>, kShotTypeCount>;

struct Anchor {
  Vec2 position;
  bool isDraw = true;
};

// World point to pixel inside a cell whose top-left is (x0, y0).
struct CellView {
  int x0, y0;
  float ppu;
  float X(float wx) const { return x0 + (wx + kFieldWidth * 0.5f) * ppu; }
  float Y(float wy) const { return y0 + (kFieldHeight * 0.5f - wy) * ppu; }
};

// A name's parts: it breaks before a capital that follows a small letter or a digit,
// before digits that follow a letter, and after a space or an inner underscore, so
// "SinWaveBullet9WayAllRangeShot" wraps as Sin Wave Bullet 9 Way All Range Shot and
// "_5WayShot" keeps its "_5".
std::vector<std::string> NameParts(const std::string& name) {
  std::vector<std::string> parts;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto cur = static_cast<unsigned char>(name[i]);
    const auto prev = static_cast<unsigned char>(i > 0 ? name[i - 1] : ' ');
    const bool breakHere =
        i > 0 && ((prev == '_' && i > 1) || prev == ' ' ||
                  (std::isupper(cur) && (std::islower(prev) || std::isdigit(prev))) ||
                  (std::isdigit(cur) && std::isalpha(prev)));
    if (parts.empty() || breakHere) parts.emplace_back();
    parts.back() += name[i];
  }
  return parts;
}

// The label in lines no wider than `width`, each made of whole parts; a part wider than
// the line has a line of its own.
std::vector<std::string> LabelLines(const std::string& text, int width, const ToolFont& font) {
  std::vector<std::string> lines;
  for (const std::string& part : NameParts(text)) {
    if (!lines.empty() && font.Measure(lines.back() + part) <= width) {
      lines.back() += part;
    } else {
      lines.push_back(part);
    }
  }
  for (std::string& line : lines) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
  }
  return lines;
}

// Light text on a dark band, so it reads over trails and bullets alike.
void DrawLabel(ToolCanvas& canvas, int x, int y, int width, const std::string& text,
               const ToolFont& font) {
  const int lineHeight = font.LineHeight();
  for (const std::string& line : LabelLines(text, width, font)) {
    canvas.Fill(x - 2, y, font.Measure(line) + 4, lineHeight, kOutline, 0.7f);
    canvas.Text(x, y, line, font, kLabel);
    y += lineHeight;
  }
}

void DrawCell(ToolCanvas& canvas, const CellView& v, const ToolFont& font,
              const ShotSpawnManager::ShotPrefabMapping& mapping,
              const std::vector<Anchor>& anchors, const Options& options,
              const std::optional<GameLevel::BulletSettings>& tuning) {
  const int w = int(std::lround(kFieldWidth * v.ppu)), h = int(std::lround(kFieldHeight * v.ppu));
  canvas.Clip(v.x0, v.y0, w, h);
  canvas.Fill(v.x0, v.y0, w, h, kField);
  for (float gy = -6.0f; gy <= 6.0f; gy += 2.0f) canvas.Fill(v.x0, int(v.Y(gy)), w, 1, kGrid);
  for (float gx = -3.0f; gx <= 3.0f; gx += 2.0f) canvas.Fill(int(v.X(gx)), v.y0, 1, h, kGrid);

  // The same facilities the game hands a pattern, on their own.
  engine::Scene scene;
  engine::Log log;
  engine::Random random(1);
  engine::BulletPool pool;
  engine::GameClock clock;
  pool.fieldMargin = 0.0f;
  engine::Camera& camera = scene.CreateNode("Main Camera").AddComponent<engine::Camera>();
  engine::Node& nose = scene.CreateNode("nose");
  nose.SetTag("Player");
  nose.SetWorldPosition(engine::ToVec3(kNoseAt));
  engine::Node& node = scene.CreateNode(mapping.Prefab.name);
  node.SetWorldPosition(engine::ToVec3(kPlantAt));
  engine::ShotPattern& pattern = node.AddComponent<engine::ShotPattern>(
      engine::ShotPatternContext{scene, log, random, pool, clock}, *mapping.Prefab.pattern);
  // A fresh level record's values unless the levels tune this type.
  GameLevel::BulletSettings t = tuning.value_or(GameLevel::BulletSettings{});
  t.bulletNum = options.bullets.value_or(t.bulletNum);
  t.bulletSpeed = options.speed.value_or(t.bulletSpeed);
  ApplyBulletSettings(pattern, t);

  const Rgb colour =
      kPollen[size_t(std::clamp(pattern.config.atlasCell, 0, int(kPollen.size()) - 1))];
  const float dt = float(engine::kFrameSeconds);
  std::vector<ToolCanvas::Point> trail;
  const int frames = int(std::lround(options.seconds / dt));
  pattern.Shot();
  for (int f = 0; f < frames; ++f) {
    pattern.Update(dt);
    clock.seconds += engine::kFrameSeconds;
    pool.Update(dt, camera);
    // Trails brighten towards the end so the direction of travel reads.
    const float alpha = 0.06f + 0.22f * float(f) / float(std::max(1, frames));
    trail.clear();
    pool.ForEachBullet([&](uint64_t, Vec2 p, float) {
      trail.push_back({int(v.X(p.x)), int(v.Y(p.y))});
    });
    canvas.Dots(trail, colour, alpha);
  }
  const float r = std::max(1.5f, pattern.config.drawRadius * v.ppu);
  pool.ForEachBullet([&](uint64_t, Vec2 p, float) {
    canvas.Disk(v.X(p.x), v.Y(p.y), r + 1.0f, kOutline);
    canvas.Disk(v.X(p.x), v.Y(p.y), r, colour);
  });
  for (const Anchor& a : anchors) {
    if (a.isDraw)
      canvas.Ring(v.X(a.position.x), v.Y(a.position.y), std::max(2.0f, 0.1f * v.ppu), 1.2f,
                  kAnchor);
  }
  canvas.Disk(v.X(kPlantAt.x), v.Y(kPlantAt.y), std::max(3.0f, 0.2f * v.ppu), kPlant);
  canvas.Disk(v.X(kNoseAt.x), v.Y(kNoseAt.y), std::max(3.0f, 0.22f * v.ppu), kNose);
  canvas.NoClip();
  DrawLabel(
      canvas, v.x0 + 4, v.y0 + 2, w - 8,
      std::to_string(static_cast<int>(mapping.Type)) + " " + std::string(ToName(mapping.Type)),
      font);
}

bool ParseFloat(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end != text.c_str() && *end == '\0' && std::isfinite(out);
}

bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
  bool all = false;
  ToolArguments args(argc, argv);
  while (args.Next()) {
    const std::string& arg = args.Flag();
    auto value = [&](std::string& out) { return args.Value(out, error); };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      return true;
    } else if (arg == "--data") {
      if (!value(o.dataDir)) return false;
    } else if (arg == "--out") {
      if (!value(o.out)) return false;
    } else if (arg == "--shot") {
      if (!value(o.shot)) return false;
    } else if (arg == "--all") {
      all = true;
    } else if (arg == "--seconds" || arg == "--speed") {
      if (!value(v)) return false;
      float f = 0;
      if (!ParseFloat(v, f) || f <= 0 || f > 600) {
        error = arg + " needs a number above 0 (at most 600), got \"" + v + "\"";
        return false;
      }
      if (arg == "--seconds")
        o.seconds = f;
      else
        o.speed = f;
    } else if (arg == "--bullets") {
      if (!value(v)) return false;
      float f = 0;
      if (!ParseFloat(v, f) || f < 1 || f > 100000 || std::floor(f) != f) {
        error = "--bullets needs a whole number 1..100000, got \"" + v + "\"";
        return false;
      }
      o.bullets = int(f);
    } else {
      error = "unknown argument \"" + arg + "\"";
      return false;
    }
  }
  if (o.dataDir.empty())
    error = "--data DIR is required";
  else if (o.out.empty())
    error = "--out FILE is required";
  else if (all && !o.shot.empty())
    error = "give either --shot NAME or --all, not both";
  return error.empty();
}

std::vector<Anchor> ReadAnchors(const std::string& dataDir, engine::DataProblems& problems) {
  std::vector<Anchor> anchors;
  const std::string path = dataDir + "/enemies.json";
  const nlohmann::json doc = engine::LoadJsonFile(path, problems);
  if (doc.is_null()) return anchors;
  engine::DataReader root(doc, path, problems);
  // Only the anchors are ours to read; the rest of the file belongs to the plants.
  root.ReadList("enemyPositions", [&](engine::DataReader r) {
    Anchor a;
    r.Read("position", a.position);
    r.ReadOptional("isDraw", a.isDraw);
    r.RejectUnknownFields();
    anchors.push_back(a);
  });
  return anchors;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseArgs(argc, argv, options, error)) {
    std::fprintf(stderr, "quenby-preview: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::printf("%s", kUsage);
    return 0;
  }

  engine::DataProblems problems;
  const std::string shotsPath = options.dataDir + "/shots.json";
  std::vector<ShotSpawnManager::ShotPrefabMapping> shots;
  const nlohmann::json doc = engine::LoadJsonFile(shotsPath, problems);
  if (!doc.is_null()) {
    engine::DataReader reader(doc, shotsPath, problems);
    ReadShotPrefabs(reader, shots);
  }
  const std::vector<Anchor> anchors = ReadAnchors(options.dataDir, problems);
  if (!problems.Empty()) {
    std::fprintf(stderr, "quenby-preview: the data has problems:\n%s", problems.ToString().c_str());
    return 1;
  }
  // The levels only tune the preview; with problems there, fresh records stand in.
  Tunings tunings;
  engine::DataProblems levelProblems;
  const std::string levelsPath = options.dataDir + "/levels.json";
  for (const GameLevel::Settings& level : LoadGameLevels(levelsPath, levelProblems)) {
    for (const GameLevel::Enemy& enemy : level.enemies) {
      for (const GameLevel::BulletSettings& b : enemy.bulletSettings) {
        auto& slot = tunings[size_t(b.bulletType)];
        if (!slot) slot = b;
      }
    }
  }
  if (!levelProblems.Empty()) {
    std::fprintf(stderr, "quenby-preview: %s is not used for tuning:\n%s", levelsPath.c_str(),
                 levelProblems.ToString().c_str());
  }

  std::vector<size_t> chosen;
  for (size_t i = 0; i < shots.size(); ++i) {
    if (options.shot.empty() || ToName(shots[i].Type) == options.shot) chosen.push_back(i);
  }
  if (chosen.empty()) {
    const bool known = ShotTypeFromName(options.shot).has_value();
    std::fprintf(stderr, "quenby-preview: --shot \"%s\": %s\n", options.shot.c_str(),
                 options.shot.empty() ? (shotsPath + ": /shotPatterns is empty").c_str()
                 : known              ? (shotsPath + " has no template with that \"Type\"").c_str()
                         : "no shot type has that name (e.g. \"_5WayShot\", \"SpiralLeftShot\")");
    return 1;
  }

  const bool single = chosen.size() == 1;
  const float ppu = single ? 60.0f : 20.0f;
  const std::string fontPath = options.dataDir + "/fonts/game.ttf";
  const auto font = ToolFont::Open(fontPath, single ? 28 : 12, error);
  if (font == nullptr) {
    std::fprintf(stderr, "quenby-preview: %s\n", error.c_str());
    return 1;
  }
  const int cellW = int(std::lround(kFieldWidth * ppu)),
            cellH = int(std::lround(kFieldHeight * ppu));
  const int columns = single ? 1 : 8;
  const int rows = int((chosen.size() + size_t(columns) - 1) / size_t(columns));
  const auto canvas = ToolCanvas::Create(columns * (cellW + kGap) + kGap,
                                         rows * (cellH + kGap) + kGap, kBackground, error);
  if (canvas == nullptr) {
    std::fprintf(stderr, "quenby-preview: %s\n", error.c_str());
    return 1;
  }
  for (size_t k = 0; k < chosen.size(); ++k) {
    const auto& mapping = shots[chosen[k]];
    const CellView view{kGap + int(k % size_t(columns)) * (cellW + kGap),
                        kGap + int(k / size_t(columns)) * (cellH + kGap), ppu};
    DrawCell(*canvas, view, *font, mapping, anchors, options, tunings[size_t(mapping.Type)]);
  }
  if (!canvas->WritePng(options.out, error)) {
    std::fprintf(stderr, "quenby-preview: %s\n", error.c_str());
    return 1;
  }
  std::printf("quenby-preview: %zu pattern%s -> %s\n", chosen.size(), single ? "" : "s",
              options.out.c_str());
  // The cells in sheet order, so a name can be found without opening the picture.
  for (size_t k = 0; k < chosen.size(); ++k) {
    const ShotType type = shots[chosen[k]].Type;
    std::printf("  row %zu, column %zu: %d %s\n", k / size_t(columns) + 1, k % size_t(columns) + 1,
                static_cast<int>(type), std::string(ToName(type)).c_str());
  }
  return 0;
}
