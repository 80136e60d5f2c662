// The preference file as the game finds it on the device: any bytes. The store must load
// without a crash, and whatever it then writes must load again cleanly with the same
// values: nothing it keeps may be turned into something unreadable.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/FilePreferenceStore.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quenby-fuzz-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  return folder;
}

// The folder goes when the run ends.
void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Folder();
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const std::string& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  std::ofstream(folder + "/prefs.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  quenby::engine::Log log;
  log.OpenFile("/dev/null");
  int cleared = 0;
  {
    quenby::engine::FilePreferenceStore store(folder, log);
    cleared = store.GetInt("ClearedLevel");
    store.GetFloat("Volume");
    store.GetString("Name");
    store.SetInt("SelectLevel", cleared);
  }
  log.SetCapture(true);
  quenby::engine::FilePreferenceStore again(folder, log);
  if (again.GetInt("SelectLevel") != cleared) std::abort();
  for (const std::string& line : log.Captured()) {
    if (line.find("Preference file") != std::string::npos) std::abort();  // must load silently
  }
  return 0;
}
