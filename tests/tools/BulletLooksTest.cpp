// The bullets' colour language, on the shipped art (which template takes which look is
// ShotCatalogue's): the two looks and the skies behind them stay apart by a CIEDE2000
// difference of 20 or more to normal vision and to each full colour blindness, and the
// warning look differs in shape too, so it never rests on colour alone. The colour
// measures themselves are held to published figures first.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/ColourVision.h"
#include "engine/bullets/BulletSpawn.h"
#include "engine/data/DataReader.h"

namespace quenby {
namespace {

using colour::Rgb;
using colour::Vision;

// The language as data/plants-and-levels.md writes it.
constexpr int kPlainCell = 0;
constexpr int kWarningCell = 1;
constexpr double kApart = 20.0;

TEST(BulletLooksTest, ColourDifferenceMatchesThePublishedPairs) {
  // Sharma, Wu and Dalal (2005), table 1: pairs 1, 7, 13, 15 (hue across the zero
  // angle), 17 to 20 and 25.
  const struct {
    colour::Lab p, q;
    double expected;
  } cases[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
      {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
      {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
      {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(colour::Ciede2000(c.p, c.q), c.expected, 5e-4)
        << "L*a*b* (" << c.p.l << ", " << c.p.a << ", " << c.p.b << ") against (" << c.q.l << ", "
        << c.q.a << ", " << c.q.b << ")";
    EXPECT_NEAR(colour::Ciede2000(c.q, c.p), c.expected, 5e-4) << "the other way round";
  }
  // sRGB white is L* 100 with no colour.
  const colour::Lab white = colour::ToLab({1.0, 1.0, 1.0});
  EXPECT_NEAR(white.l, 100.0, 1e-3);
  EXPECT_NEAR(white.a, 0.0, 1e-3);
  EXPECT_NEAR(white.b, 0.0, 1e-3);
}

TEST(BulletLooksTest, SimulationLosesWhatEachBlindnessLoses) {
  for (Vision v : colour::kVisions) {
    const Rgb g = colour::Simulate({0.5, 0.5, 0.5}, v);
    EXPECT_NEAR(g.r, 0.5, 1e-3) << colour::VisionName(v) << " keeps greys grey";
    EXPECT_NEAR(g.g, 0.5, 1e-3) << colour::VisionName(v);
    EXPECT_NEAR(g.b, 0.5, 1e-3) << colour::VisionName(v);
  }
  // Colours that differ only in what the missing cone would see look alike to that eye
  // and still apart to the others: a reddish and a greenish olive of equal lightness for
  // the red and green blindnesses, a sky blue and a sea green for the blue one.
  const struct {
    Rgb a, b;
    Vision blind;
  } cases[] = {
      {colour::FromBytes(0xb4, 0x78, 0x5a), colour::FromBytes(0x7d, 0x8c, 0x5a),
       Vision::Protanopia},
      {colour::FromBytes(0xb4, 0x78, 0x5a), colour::FromBytes(0x8c, 0x87, 0x5c),
       Vision::Deuteranopia},
      {colour::FromBytes(0x3c, 0xb4, 0xe6), colour::FromBytes(0x6e, 0xb4, 0xa0),
       Vision::Tritanopia},
  };
  for (const auto& c : cases) {
    const double normal = colour::Difference(c.a, c.b, Vision::Normal);
    EXPECT_GT(normal, 15.0) << colour::VisionName(c.blind);
    EXPECT_LT(colour::Difference(c.a, c.b, c.blind), normal / 3.0)
        << "these look alike under " << colour::VisionName(c.blind);
  }
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[static_cast<size_t>(y * width + x) * 4]; }
};

Picture Load(const std::string& path) {
  Picture out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  EXPECT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
  if (loaded == nullptr) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width * out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::copy(row, row + out.width * 4,
              out.rgba.begin() + static_cast<ptrdiff_t>(y * out.width * 4));
  }
  SDL_FreeSurface(rgba);
  return out;
}

// A cell's body: its opaque pixels of middle lightness, leaving out the bright core, the
// highlight and the dark outline.
Rgb BodyColour(const Picture& atlas, int cell, int cells) {
  const int w = atlas.width / cells;
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = 0; y < atlas.height; ++y) {
    for (int x = cell * w; x < (cell + 1) * w; ++x) {
      const uint8_t* p = atlas.At(x, y);
      if (p[3] < 250) continue;
      const Rgb c = colour::FromBytes(p[0], p[1], p[2]);
      const colour::Lab lab = colour::ToLab(c);
      if (lab.l < 30.0 || lab.l > 75.0 || std::hypot(lab.a, lab.b) < 25.0) continue;
      r += c.r;
      g += c.g;
      b += c.b;
      ++n;
    }
  }
  EXPECT_GT(n, 30) << "cell " << cell << " has hardly any body colour";
  return n > 0 ? Rgb{r / n, g / n, b / n} : Rgb{};
}

std::string Hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
  return text;
}

// The sky behind the 7.2 x 12.8 field: a sample every 0.2 units of each picture the scene
// draws there (the background, and every look a level's weather may choose), at the
// background's drawn size in world units, centred on the field.
std::vector<std::pair<std::string, Rgb>> SkySamples() {
  engine::DataProblems problems;
  const std::string data = QUENBY_DATA_DIR;
  const nlohmann::json scene = engine::LoadJsonFile(data + "/scene.json", problems);
  EXPECT_TRUE(problems.Empty()) << problems.ToString();
  std::vector<std::pair<std::string, Rgb>> out;
  const nlohmann::json& background = scene["background"];
  std::vector<std::string> textures = {background["texture"].get<std::string>()};
  for (const auto& [look, texture] : scene["skies"]["looks"].items()) {
    textures.push_back(texture.get<std::string>());
  }
  EXPECT_GE(textures.size(), 5u) << "the background and at least four looks";
  const double width = background["size"][0].get<double>();
  const double height = background["size"][1].get<double>();
  for (const std::string& texture : textures) {
    const Picture sky = Load(data + "/" + texture);
    EXPECT_GT(sky.width, 0) << texture;
    if (sky.width == 0) continue;
    for (double y = -6.3; y <= 6.3; y += 0.2) {
      for (double x = -3.5; x <= 3.5; x += 0.2) {
        const int px = static_cast<int>((x / width + 0.5) * sky.width);
        const int py = static_cast<int>((0.5 - y / height) * sky.height);
        const uint8_t* p = sky.At(px, py);
        char where[96];
        std::snprintf(where, sizeof where, "%s at (%.1f, %.1f)", texture.c_str(), x, y);
        out.emplace_back(where, colour::FromBytes(p[0], p[1], p[2]));
      }
    }
  }
  return out;
}

TEST(BulletLooksTest, LooksStayApartFromEachOtherAndTheSkyToEveryEye) {
  ASSERT_EQ(engine::kAtlasCells, 2);
  const Picture atlas = Load(std::string(QUENBY_DATA_DIR) + "/art/pollen_atlas.png");
  ASSERT_GT(atlas.width, 0);
  const Rgb plain = BodyColour(atlas, kPlainCell, engine::kAtlasCells);
  const Rgb warning = BodyColour(atlas, kWarningCell, engine::kAtlasCells);
  const auto sky = SkySamples();
  ASSERT_GT(sky.size(), 1000u);
  for (Vision v : colour::kVisions) {
    const double between = colour::Difference(plain, warning, v);
    EXPECT_GE(between, kApart) << "plain " << Hex(plain) << " and warning " << Hex(warning)
                               << " under " << colour::VisionName(v);
    for (const auto& [name, look] : {std::pair{"plain", plain}, std::pair{"warning", warning}}) {
      double nearest = 1e9;
      std::string where;
      for (const auto& [place, c] : sky) {
        const double d = colour::Difference(look, c, v);
        if (d < nearest) {
          nearest = d;
          where = place + " " + Hex(c);
        }
      }
      EXPECT_GE(nearest, kApart) << name << " " << Hex(look) << " against " << where << " under "
                                 << colour::VisionName(v);
    }
  }
}

TEST(BulletLooksTest, TheWarningLookDiffersInShapeToo) {
  const Picture atlas = Load(std::string(QUENBY_DATA_DIR) + "/art/pollen_atlas.png");
  ASSERT_GT(atlas.width, 0);
  const int w = atlas.width / engine::kAtlasCells;
  // The silhouettes laid over each other: their outlines are apart over much of the cell.
  int both = 0, either = 0;
  // And the warning burr has points: its outline's distance from the centre swings.
  double nearest = 1e9, farthest = 0.0;
  for (int y = 0; y < atlas.height; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool plain = atlas.At(x + kPlainCell * w, y)[3] >= 128;
      const bool warning = atlas.At(x + kWarningCell * w, y)[3] >= 128;
      both += plain && warning;
      either += plain || warning;
    }
  }
  for (int k = 0; k < 360; ++k) {
    const double a = k * 3.14159265358979 / 180.0;
    double r = 0.0;
    for (double step = 0.0; step < w / 2.0; step += 0.25) {
      const int x = static_cast<int>(w / 2.0 + step * std::cos(a));
      const int y = static_cast<int>(atlas.height / 2.0 + step * std::sin(a));
      if (x < 0 || y < 0 || x >= w || y >= atlas.height) break;
      if (atlas.At(x + kWarningCell * w, y)[3] >= 128) r = step;
    }
    nearest = std::min(nearest, r);
    farthest = std::max(farthest, r);
  }
  EXPECT_LT(static_cast<double>(both) / either, 0.75)
      << "the two silhouettes overlap over " << both << " of " << either << " pixels";
  EXPECT_GT(farthest, 1.6 * nearest) << "the warning look's outline runs from " << nearest << " to "
                                     << farthest << " px from its centre";
}

}  // namespace
}  // namespace quenby
