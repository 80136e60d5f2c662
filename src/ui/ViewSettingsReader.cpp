// Reading the two views' settings records from the game's settings file.
#include "engine/data/DataBounds.h"
#include "engine/data/DataReader.h"
#include "engine/platform/WebAddress.h"
#include "engine/tween/Ease.h"
#include "ui/GameView.h"
#include "ui/SettingsView.h"

namespace quenby {

namespace {

// A missing or unknown name leaves the ease as it was, and the problem for an unknown one lists
// the names that exist.
void ReadEase(engine::DataReader& reader, const char* field, engine::Ease& out) {
  std::string name;
  if (!reader.Read(field, name)) return;
  const auto ease = engine::EaseFromName(name);
  if (!ease) {
    reader.FieldProblem(field, engine::UnknownNameMessage("ease", name, engine::EaseNames()));
    return;
  }
  out = *ease;
}

// Seconds a tween or a throttle lasts: longer than any round is no feel, only a button
// that never answers again or a text that never arrives.
void ReadDuration(engine::DataReader& reader, const char* field, float& out) {
  // Read into a local first, so a refused duration never reaches the settings and the earlier
  // value stays. Both ends of the range are allowed: exactly 0 and exactly kSeconds pass.
  float seconds = out;
  if (!reader.Read(field, seconds)) return;
  if (seconds < 0.0f) {
    reader.FieldProblem(field,
                        "a duration cannot be negative, found " + engine::NumberText(seconds));
  } else if (seconds > engine::bounds::kSeconds) {
    reader.FieldProblem(field, "a duration is at most " +
                                   engine::NumberText(engine::bounds::kSeconds) +
                                   " seconds, found " + engine::NumberText(seconds));
  } else {
    out = seconds;
  }
}

// A height or a place on the canvas, in its pixels.
void ReadCanvas(engine::DataReader& reader, const char* field, float& out) {
  // A place may lie on either side of its origin, so the range is the same below zero as above it.
  reader.ReadInRange(field, out, -engine::bounds::kPixels, engine::bounds::kPixels);
}
void ReadCanvas(engine::DataReader& reader, const char* field, engine::Vec2& out) {
  reader.ReadInRange(field, out, -engine::bounds::kPixels, engine::bounds::kPixels);
}

// Links are opened on the player's device: only web addresses are accepted.
void ReadLink(engine::DataReader& reader, const char* field, std::string& out) {
  if (!reader.Read(field, out)) return;
  // An empty problem text means the address is accepted. The text is already in out at this point,
  // so a refusal shows only as a counted problem, which makes ReadSettings return false. The
  // message quotes the address through WebAddressForMessage and not as it was typed.
  if (const std::string problem = engine::WebAddressProblem(out); !problem.empty()) {
    reader.FieldProblem(field, "expected an http:// or https:// address, found \"" +
                                   engine::WebAddressForMessage(out) + "\": " + problem);
  }
}

}  // namespace

// True when this record added no problem. The count is compared with the one at the start because
// the list of problems may already hold some from elsewhere: 3 before and 3 after is a success. No
// field stops the reading, so one run reports the faults of the whole record.
bool ReadSettings(engine::DataReader& reader, GameView::Settings& out) {
  const size_t before = reader.Problems().Count();
  reader.Read("gameOverText", out.gameOverText);
  reader.Read("clearText", out.clearText);
  reader.Read("clearParticles", out.clearParticles);
  ReadCanvas(reader, "countDownTextInitPosition", out.countDownTextInitPosition);
  ReadCanvas(reader, "clearedMoveFromY", out.clearedMoveFromY);
  ReadDuration(reader, "clearedMoveFromYDuration", out.clearedMoveFromYDuration);
  ReadEase(reader, "clearedMoveEase", out.clearedMoveEase);
  ReadCanvas(reader, "gameOverdMoveFromY", out.gameOverdMoveFromY);
  ReadCanvas(reader, "gameOverdMoveToY", out.gameOverdMoveToY);
  ReadDuration(reader, "gameOverMoveFromYDuration", out.gameOverMoveFromYDuration);
  ReadEase(reader, "gameOverMoveEase", out.gameOverMoveEase);
  ReadCanvas(reader, "progressBarInitPosition", out.progressBarInitPosition);
  ReadCanvas(reader, "logoInitPosition", out.logoInitPosition);
  ReadLink(reader, "quenbyiOSURL", out.quenbyiOSURL);
  ReadLink(reader, "quenbyAndroidURL", out.quenbyAndroidURL);
  ReadDuration(reader, "levelBannerSeconds", out.levelBannerSeconds);
  ReadDuration(reader, "levelBannerFadeSeconds", out.levelBannerFadeSeconds);
  // Has to follow both reads. Equal times pass: a banner of 2 s may fade for 2 s, but not for 2.5
  // s. Where one of the two was refused above, its earlier value is compared.
  if (out.levelBannerFadeSeconds > out.levelBannerSeconds) {
    reader.FieldProblem("levelBannerFadeSeconds",
                        "the fade is part of the banner's time, so it cannot be longer than "
                        "levelBannerSeconds");
  }
  // The call is given no list of names, so it is the reads above that make a field known. Read a
  // new setting before this line, or its field is reported as unknown.
  reader.RejectUnknownFields();
  return reader.Problems().Count() == before;
}

// Works like the overload for GameView, which the type of the record selects: every field is read,
// and the growth of the problem count decides the result.
bool ReadSettings(engine::DataReader& reader, SettingsView::Settings& out) {
  const size_t before = reader.Problems().Count();
  ReadLink(reader, "twitterURL", out.twitterURL);
  ReadDuration(reader, "buttonIntervalTime", out.buttonIntervalTime);
  ReadLink(reader, "vantleiOSURL", out.vantleiOSURL);
  ReadLink(reader, "vantleAndroidURL", out.vantleAndroidURL);
  ReadLink(reader, "skerrowiOSURL", out.skerrowiOSURL);
  ReadLink(reader, "skerrowAndroidURL", out.skerrowAndroidURL);
  // Both ends are allowed, so 0 is an accepted value.
  reader.ReadInRange("requestReviewPerLevel", out.requestReviewPerLevel, 0, engine::bounds::kCount);
  reader.RejectUnknownFields();
  return reader.Problems().Count() == before;
}

}  // namespace quenby
