/*
 * Builds one prefixed line per message, then offers it in turn to the output file, the in-memory
 * capture and the sinks. The level filter and write failures affect only the file step, so the
 * other two still get the line.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>

namespace quenby::engine {

Log::Log() : file_(stderr) {}

Log::~Log() {
  if (ownsFile_) std::fclose(file_);
}

bool Log::OpenFile(const std::string& path) {
  // The new file is opened before the old one is closed, so a failed open leaves the current
  // target in use.
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  if (ownsFile_) std::fclose(file_);
  file_ = f;
  ownsFile_ = true;
  return true;
}

void Log::AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }

void Log::Write(LogLevel level, std::string_view message) {
  std::string line;
  switch (level) {
    case LogLevel::Info:
      line = std::string(message);
      break;
    case LogLevel::Warning:
      line = "Warning: " + std::string(message);
      break;
    case LogLevel::Error:
      line = "Error: " + std::string(message);
      break;
  }
  const bool shown = file_ != stderr || level >= stderrLeast_;
  if (file_ != nullptr && shown) {
    // Cleared first, so that an error left by some earlier call is not reported as this write's
    // cause.
    errno = 0;
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                         std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!written && writeError_.empty()) {
      writeError_ = errno != 0 ? std::strerror(errno) : "write failed";
    }
  }
  if (capture_) captured_.push_back(line);
  for (auto& sink : sinks_) sink(level, line);
}

}  // namespace quenby::engine
