/*
 * Checks what a quit request does in the two modes of ApplicationControl, reading both its flag
 * and the lines it leaves in a capturing log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ApplicationControl.h"

namespace quenby {
namespace {

long Count(const engine::Log& log, const std::string& text) {
  const auto& lines = log.Captured();
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(ApplicationControlTest, AQuitEndsTheRunOnceWhereThereIsSomethingToQuit) {
  engine::Log log;
  log.SetCapture(true);
  ApplicationControl app(log);
  EXPECT_FALSE(app.QuitRequested());
  app.Quit();
  // The second call must add no log line: the count below stays at 1.
  app.Quit();
  EXPECT_TRUE(app.QuitRequested());
  EXPECT_EQ(Count(log, "Application quit requested"), 1);
}

TEST(ApplicationControlTest, InAPageEveryRequestIsLoggedAndTheRunGoesOn) {
  engine::Log log;
  log.SetCapture(true);
  // With quitEndsRun false the flag stays unset, so both calls log: two requests, two
  // explanations.
  ApplicationControl app(log, /*quitEndsRun=*/false);
  app.Quit();
  app.Quit();
  EXPECT_FALSE(app.QuitRequested());
  EXPECT_EQ(Count(log, "Application quit requested"), 2);
  EXPECT_EQ(Count(log, "Nothing to quit in a page; the game goes on"), 2);
}

}  // namespace
}  // namespace quenby
