/*
 * Runs JsonlAnalytics against real folders, reading analytics.jsonl back to check the exact lines
 * written and that the written hook fires only for events that reached the file.
 */
#include <gtest/gtest.h>

#include "engine/services/JsonlAnalytics.h"
#include "support/TempFolder.h"

namespace quenby::engine {
namespace {

using quenby::testing::TempFolder;

TEST(JsonlAnalytics, AppendsOneObjectPerLine) {
  TempFolder folder;
  // The file exists before the object is built, so truncating it on open would lose this line and
  // fail the comparison.
  folder.Write("analytics.jsonl", "{\"event\":\"earlier run\"}\n");
  JsonlAnalytics analytics(folder.Path());
  analytics.CustomEvent("Clear Level 1");
  analytics.CustomEvent("say \"hi\"\n");
  EXPECT_TRUE(analytics.LastWriteSucceeded());
  EXPECT_EQ(folder.Read("analytics.jsonl"),
            "{\"event\":\"earlier run\"}\n"
            "{\"event\":\"Clear Level 1\"}\n"
            "{\"event\":\"say \\\"hi\\\"\\n\"}\n");
}

TEST(JsonlAnalytics, UnwritableFolderIsReported) {
  JsonlAnalytics analytics("/proc/quenby-no-such-folder");
  analytics.CustomEvent("Clear Level 1");
  EXPECT_FALSE(analytics.LastWriteSucceeded());
}

TEST(JsonlAnalytics, WrittenHookRunsAfterEachEventThatReachedTheFile) {
  TempFolder folder;
  JsonlAnalytics analytics(folder.Path());
  std::vector<std::string> seen;
  // The hook reads the file itself, so each snapshot shows that the event was already readable on
  // disk when the hook ran.
  analytics.written = [&] { seen.push_back(folder.Read("analytics.jsonl")); };
  analytics.CustomEvent("a");
  analytics.CustomEvent("b");
  EXPECT_EQ(seen, (std::vector<std::string>{"{\"event\":\"a\"}\n",
                                            "{\"event\":\"a\"}\n{\"event\":\"b\"}\n"}));

  JsonlAnalytics nowhere("/proc/quenby-no-such-folder");
  int calls = 0;
  nowhere.written = [&] { ++calls; };
  nowhere.CustomEvent("Clear Level 1");
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace quenby::engine
