// The engine log: one line per message, formatted with fmt's numbered placeholders
// ("GameState Changing state from {0} to {1}"). Warnings and errors carry a level
// prefix in front of the whole message text, so documented messages stay findable.
#pragma once

#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quenby::engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view line)>;

  // Writes to standard error until a file is opened; sinks see every line as well.
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Opens (truncates) a log file; returns false and keeps the current target if it cannot.
  // The file takes every line, whatever SetStandardErrorLevel says.
  bool OpenFile(const std::string& path);
  // The least level written while the log goes to standard error (Info: every line).
  // A player's terminal wants the warnings and errors, not the game's running commentary.
  void SetStandardErrorLevel(LogLevel least) { stderrLeast_ = least; }
  // Why the first line that did not reach the log file failed ("No space left on device"),
  // or "" while every line was written.
  const std::string& WriteError() const { return writeError_; }
  // Adds a listener that sees every line (tests read the log through this).
  void AddSink(Sink sink);
  // Keeps every line in memory as well, for tests and the script's dump.
  void SetCapture(bool capture) { capture_ = capture; }
  const std::vector<std::string>& Captured() const { return captured_; }

  template <typename... Args>
  void Info(std::string_view format, Args&&... args) {
    Write(LogLevel::Info, Format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  void Warning(std::string_view format, Args&&... args) {
    Write(LogLevel::Warning, Format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  void Error(std::string_view format, Args&&... args) {
    Write(LogLevel::Error, Format(format, std::forward<Args>(args)...));
  }

  void Write(LogLevel level, std::string_view message);

  // "True"/"False", the way the game's messages print booleans.
  static const char* BoolText(bool value) { return value ? "True" : "False"; }

 private:
  template <typename... Args>
  static std::string Format(std::string_view format, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return std::string(format);
    } else {
      return fmt::vformat(format, fmt::make_format_args(args...));
    }
  }

  std::FILE* file_ = nullptr;
  bool ownsFile_ = false;
  bool capture_ = false;
  LogLevel stderrLeast_ = LogLevel::Info;
  std::string writeError_;
  std::vector<std::string> captured_;
  std::vector<Sink> sinks_;
};

}  // namespace quenby::engine
