// Reading the two views' settings records from the game's settings file.
#include "engine/data/DataReader.h"
#include "engine/platform/WebAddress.h"
#include "engine/tween/Ease.h"
#include "ui/GameView.h"
#include "ui/SettingsView.h"

namespace quenby {

namespace {

std::optional<engine::Ease> EaseByName(std::string_view name) { return engine::EaseFromName(name); }

// Leaves out as it was when the field was not read or names no known ease, so the value the caller
// put there stays in force. Only the unknown name is recorded as a problem.
void ReadEase(engine::DataReader& reader, const char* field, engine::Ease& out) {
  std::string name;
  if (!reader.Read(field, name)) return;
  const auto ease = EaseByName(name);
  if (!ease) {
    reader.FieldProblem(field, "unknown ease \"" + name + "\" (e.g. Linear, OutQuad, OutBack)");
    return;
  }
  out = *ease;
}

// The number is read straight into out before its sign is checked, so after a negative value out
// holds that value and the recorded problem is the only sign of it. Zero passes.
void ReadDuration(engine::DataReader& reader, const char* field, float& out) {
  if (reader.Read(field, out) && out < 0.0f) {
    reader.FieldProblem(field, "a duration cannot be negative, found " + std::to_string(out));
  }
}

// Links are opened on the player's device: only web addresses are accepted.
void ReadLink(engine::DataReader& reader, const char* field, std::string& out) {
  if (!reader.Read(field, out)) return;
  // An empty problem text means the address is accepted. The message quotes the address through
  // WebAddressForMessage, not as it was read.
  if (const std::string problem = engine::WebAddressProblem(out); !problem.empty()) {
    reader.FieldProblem(field, "expected an http:// or https:// address, found \"" +
                                   engine::WebAddressForMessage(out) + "\": " + problem);
  }
}

}  // namespace

// Reading goes on after a bad field, so one call gathers the problems of the whole record. The
// result compares problem counts: with 2 problems on entry and 3 at the end it is false, with 2
// and 2 it is true, whatever was recorded before. On false, out may be partly filled.
bool ReadSettings(engine::DataReader& reader, GameView::Settings& out) {
  const size_t before = reader.Problems().All().size();
  reader.Read("gameOverText", out.gameOverText);
  reader.Read("clearText", out.clearText);
  reader.Read("clearParticles", out.clearParticles);
  reader.Read("countDownTextInitPosition", out.countDownTextInitPosition);
  reader.Read("clearedMoveFromY", out.clearedMoveFromY);
  ReadDuration(reader, "clearedMoveFromYDuration", out.clearedMoveFromYDuration);
  ReadEase(reader, "clearedMoveEase", out.clearedMoveEase);
  reader.Read("gameOverdMoveFromY", out.gameOverdMoveFromY);
  reader.Read("gameOverdMoveToY", out.gameOverdMoveToY);
  ReadDuration(reader, "gameOverMoveFromYDuration", out.gameOverMoveFromYDuration);
  ReadEase(reader, "gameOverMoveEase", out.gameOverMoveEase);
  reader.Read("progressBarInitPosition", out.progressBarInitPosition);
  reader.Read("logoInitPosition", out.logoInitPosition);
  ReadLink(reader, "quenbyiOSURL", out.quenbyiOSURL);
  ReadLink(reader, "quenbyAndroidURL", out.quenbyAndroidURL);
  // Comes last, when each field this record knows has been asked for. A field added to the record
  // needs its read above this line.
  reader.RejectUnknownFields();
  return reader.Problems().All().size() == before;
}

bool ReadSettings(engine::DataReader& reader, SettingsView::Settings& out) {
  const size_t before = reader.Problems().All().size();
  ReadLink(reader, "twitterURL", out.twitterURL);
  ReadDuration(reader, "buttonIntervalTime", out.buttonIntervalTime);
  ReadLink(reader, "vantleiOSURL", out.vantleiOSURL);
  ReadLink(reader, "vantleAndroidURL", out.vantleAndroidURL);
  ReadLink(reader, "skerrowiOSURL", out.skerrowiOSURL);
  ReadLink(reader, "skerrowAndroidURL", out.skerrowAndroidURL);
  reader.Read("requestReviewPerLevel", out.requestReviewPerLevel);
  reader.RejectUnknownFields();
  return reader.Problems().All().size() == before;
}

}  // namespace quenby
