/*
 * Exercises a store of int, float and string values that lives as prefs.json in a folder and
 * writes the file on each accepted change. The tests plant a file or set values, then look at the
 * folder, the captured log and often a second store on the same folder, which can know only what
 * reached the disk. Content the store cannot accept is kept in a numbered prefs.json.broken file
 * and reported, while readable entries stay in use. Each test declares its folder and log before
 * the store that uses them, so both outlive it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/services/FilePreferenceStore.h"
#include "support/TempFolder.h"

namespace quenby::engine {
namespace {

using quenby::testing::TempFolder;

// A log that keeps its lines in memory, so a test can check what the store reported or that it
// stayed silent.
struct Captured {
  Log log;
  Captured() {
    log.SetCapture(true);
    log.OpenFile("/dev/null");  // keeps the test output readable
  }
  // Each line gets a newline, so even an empty logged line shows: an empty result means that
  // nothing was logged at all.
  std::string All() const {
    std::string all;
    for (const auto& line : log.Captured()) all += line + "\n";
    return all;
  }
};

TEST(FilePreferenceStore, FreshFolderReadsDefaults) {
  TempFolder folder;
  Captured c;
  FilePreferenceStore store(folder.Path(), c.log);
  EXPECT_FALSE(store.HasKey("ClearedLevel"));
  EXPECT_EQ(store.GetInt("ClearedLevel"), 0);
  EXPECT_EQ(store.GetFloat("Volume"), 0.0f);
  EXPECT_EQ(store.GetString("Name"), "");
  EXPECT_FALSE(folder.Exists("prefs.json")) << "reading alone must not create the file";
}

TEST(FilePreferenceStore, ValuesSurviveANewStoreOnTheSameFolder) {
  TempFolder folder;
  Captured c;
  {
    // The inner block destroys this store before the next one opens, so the values read below must
    // come from the file.
    FilePreferenceStore store(folder.Path(), c.log);
    store.SetInt("SelectLevel", 2);
    store.SetInt("ClearedLevel", -7);
    // 0.1 has no exact binary form, so the file's decimal text must carry enough digits to give
    // the same float again.
    store.SetFloat("Volume", 0.1f);
    store.SetString("Name", "Hanako \xE2\x98\x85");
    EXPECT_EQ(store.GetInt("SelectLevel"), 2) << "same run";
  }
  FilePreferenceStore reopened(folder.Path(), c.log);
  EXPECT_EQ(reopened.GetInt("SelectLevel"), 2);
  EXPECT_EQ(reopened.GetInt("ClearedLevel"), -7);
  EXPECT_EQ(reopened.GetFloat("Volume"), 0.1f) << "a float must come back bit for bit";
  EXPECT_EQ(reopened.GetString("Name"), "Hanako \xE2\x98\x85");
  EXPECT_EQ(c.All(), "") << "a clean save and load logs nothing";
}

TEST(FilePreferenceStore, FileHoldsTypedEntriesUnderTheExactKey) {
  TempFolder folder;
  Captured c;
  FilePreferenceStore store(folder.Path(), c.log);
  store.SetInt("ClearedLevel", 3);
  // The store is still open here, so SetInt must have written the file itself and not left it for
  // the destructor.
  const auto doc = nlohmann::json::parse(folder.Read("prefs.json"));
  // Parsed documents are compared, so spacing and key order in the file do not matter.
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"ClearedLevel":{"type":"int","value":3}})"))
      << folder.Read("prefs.json");
}

TEST(FilePreferenceStore, WrongTypeReadsFallBack) {
  TempFolder folder;
  Captured c;
  FilePreferenceStore store(folder.Path(), c.log);
  store.SetString("ClearedLevel", "three");
  // An int is not widened on a float read: the 4 stored here gives the fallback 0.5, not 4.0.
  store.SetInt("Volume", 4);
  EXPECT_EQ(store.GetInt("ClearedLevel", 9), 9);
  EXPECT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("Volume", "x"), "x");
}

// Each of these files is not a store the game can read. It must be kept aside for a
// person to look at, the game must start from defaults, and the log must say where it went.
TEST(FilePreferenceStore, UnreadableFileIsKeptAsideAndDefaultsUsed) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"truncated JSON", R"({"ClearedLevel":{"type":"int","val)"},
      {"binary noise", "\x01\x02\xff\xfe"},
      {"not an object", "[1, 2, 3]"},
      {"empty file", ""},
  };
  for (const auto& tc : cases) {
    // A new folder for each case keeps the first free backup number at 1.
    TempFolder folder;
    folder.Write("prefs.json", tc.text);
    Captured c;
    FilePreferenceStore store(folder.Path(), c.log);
    EXPECT_EQ(store.GetInt("ClearedLevel"), 0) << tc.name;
    EXPECT_TRUE(folder.Exists("prefs.json.broken-1")) << tc.name;
    EXPECT_EQ(folder.Read("prefs.json.broken-1"), tc.text) << tc.name << ": kept byte for byte";
    EXPECT_THAT(c.All(), ::testing::HasSubstr(folder.File("prefs.json.broken-1"))) << tc.name;
    EXPECT_THAT(c.All(), ::testing::HasSubstr("Warning")) << tc.name;

    // Setting a value after the bad file went aside must create a good prefs.json, which the
    // second store reads while the first is still open.
    store.SetInt("ClearedLevel", 1);
    FilePreferenceStore reopened(folder.Path(), c.log);
    EXPECT_EQ(reopened.GetInt("ClearedLevel"), 1) << tc.name << ": a new file replaces it";
  }
}

TEST(FilePreferenceStore, SecondBrokenFileDoesNotOverwriteTheFirst) {
  TempFolder folder;
  // With number 1 taken, the store has to move on to the next free one, so the new copy becomes
  // broken-2.
  folder.Write("prefs.json.broken-1", "older");
  folder.Write("prefs.json", "{oops");
  Captured c;
  FilePreferenceStore store(folder.Path(), c.log);
  EXPECT_EQ(folder.Read("prefs.json.broken-1"), "older");
  EXPECT_EQ(folder.Read("prefs.json.broken-2"), "{oops");
}

TEST(FilePreferenceStore, BadEntryKeepsTheGoodOnesAndTheOriginalFile) {
  TempFolder folder;
  const std::string text =
      R"({"ClearedLevel":{"type":"int","value":2},"SelectLevel":{"type":"int","value":"x"}})";
  folder.Write("prefs.json", text);
  Captured c;
  FilePreferenceStore store(folder.Path(), c.log);
  // One bad entry costs only itself: ClearedLevel is still read, while SelectLevel, an int entry
  // holding text, falls back to 0.
  EXPECT_EQ(store.GetInt("ClearedLevel"), 2);
  EXPECT_EQ(store.GetInt("SelectLevel"), 0);
  EXPECT_EQ(folder.Read("prefs.json.broken-1"), text);
  EXPECT_THAT(c.All(), ::testing::HasSubstr("\"SelectLevel\""));
}

// A crash after the temporary file was written but before the rename leaves the old
// file in place plus a stray temporary one: the old values must load, and the stray file
// must not be mistaken for the store.
TEST(FilePreferenceStore, CrashBeforeRenameLeavesTheOldFileReadable) {
  TempFolder folder;
  Captured c;
  {
    FilePreferenceStore store(folder.Path(), c.log);
    store.SetInt("ClearedLevel", 4);
  }
  // Cut off in the middle of an entry, so loading it by mistake would fail or lose the 4 saved
  // above.
  folder.Write("prefs.json.tmp", R"({"ClearedLevel":{"type":"int","va)");
  FilePreferenceStore store(folder.Path(), c.log);
  EXPECT_EQ(store.GetInt("ClearedLevel"), 4);
  EXPECT_FALSE(folder.Exists("prefs.json.broken-1")) << c.All();
  // The next save must also get past the stray temporary file that is still in the folder.
  store.SetInt("ClearedLevel", 5);
  FilePreferenceStore reopened(folder.Path(), c.log);
  EXPECT_EQ(reopened.GetInt("ClearedLevel"), 5);
}

TEST(FilePreferenceStore, NonFiniteFloatIsRefusedAndTheFileStaysReadable) {
  TempFolder folder;
  Captured c;
  FilePreferenceStore store(folder.Path(), c.log);
  store.SetFloat("Volume", 0.25f);
  // JSON has no number for NaN, and the JSON library would write null, which is not a float entry.
  // Refusing the value leaves 0.25 both in memory and in the file.
  store.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
  FilePreferenceStore reopened(folder.Path(), c.log);
  EXPECT_EQ(reopened.GetFloat("Volume"), 0.25f);
  EXPECT_FALSE(folder.Exists("prefs.json.broken-1"));
}

TEST(FilePreferenceStore, WriteIntoAMissingFolderReportsFailureAndKeepsTheValue) {
  TempFolder folder;
  Captured c;
  const std::string gone = folder.File("gone");
  FilePreferenceStore store(gone, c.log);
  // remove_all accepts a path that does not exist, so the folder is missing from here on whether
  // or not the constructor made it.
  std::filesystem::remove_all(gone);
  store.SetInt("ClearedLevel", 1);
  EXPECT_FALSE(store.LastWriteSucceeded());
  EXPECT_EQ(store.GetInt("ClearedLevel"), 1) << "the value stays in memory for a retry";
  EXPECT_THAT(c.All(), ::testing::HasSubstr("not written"));
}

TEST(FilePreferenceStore, WrittenHookSeesTheFinishedFileAndOnlyAfterAWriteThatReachedIt) {
  TempFolder folder;
  Captured c;
  const std::string sub = folder.File("prefs");
  FilePreferenceStore store(sub, c.log);
  std::vector<int> seenOnDisk;  // what the file held each time the hook ran
  // Reads the file and not the store, so it proves that the new value is on disk by the time the
  // hook runs.
  store.written = [&] {
    const auto doc = nlohmann::json::parse(folder.Read("prefs/prefs.json"));
    // Indexing a const json object requires the key to exist. ClearedLevel is the first value
    // written, so it is in the file whenever the hook runs.
    seenOnDisk.push_back(doc["ClearedLevel"]["value"].get<int>());
    EXPECT_FALSE(folder.Exists("prefs/prefs.json.tmp")) << "the hook runs after the rename";
  };
  store.SetInt("ClearedLevel", 1);
  store.SetInt("ClearedLevel", 2);
  // Had this run the hook, the file would still hold 2 and the list would end in a second 2.
  store.SetFloat("Volume", std::numeric_limits<float>::infinity());  // refused: no write
  std::filesystem::remove_all(sub);
  // The store keeps the value in memory after a failed write, but the hook must stay quiet, so 3
  // never enters the list.
  store.SetInt("ClearedLevel", 3);  // fails: no folder
  EXPECT_EQ(seenOnDisk, (std::vector<int>{1, 2}));
}

// Files that parse but hold something the store must not take at face value. Each must
// keep every readable entry in a clean prefs.json, keep the original byte for byte, and
// say what was wrong; opening the cleaned file again must be silent.
TEST(FilePreferenceStore, OddEntriesAreKeptAsideAndTheRestCleaned) {
  // Placed beside each odd entry to show that the store drops the entry and not the file.
  const std::string good = R"("SelectLevel":{"type":"int","value":1})";
  // The int limits are 2147483647 and -2147483648, and the neighbours one step outside are tried.
  // 18446744073709551615 would turn into -1 if forced into a signed 64-bit integer and would then
  // look like a valid int. The largest float is about 3.4028e38, so 3.5e38 is just too big.
  const struct {
    const char* name;
    std::string odd;  // the entry (or entries) that must not be read
    const char* why;
  } cases[] = {
      {"duplicate key",
       R"("ClearedLevel":{"type":"int","value":3},"ClearedLevel":{"type":"int","value":5})",
       "given twice"},
      {"duplicate field", R"("ClearedLevel":{"type":"int","value":3,"value":4})", "given twice"},
      {"beyond 64 bits", R"("ClearedLevel":{"type":"int","value":18446744073709551615})",
       "beyond a 32-bit integer"},
      {"just above int", R"("ClearedLevel":{"type":"int","value":2147483648})",
       "beyond a 32-bit integer"},
      {"just below int", R"("ClearedLevel":{"type":"int","value":-2147483649})",
       "beyond a 32-bit integer"},
      {"float beyond a float", R"("Volume":{"type":"float","value":1e300})",
       "beyond a 32-bit float"},
      {"float just beyond", R"("Volume":{"type":"float","value":3.5e38})", "beyond a 32-bit float"},
      {"int written as text", R"("ClearedLevel":{"type":"int","value":"3"})", "has type \"int\""},
      {"unknown type", R"("ClearedLevel":{"type":"long","value":3})", "has type \"long\""},
      {"extra field", R"("ClearedLevel":{"type":"int","value":3,"note":1})", "is not {"},
      {"bare number", R"("ClearedLevel":3)", "is not {"},
  };
  for (const auto& tc : cases) {
    TempFolder folder;
    const std::string text = "{" + good + "," + tc.odd + "}";
    folder.Write("prefs.json", text);
    Captured c;
    FilePreferenceStore store(folder.Path(), c.log);
    EXPECT_EQ(store.GetInt("SelectLevel"), 1) << tc.name;
    // With a key given twice neither value wins: 3 and 5 are both dropped, where a plain parse
    // would quietly keep one of them.
    EXPECT_FALSE(store.HasKey("ClearedLevel")) << tc.name;
    EXPECT_FALSE(store.HasKey("Volume")) << tc.name;
    EXPECT_EQ(folder.Read("prefs.json.broken-1"), text) << tc.name << ": kept byte for byte";
    EXPECT_THAT(c.All(), ::testing::HasSubstr(tc.why)) << tc.name;
    EXPECT_THAT(c.All(), ::testing::HasSubstr(folder.File("prefs.json.broken-1"))) << tc.name;
    // With exceptions turned off, a bad file parses to a discarded value, so the comparison below
    // fails and prints the text instead of the test ending in a throw.
    const auto cleaned = nlohmann::json::parse(folder.Read("prefs.json"), nullptr, false);
    EXPECT_EQ(cleaned, nlohmann::json::parse("{" + good + "}"))
        << tc.name << ": " << folder.Read("prefs.json");
    // A fresh log, because the first one already holds the warnings from the original file.
    Captured again;
    FilePreferenceStore reopened(folder.Path(), again.log);
    EXPECT_EQ(reopened.GetInt("SelectLevel"), 1) << tc.name;
    EXPECT_EQ(again.All(), "") << tc.name << ": the cleaned file must load silently";
    // A second copy would mean that the cleaned file was itself found at fault.
    EXPECT_FALSE(folder.Exists("prefs.json.broken-2")) << tc.name;
  }
}

TEST(FilePreferenceStore, EdgesOfTheTypesStillLoad) {
  TempFolder folder;
  // The last accepted values on each side: both int limits and a float just under the largest.
  // Whole has the type float but is written as 2 without a decimal point, and must still load as
  // 2.0.
  folder.Write("prefs.json", R"({"High":{"type":"int","value":2147483647},
    "Low":{"type":"int","value":-2147483648},"Big":{"type":"float","value":3.4e38},
    "Whole":{"type":"float","value":2}})");
  Captured c;
  FilePreferenceStore store(folder.Path(), c.log);
  EXPECT_EQ(store.GetInt("High"), std::numeric_limits<int>::max());
  EXPECT_EQ(store.GetInt("Low"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetFloat("Big"), 3.4e38f);
  EXPECT_EQ(store.GetFloat("Whole"), 2.0f);
  EXPECT_EQ(c.All(), "");
  EXPECT_FALSE(folder.Exists("prefs.json.broken-1"));
}

// Whole files that cannot be a store even in part go aside as they are.
TEST(FilePreferenceStore, HostileFilesGoAsideWhole) {
  // 1e400 does not fit a double, so the parser itself rejects the text. The 100000 nested arrays
  // are well-formed JSON and are refused for their depth. In the last case the file parses, but
  // its one entry is out of range, so there is no good entry left to keep.
  const struct {
    const char* name;
    std::string text;
    const char* why;
  } cases[] = {
      {"number beyond a double", R"({"ClearedLevel":{"type":"int","value":1e400}})",
       "not valid JSON"},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
      {"only bad entries", R"({"ClearedLevel":{"type":"float","value":1e300}})",
       "beyond a 32-bit float"},
  };
  for (const auto& tc : cases) {
    TempFolder folder;
    folder.Write("prefs.json", tc.text);
    Captured c;
    FilePreferenceStore store(folder.Path(), c.log);
    EXPECT_FALSE(store.HasKey("ClearedLevel")) << tc.name;
    EXPECT_EQ(folder.Read("prefs.json.broken-1"), tc.text) << tc.name;
    EXPECT_THAT(c.All(), ::testing::HasSubstr(tc.why)) << tc.name;
  }
}

// Progress saved as a float is not silently read as 0 and then overwritten by the next
// clear: the read warns and keeps the store as it was before any write replaces it.
TEST(FilePreferenceStore, WrongTypedReadWarnsAndKeepsTheEntryBeforeItIsReplaced) {
  TempFolder folder;
  folder.Write("prefs.json", R"({"ClearedLevel":{"type":"float","value":3.0}})");
  Captured c;
  FilePreferenceStore store(folder.Path(), c.log);
  EXPECT_EQ(c.All(), "") << "a float entry is a valid entry";
  // This read, not the load, makes the copy and the warning: the entry is valid in itself and is
  // wrong only for the type asked for.
  EXPECT_EQ(store.GetInt("ClearedLevel"), 0);
  EXPECT_THAT(c.All(), ::testing::HasSubstr("\"ClearedLevel\" is not an int"));
  EXPECT_THAT(c.All(), ::testing::HasSubstr(folder.File("prefs.json.broken-1")));
  // The replacement comes after the read has made its copy, so the float 3.0 is still found there
  // although the store now holds an int 1.
  store.SetInt("ClearedLevel", 1);
  EXPECT_EQ(store.GetInt("ClearedLevel"), 1);
  // The copy is checked by its parsed content, not byte for byte as in the load tests.
  const auto kept = nlohmann::json::parse(folder.Read("prefs.json.broken-1"));
  EXPECT_EQ(kept["ClearedLevel"]["type"], "float") << folder.Read("prefs.json.broken-1");
  EXPECT_EQ(kept["ClearedLevel"]["value"], 3.0);

  // A separate folder and log, so that the copies counted below come from this store alone.
  TempFolder text;
  text.Write("prefs.json", R"({"ClearedLevel":{"type":"string","value":"3"}})");
  Captured t;
  FilePreferenceStore strings(text.Path(), t.log);
  EXPECT_EQ(strings.GetInt("ClearedLevel", 7), 7);
  // The same mismatched read again, and then one as a float: each gives its own fallback, but the
  // copy from the first read serves them all.
  EXPECT_EQ(strings.GetInt("ClearedLevel", 7), 7);
  EXPECT_EQ(strings.GetFloat("ClearedLevel", 2.0f), 2.0f);
  EXPECT_TRUE(text.Exists("prefs.json.broken-1"));
  EXPECT_FALSE(text.Exists("prefs.json.broken-2")) << "one copy per key is enough: " << t.All();
}

}  // namespace
}  // namespace quenby::engine
