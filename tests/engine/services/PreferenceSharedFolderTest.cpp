// Two games on one preference folder (two windows of one player). What either saved
// stays: a stale game writes back only what it changed itself, progress keeps the higher
// value, and the file is never seen empty or cut, not even when both are killed mid-save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/core/FileRead.h"
#include "engine/services/FilePreferenceStore.h"
#include "support/TempFolder.h"

namespace quenby::engine {
namespace {

using quenby::testing::TempFolder;

struct QuietLog {
  Log log;
  QuietLog() {
    log.SetCapture(true);
    log.OpenFile("/dev/null");
  }
};

// Both stores opened before either writes: each holds a view the other makes stale.
TEST(PreferenceSharedFolder, AStaleGameWritesBackOnlyWhatItChanged) {
  TempFolder folder;
  QuietLog logA, logB;
  {
    FilePreferenceStore first(folder.Path(), logA.log);
    first.SetInt("ClearedLevel", 2);
    first.SetInt("SoundOn", 1);
  }
  FilePreferenceStore a(folder.Path(), logA.log);
  FilePreferenceStore b(folder.Path(), logB.log);
  a.KeepHighest("ClearedLevel");
  b.KeepHighest("ClearedLevel");

  b.SetInt("ClearedLevel", 5);
  b.SetInt("SoundOn", 0);
  a.SetInt("SelectLevel", 1);  // a still believes ClearedLevel is 2 and SoundOn 1
  FilePreferenceStore reader(folder.Path(), logA.log);
  EXPECT_EQ(reader.GetInt("ClearedLevel"), 5) << "a stale game took back a cleared level";
  EXPECT_EQ(reader.GetInt("SoundOn"), 0) << "a stale game took back a switch";
  EXPECT_EQ(reader.GetInt("SelectLevel"), 1);
  // What a wrote merged in what b had: a now reads it too.
  EXPECT_EQ(a.GetInt("ClearedLevel"), 5);

  struct Step {
    const char* what;
    FilePreferenceStore* writer;
    const char* key;
    int value;
    int onDisk;  // the key's value after the write
  };
  // b changes ClearedLevel behind a's back; a's stale lower value then loses to it.
  // Unchanged by the other since, a game's own lower value stands: a deleted save.
  FilePreferenceStore* const stale = &a;
  const Step steps[] = {
      {"b clears level 7", &b, "ClearedLevel", 7, 7},
      {"a, stale, writes 6", stale, "ClearedLevel", 6, 7},
      {"a deletes its save", &a, "ClearedLevel", 0, 0},
      {"b switches the music off", &b, "MusicOn", 0, 0},
      {"a, stale, switches it on: the newer switch wins", &a, "MusicOn", 1, 1},
  };
  for (const Step& s : steps) {
    s.writer->SetInt(s.key, s.value);
    FilePreferenceStore check(folder.Path(), logA.log);
    EXPECT_EQ(check.GetInt(s.key), s.onDisk) << s.what;
  }
  for (const std::string& line : logA.log.Captured()) ADD_FAILURE() << line;
  for (const std::string& line : logB.log.Captured()) ADD_FAILURE() << line;
}

// One game of two: opens the store and saves again and again, telling the parent each
// value it saw saved ("<who> <cleared> <own>" on the pipe), until it is killed.
[[noreturn]] void SaveForever(const std::string& folder, int who, int pipeOut) {
  Log log;
  log.OpenFile("/dev/null");
  for (int own = 1;; ++own) {
    FilePreferenceStore store(folder, log);
    store.KeepHighest("ClearedLevel");
    for (int i = 0; i < 3; ++i, ++own) {
      const int cleared = store.GetInt("ClearedLevel") + 1;
      store.SetInt("ClearedLevel", cleared);
      store.SetInt("Own" + std::to_string(who), own);
      if (store.LastWriteSucceeded()) {
        const int record[3] = {who, cleared, own};
        if (::write(pipeOut, record, sizeof record) != sizeof record) ::_exit(3);
      }
    }
  }
}

// The file as a third reader finds it at any moment: absent, or a whole store.
bool WholeOrAbsent(const std::string& path, std::string& seen) {
  std::string error;
  if (!ReadWholeFile(path, kPreferenceFile, seen, error)) return error == "cannot open the file";
  const nlohmann::json doc = nlohmann::json::parse(seen, nullptr, false);
  return !doc.is_discarded() && doc.is_object() && doc.contains("ClearedLevel");
}

TEST(PreferenceSharedFolder, TwoGamesSavingAtOnceAndKilledLoseNothing) {
  std::mt19937 random(23);
  std::uniform_int_distribution<int> delayUs(200, 12000);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(25);
  int runs = 0;
  for (; runs < 120 && std::chrono::steady_clock::now() < deadline; ++runs) {
    TempFolder folder;
    const std::string path = folder.File("prefs.json");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t games[2];
    for (int who = 0; who < 2; ++who) {
      games[who] = ::fork();
      ASSERT_GE(games[who], 0) << "fork failed";
      if (games[who] == 0) {
        ::close(fds[0]);
        SaveForever(folder.Path(), who, fds[1]);
      }
    }
    ::close(fds[1]);
    const std::string where = "run " + std::to_string(runs);
    // Watch the file while they save; then kill them one after the other, mid-write.
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(random));
    std::string seen;
    while (std::chrono::steady_clock::now() < until) {
      ASSERT_TRUE(WholeOrAbsent(path, seen)) << where << ": the file was seen as:\n" << seen;
    }
    ::kill(games[0], SIGKILL);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random) / 8));
    ::kill(games[1], SIGKILL);
    for (pid_t game : games) ::waitpid(game, nullptr, 0);

    int highestCleared = 0;
    int lastOwn[2] = {0, 0};
    int record[3];
    while (::read(fds[0], record, sizeof record) == sizeof record) {
      highestCleared = std::max(highestCleared, record[1]);
      lastOwn[record[0]] = std::max(lastOwn[record[0]], record[2]);
    }
    ::close(fds[0]);
    if (highestCleared == 0) continue;  // killed before a save: nothing to keep

    ASSERT_TRUE(WholeOrAbsent(path, seen) && !seen.empty()) << where << ": " << seen;
    QuietLog quiet;
    FilePreferenceStore after(folder.Path(), quiet.log);
    EXPECT_GE(after.GetInt("ClearedLevel"), highestCleared) << where << ": progress lost";
    for (int who = 0; who < 2; ++who) {
      EXPECT_GE(after.GetInt("Own" + std::to_string(who)), lastOwn[who])
          << where << ": game " << who << "'s own save was taken back";
    }
    for (const std::string& line : quiet.log.Captured()) ADD_FAILURE() << where << ": " << line;
    // The dead games' temporary files are gone once a game opens the folder again.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.lock") << where << ": " << name;
    }
  }
  EXPECT_GE(runs, 20) << "too few runs in the time allowed to prove anything";
}

// Where a temporary file of a live game sits, it is that game's: another leaves it.
TEST(PreferenceSharedFolder, ALiveGamesTemporaryFileIsLeftAlone) {
  TempFolder folder;
  const std::string parents = "prefs.json.tmp-" + std::to_string(::getppid());
  folder.Write(parents, "half a save");
  folder.Write("prefs.json.tmp-999999999", "a dead game's half save");
  QuietLog quiet;
  FilePreferenceStore store(folder.Path(), quiet.log);
  store.SetInt("ClearedLevel", 1);
  EXPECT_EQ(folder.Read(parents), "half a save");
  EXPECT_FALSE(folder.Exists("prefs.json.tmp-999999999"));
}

// Two tabs of the page: each has a folder of its own in memory, copied to the one stored
// folder that both share. Before its copy, a tab merges the stored file under the changes
// it has not synced yet, so the copy never takes back what the other tab wrote.
TEST(PreferenceSharedFolder, TwoTabsSyncingOneStoredCopyKeepEachOthersProgress) {
  TempFolder tabA, tabB, stored;
  QuietLog logA, logB;
  FilePreferenceStore a(tabA.Path(), logA.log);
  FilePreferenceStore b(tabB.Path(), logB.log);
  for (FilePreferenceStore* tab : {&a, &b}) {
    tab->KeepHighest("ClearedLevel");
    tab->KeepChangesUntilSynced();
  }
  const std::string shared = stored.File("prefs.json");
  const std::string copy = stored.File("copy.json");
  // One sync of a tab, as the page runs it: the stored file to the tab, merged, copied back.
  auto sync = [&](FilePreferenceStore& tab, TempFolder& folder) {
    std::filesystem::remove(copy);
    if (std::filesystem::exists(shared)) std::filesystem::copy_file(shared, copy);
    const uint64_t changes = tab.MergeShared(copy);
    std::filesystem::copy_file(folder.File("prefs.json"), shared,
                               std::filesystem::copy_options::overwrite_existing);
    tab.Synced(changes);
  };
  auto storedValue = [&](const char* key) {
    QuietLog quiet;
    TempFolder reader;
    std::filesystem::copy_file(shared, reader.File("prefs.json"));
    return FilePreferenceStore(reader.Path(), quiet.log).GetInt(key, -1);
  };

  a.SetInt("ClearedLevel", 3);
  sync(a, tabA);
  b.SetInt("SelectLevel", 1);  // b opened before a cleared anything
  sync(b, tabB);
  EXPECT_EQ(storedValue("ClearedLevel"), 3) << "a stale tab took back a cleared level";
  EXPECT_EQ(storedValue("SelectLevel"), 1);
  EXPECT_EQ(b.GetInt("ClearedLevel"), 3) << "the merge is what the tab reads from then on";

  // b clears a level behind a's back; a's stale lower progress does not take it back.
  b.SetInt("ClearedLevel", 5);
  sync(b, tabB);
  a.SetInt("ClearedLevel", 4);
  sync(a, tabA);
  EXPECT_EQ(storedValue("ClearedLevel"), 5);

  // A change made while a copy is on its way is not taken for synced by it: a's switch,
  // set after b's and after the merge its copy carries, still goes over b's.
  b.SetInt("SoundOn", 1);
  a.SetInt("MusicOn", 0);
  std::filesystem::copy_file(shared, copy, std::filesystem::copy_options::overwrite_existing);
  const uint64_t inFlight = a.MergeShared(copy);
  a.SetInt("SoundOn", 0);
  a.Synced(inFlight);
  sync(b, tabB);
  sync(a, tabA);
  EXPECT_EQ(storedValue("SoundOn"), 0);
  EXPECT_EQ(storedValue("MusicOn"), 0);
  EXPECT_EQ(storedValue("ClearedLevel"), 5);
  for (const std::string& line : logA.log.Captured()) ADD_FAILURE() << line;
  for (const std::string& line : logB.log.Captured()) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace quenby::engine
