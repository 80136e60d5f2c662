// The change-of-state algorithm both state machines share.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contracts/StateMachineCore.h"
#include "engine/core/Log.h"

namespace quenby {
namespace {

// A state that records its calls into a shared journal and can run an action on enter.
class JournalState : public IState {
 public:
  // The journal is held by reference and shared between states, so it must outlive them.
  JournalState(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}
  void EnterState() override {
    // Written before onEnter runs, so anything a nested change records comes after this state's
    // own entry.
    journal_.push_back("enter " + name_);
    // onEnter is empty unless a test sets it, and calling an empty std::function throws.
    if (onEnter) onEnter();
  }
  void ExitState() override { journal_.push_back("exit " + name_); }
  void Update() override { journal_.push_back("update " + name_); }
  void FixedUpdate() override { journal_.push_back("fixed " + name_); }
  std::string_view Name() const override { return name_; }

  std::function<void()> onEnter;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

// Log lines go into the same journal as the states' calls, with "log " in front. One comparison
// can then prove the order of logging, leaving and entering together.
class StateMachineCoreTest : public ::testing::Test {
 protected:
  StateMachineCoreTest() {
    log.AddSink([this](engine::LogLevel, std::string_view line) {
      journal.push_back("log " + std::string(line));
    });
  }
  engine::Log log;
  std::vector<std::string> journal;
  // Declared after log, which it is built from; members are initialised in the order of their
  // declaration.
  StateMachineCore core{log, "GameState"};
};

// One indented line per entry, for the failure messages.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "  " + l + "\n";
  return out;
}

TEST_F(StateMachineCoreTest, FirstChangeLogsNullThenEnters) {
  JournalState title("GameStateTitle", journal);
  core.ChangeState(title);
  const std::vector<std::string> expected = {
      "log GameState Changing state from NULL to GameStateTitle", "enter GameStateTitle"};
  // With no state before it, the change writes NULL as the old name and calls no ExitState.
  EXPECT_EQ(journal, expected) << "actual:\n" << Joined(journal);
  EXPECT_EQ(core.Current(), &title);
}

TEST_F(StateMachineCoreTest, ChangeToCurrentStateDoesNothing) {
  JournalState title("GameStateTitle", journal);
  core.ChangeState(title);
  // Drops the entries of the first change, so anything found later comes from the repeated one.
  journal.clear();
  core.ChangeState(title);
  EXPECT_TRUE(journal.empty()) << "a change to the current state ran:\n" << Joined(journal);
  EXPECT_EQ(core.Current(), &title);
}

TEST_F(StateMachineCoreTest, NestedChangeFromEnterLeavesInnerTargetCurrent) {
  JournalState title("GameStateTitle", journal);
  JournalState replay("GameStateReplay", journal);
  core.ChangeState(title);
  // The inner change asks for the state being left. It works only if the core makes replay current
  // before calling its EnterState; otherwise title would still be current and the change would do
  // nothing.
  replay.onEnter = [&] { core.ChangeState(title); };
  journal.clear();

  core.ChangeState(replay);

  const std::vector<std::string> expected = {
      "log GameState Changing state from GameStateTitle to GameStateReplay",
      "exit GameStateTitle",
      "enter GameStateReplay",
      "log GameState Changing state from GameStateReplay to GameStateTitle",
      "exit GameStateReplay",
      "enter GameStateTitle"};
  EXPECT_EQ(journal, expected) << "actual:\n" << Joined(journal);
  // The outer call returns last but must not set its own target again after EnterState, or replay
  // would end up current though it has been left.
  EXPECT_EQ(core.Current(), &title) << "current is " << core.Current()->Name();
}

TEST_F(StateMachineCoreTest, UpdatesReachOnlyTheCurrentStateAndNothingBeforeTheFirstChange) {
  JournalState a("A", journal);
  JournalState b("B", journal);
  // Ticks before the first change must be harmless: no state is set, so there is nothing to call.
  core.Update();
  core.FixedUpdate();
  EXPECT_TRUE(journal.empty()) << "ticks before any state ran:\n" << Joined(journal);

  core.ChangeState(a);
  core.ChangeState(b);
  journal.clear();
  core.Update();
  core.FixedUpdate();
  // A was entered and left, so it must get neither tick.
  const std::vector<std::string> expected = {"update B", "fixed B"};
  EXPECT_EQ(journal, expected) << "actual:\n" << Joined(journal);
}

// Uses its own log with capture in place of the fixture, whose core has the GameState prefix. The
// state journals its entry without logging, so the change itself is the one captured line.
TEST(StateMachineCorePrefix, PlayerMachineWritesItsOwnPrefix) {
  engine::Log log;
  log.SetCapture(true);
  std::vector<std::string> journal;
  JournalState idle("PlayerStateIdle", journal);
  StateMachineCore core(log, "Player");
  core.ChangeState(idle);
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_EQ(log.Captured()[0], "Player Changing state from NULL to PlayerStateIdle");
}

}  // namespace
}  // namespace quenby
