#include "engine/services/JsonlAnalytics.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace quenby::engine {

JsonlAnalytics::JsonlAnalytics(std::string folder)
    : path_((std::filesystem::path(folder) / kFileName).string()) {}

void JsonlAnalytics::CustomEvent(const std::string& name) {
  // One whole line per write, so a crash can at worst lose the last event, never merge two.
  const std::string line = nlohmann::json{{"event", name}}.dump(
                               -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                           "\n";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  std::FILE* file = std::fopen(path_.c_str(), "ab");
  if (file == nullptr) {
    lastWriteOk_ = false;
    return;
  }
  const bool wholeLine = std::fwrite(line.data(), 1, line.size(), file) == line.size();
  const bool closed = std::fclose(file) == 0;
  lastWriteOk_ = wholeLine && closed;
  if (lastWriteOk_ && written) written();
}

}  // namespace quenby::engine
