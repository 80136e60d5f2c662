/*
 * Builds compiled translation catalogues in memory and checks that the parser reads good ones and
 * refuses damaged ones. Mo lays out the bytes, and the tests pass them to Parse directly, alter
 * single bytes first, or write them to disk for Load. The altered bytes are addressed by fixed
 * offsets, so a change to the layout in Mo means working those offsets out again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/locale/MoCatalog.h"

namespace quenby::engine {
namespace {

// A compiled catalogue laid out as msgfmt writes one: the header, two tables of (length,
// offset) pairs and the NUL-terminated strings after them.
std::string Mo(const std::vector<std::pair<std::string, std::string>>& entries,
               bool bigEndian = false) {
  std::string out;
  // Writes one 32-bit number in the chosen byte order. Header and tables both go through it, while
  // the strings are plain bytes and the same in either order.
  auto word = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      out += static_cast<char>(bigEndian ? (v >> (8 * (3 - i))) & 0xFF : (v >> (8 * i)) & 0xFF);
    }
  };
  const auto n = static_cast<uint32_t>(entries.size());
  // The header is seven words, 28 bytes, and each table takes 8 bytes an entry. With one entry the
  // sources table is at 28, the translations table at 36 and the strings at 44.
  const uint32_t sources = 28, translations = sources + 8 * n, strings = translations + 8 * n;
  word(0x950412de);
  word(0);
  word(n);
  word(sources);
  word(translations);
  word(0);
  word(strings);
  std::string blob;
  std::vector<uint32_t> table;
  // All sources go first, then all translations, so one flat list holds both tables in file order.
  for (int side = 0; side < 2; ++side) {
    for (const auto& [source, translation] : entries) {
      const std::string& s = side == 0 ? source : translation;
      table.push_back(static_cast<uint32_t>(s.size()));
      // The offset counts from the start of the file and must be taken before the string is
      // appended.
      table.push_back(strings + static_cast<uint32_t>(blob.size()));
      blob += s;
      // The terminator is stored but not counted in the length.
      blob += '\0';
    }
  }
  for (uint32_t v : table) word(v);
  return out + blob;
}

TEST(MoCatalog, FindsTranslationsAndTheHeader) {
  for (bool bigEndian : {false, true}) {
    MoCatalog catalogue;
    std::string error;
    // A context is joined to its text by \x04. That literal is split because the hex escape would
    // otherwise take in the B, A and C of BACK. The plural translation is given its length, 9 + 1
    // + 11 = 21, so that its inner NUL is kept.
    ASSERT_TRUE(
        MoCatalog::Parse(Mo({{"", "Language: fr\nContent-Type: text/plain; charset=UTF-8\n"},
                             {"CLEAR!", "RÉUSSI !"},
                             {"GAME\nOVER", "FIN DE\nPARTIE"},
                             {"Untranslated", ""},
                             {"menu\x04"
                              "BACK",
                              "RETOUR"},
                             {"Level {0}", "Niveau {0}"},
                             {"one pollen\0{0} pollen", std::string("un pollen\0{0} pollens", 21)}},
                            bigEndian),
                         catalogue, error))
        << error;
    EXPECT_EQ(*catalogue.Find("CLEAR!"), "RÉUSSI !") << "big-endian " << bigEndian;
    EXPECT_EQ(*catalogue.Find("GAME\nOVER"), "FIN DE\nPARTIE");
    EXPECT_EQ(catalogue.Find("Untranslated"), nullptr) << "an empty msgstr is no translation";
    EXPECT_EQ(catalogue.Find("Missing"), nullptr);
    EXPECT_EQ(catalogue.Find("BACK"), nullptr) << "a context keeps its text apart";
    EXPECT_EQ(*catalogue.Find("menu", "BACK"), "RETOUR");
    EXPECT_EQ(*catalogue.Find("one pollen"), "un pollen") << "a plural's first form";
    EXPECT_EQ(catalogue.HeaderField("Language"), "fr");
    EXPECT_EQ(catalogue.HeaderField("Lang"), "") << "a field's whole name";
    // Seven entries went in; the header and the untranslated one do not count.
    EXPECT_EQ(catalogue.Size(), 5u);
  }
}

TEST(MoCatalog, RefusesWhatIsNoCatalogueWithoutReadingPastItsEnd) {
  const std::string good = Mo({{"CLEAR!", "RÉUSSI !"}});
  std::string badMagic = good;
  badMagic[0] = 'x';
  std::string offsetPastEnd = good;
  // The low byte of the offset goes from 44 to 127, in a file of 61 bytes.
  offsetPastEnd[28 + 4] = '\x7f';  // the first source's offset
  std::string lengthPastEnd = good;
  lengthPastEnd[28 + 8 + 3] = '\x01';  // the first translation's length, 16 MB
  std::string tooMany = good;
  // The entry count becomes 65,535, whose tables alone would need about a megabyte.
  tooMany[8] = '\xff';
  tooMany[9] = '\xff';
  std::string newerRevision = good;
  // This byte lies in the upper half of the revision word, which holds the major revision.
  newerRevision[6] = '\x02';
  // The last text itself still fits, ending at byte 60 of 60. Only its NUL is gone, so the bounds
  // check has to include the terminator.
  std::string unterminated = good.substr(0, good.size() - 1);
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "too short"},
      {"a JSON file", "{ \"languages\": [] }  not a catalogue", "no .mo magic"},
      {"bad magic", badMagic, "no .mo magic"},
      {"an offset past the end", offsetPastEnd, "reaches past the end"},
      {"a length past the end", lengthPastEnd, "reaches past the end"},
      {"more entries than bytes", tooMany, "more than the file holds"},
      {"a newer revision", newerRevision, "revision"},
      {"the last string cut", unterminated, "reaches past the end"},
      {"larger than a catalogue", std::string(MoCatalog::kMaxBytes + 1, '\0'), "larger than"},
  };
  for (const auto& c : cases) {
    MoCatalog catalogue;
    std::string ignored;
    // Filled with a good file first, so that the size of 0 below shows that a refusal clears old
    // entries.
    ASSERT_TRUE(MoCatalog::Parse(good, catalogue, ignored));
    std::string error;
    EXPECT_FALSE(MoCatalog::Parse(c.bytes, catalogue, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(catalogue.Size(), 0u) << c.what << ": a refused file leaves nothing behind";
  }
}

TEST(MoCatalog, LoadNamesTheFileAndReadsOnlyRegularFiles) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quenby-mo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "fr.mo").string();
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before Load
  // opens the file.
  std::ofstream(path, std::ios::binary) << Mo({{"BACK", "RETOUR"}});
  MoCatalog catalogue;
  std::string error;
  ASSERT_TRUE(MoCatalog::Load(path, catalogue, error)) << error;
  EXPECT_EQ(*catalogue.Find("BACK"), "RETOUR");
  for (const std::string& bad : {(dir / "missing.mo").string(), dir.string()}) {
    EXPECT_FALSE(MoCatalog::Load(bad, catalogue, error));
    EXPECT_EQ(error.rfind(bad, 0), 0u) << error;
  }
  // The device never reaches an end, so the file's type has to be checked before reading.
  EXPECT_FALSE(MoCatalog::Load("/dev/zero", catalogue, error)) << "a device is never read";
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quenby::engine
