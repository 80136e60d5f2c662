/*
 * Turns a run's input, frame by frame, into lines of the script language that ParseScript reads.
 * Open writes the header, Record and State add lines through a shared FILE handle, and Finish
 * writes the closing quit and closes the file. Write failures don't stop the run: they gather in
 * one flag, which Finish returns.
 */
#include "app/InputRecorder.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include "app/Script.h"

namespace quenby {

namespace {

const char* AdWord(AdCommand ad) {
  switch (ad) {
    case AdCommand::Available:
      return "available";
    case AdCommand::Unavailable:
      return "unavailable";
    case AdCommand::Reward:
      return "reward";
    case AdCommand::Close:
      return "close";
    case AdCommand::Fail:
      return "fail";
  }
  return "available";
}

// Null means that scripts have no word for the key, and Record then writes no line for it.
const char* KeyWord(int key) {
  switch (key) {
    case engine::kKeyEscape:
      return "escape";
    case engine::kKeyReturn:
      return "return";
    case engine::kKeyBackspace:
      return "backspace";
    default:
      return nullptr;
  }
}

}  // namespace

bool InputRecorder::Open(const std::string& path, uint64_t seed, const std::string& dataHash,
                         std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) {
    error = "--record: cannot open '" + path + "' for writing: " + std::strerror(errno);
    return false;
  }
  const std::string header = RecordingHeader(seed, dataHash);
  ok_ = std::fputs(header.c_str(), file_) >= 0;
  return true;
}

InputRecorder::~InputRecorder() {
  if (file_ != nullptr) std::fclose(file_);
}

// Does nothing when no file is open, so Record may be called on a run that isn't being recorded.
void InputRecorder::Line(int64_t frame, const std::string& text) {
  if (file_ == nullptr) return;
  const std::string line = fmt::format("{} {}\n", FrameTimeMs(frame), text);
  // The write stands left of && so that it is still attempted after an earlier failure, while ok_
  // stays false once it has been false.
  ok_ = std::fputs(line.c_str(), file_) >= 0 && ok_;
}

void InputRecorder::Record(int64_t frame, const std::vector<engine::InputEvent>& input,
                           const std::vector<AdCommand>& ads) {
  for (AdCommand ad : ads) Line(frame, std::string("ad ") + AdWord(ad));
  for (const engine::InputEvent& e : input) {
    const std::string at = ScriptCoordinate(e.position.x) + " " + ScriptCoordinate(e.position.y);
    switch (e.kind) {
      case engine::InputEventKind::PointerDown:
        finger_ = e.position;
        Line(frame, "down " + at);
        break;
      case engine::InputEventKind::PointerMove:
        finger_ = e.position;
        Line(frame, "move " + at);
        break;
      case engine::InputEventKind::PointerUp:
        // A bare "up" lifts where the finger last was, so it is enough only when the position
        // hasn't changed; otherwise "release X Y" carries the new one.
        Line(frame, e.position == finger_ ? std::string("up") : "release " + at);
        finger_ = e.position;
        break;
      case engine::InputEventKind::KeyDown:
        // A script key presses and releases in one frame; the release is implied.
        if (const char* word = KeyWord(e.key)) Line(frame, std::string("key ") + word);
        break;
      case engine::InputEventKind::AppPause:
        Line(frame, "app pause");
        break;
      case engine::InputEventKind::AppResume:
        Line(frame, "app resume");
        break;
      case engine::InputEventKind::KeyUp:
      case engine::InputEventKind::TextInput:
        break;
    }
  }
}

void InputRecorder::State(int64_t framesRun, uint64_t hash) {
  if (file_ == nullptr) return;
  ok_ = std::fputs(StateLine(FrameTimeMs(framesRun), hash).c_str(), file_) >= 0 && ok_;
}

bool InputRecorder::Finish(int64_t frameCount, std::optional<uint64_t> endState) {
  if (file_ == nullptr) return ok_;
  // Quit is stamped with the last frame and the state with the count of frames run: after 302
  // frames, quit is at 301 * 1000 / 60 = 5016 and the state at 5033.
  Line(frameCount > 0 ? frameCount - 1 : 0, "quit");
  if (endState) State(frameCount, *endState);
  // Buffered text may fail to reach the disk only here, so flush and close both count towards the
  // result. Clearing file_ afterwards keeps the destructor from closing it twice.
  ok_ = std::fflush(file_) == 0 && ok_;
  ok_ = std::fclose(file_) == 0 && ok_;
  file_ = nullptr;
  return ok_;
}

}  // namespace quenby
