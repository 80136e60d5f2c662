#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/backend/sdl/SdlFontStack.h"

namespace quenby::engine {
namespace {

namespace fs = std::filesystem;

// A data folder holding only the game's font, as a page's first download does; the
// Japanese font is copied in later, as the page's later download puts it there.
struct FontFolder {
  fs::path root;
  FontFolder() {
    root = fs::temp_directory_path() / ("quenby-fonts-" + std::to_string(::getpid()));
    fs::create_directories(root / "fonts");
    Add("game.ttf");
  }
  ~FontFolder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // The data's font `name`, as `as` in this folder.
  void Add(const std::string& name, const std::string& as = "") {
    fs::copy_file(fs::path(QUENBY_DATA_DIR) / "fonts" / name,
                  root / "fonts" / (as.empty() ? name : as), fs::copy_options::overwrite_existing);
  }
};

TEST(SdlFontStackTest, AFontArrivingAfterTheStartDrawsTheTextsThatNeedIt) {
  FontFolder folder;
  Log log;
  SdlFontStack fonts(folder.root.string(), log);
  ASSERT_TRUE(fonts.Ready());
  const std::string japanese = "レベル";
  fonts.Prefer("fonts/cjk-ja.otf");
  EXPECT_EQ(fonts.NameFor(japanese), "fonts/game.ttf") << "no other font is there yet";
  EXPECT_FALSE(fonts.FindFonts()) << "nothing was added";

  folder.Add("cjk-ja.otf");
  EXPECT_TRUE(fonts.FindFonts());
  EXPECT_EQ(fonts.NameFor(japanese), "fonts/cjk-ja.otf");
  ASSERT_NE(fonts.For(japanese, 32), nullptr) << "the arrived font opens";
  EXPECT_EQ(fonts.NameFor("Level"), "fonts/game.ttf") << "Latin text keeps the game's font";
  EXPECT_FALSE(fonts.FindFonts());

  // The preference chosen before the fonts came still orders the stack: of two fonts with
  // the same characters, the player's language's comes first, though its name sorts last.
  folder.Add("cjk-ja.otf", "cjk-a.otf");
  EXPECT_TRUE(fonts.FindFonts());
  EXPECT_EQ(fonts.NameFor(japanese), "fonts/cjk-ja.otf");
  fonts.Prefer("fonts/cjk-a.otf");
  EXPECT_EQ(fonts.NameFor(japanese), "fonts/cjk-a.otf");
}

}  // namespace
}  // namespace quenby::engine
