// Kills a process at random moments while it starts the store (setting a bad entry
// aside) and saves, then checks what is on disk: a readable prefs.json that still holds
// the progress, and the unreadable entry kept somewhere.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "engine/services/FilePreferenceStore.h"
#include "support/TempFolder.h"

namespace quenby::engine {
namespace {

using quenby::testing::TempFolder;

constexpr const char* kStart =
    R"({"ClearedLevel":{"type":"int","value":3},"Broken":{"type":"int","value":"kept"}})";

// The child: start the store, advance the progress, again and again until killed.
[[noreturn]] void StartAndSaveForever(const std::string& folder) {
  for (;;) {
    Log log;
    log.OpenFile("/dev/null");
    FilePreferenceStore store(folder, log);
    const int cleared = store.GetInt("ClearedLevel");
    store.SetInt("ClearedLevel", cleared + 1);
    store.SetInt("SelectLevel", cleared + 1);
  }
}

bool AnyFileHolds(const std::string& folder, const std::string& needle) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find(needle) != std::string::npos) return true;
  }
  return false;
}

TEST(PreferenceKill, NothingIsLostWhateverMomentTheProcessDies) {
  std::mt19937 random(12);
  // Most kills land in the first milliseconds, where the bad entry is set aside.
  std::uniform_int_distribution<int> delayUs(0, 4000);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int kills = 0;
  for (; kills < 150 && std::chrono::steady_clock::now() < deadline; ++kills) {
    TempFolder folder;
    folder.Write("prefs.json", kStart);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) StartAndSaveForever(folder.Path());
    const int delay = delayUs(random);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    const std::string where =
        "kill " + std::to_string(kills) + " after " + std::to_string(delay) + " us";
    ASSERT_TRUE(folder.Exists("prefs.json")) << where << ": no prefs.json left";
    Log log;
    log.SetCapture(true);
    log.OpenFile("/dev/null");
    {
      FilePreferenceStore store(folder.Path(), log);
      EXPECT_GE(store.GetInt("ClearedLevel"), 3) << where << ": progress lost";
    }
    for (const std::string& line : log.Captured()) {
      EXPECT_EQ(line.find("not valid JSON"), std::string::npos) << where << ": " << line;
    }
    EXPECT_TRUE(AnyFileHolds(folder.Path(), "\"kept\"")) << where << ": the bad entry is gone";
  }
  EXPECT_GE(kills, 20) << "too few kills ran in the time allowed to prove anything";
}

}  // namespace
}  // namespace quenby::engine
