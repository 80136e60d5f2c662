/*
 * Builds two candidate paths from the executable's folder, picks the first that is a folder, and
 * keeps both for the error message.
 */
#include "app/DataFolder.h"

#include <filesystem>

namespace quenby {

DataFolderSearch FindDataFolder(const std::string& exeDir, const std::string& installedFromExe) {
  const std::filesystem::path exe(exeDir.empty() ? "." : exeDir);
  DataFolderSearch search;
  for (const std::filesystem::path& candidate : {exe / "data", exe / installedFromExe}) {
    // Shown to people: "/usr/bin/../share/quenby/data" reads better as "/usr/share/quenby/data".
    const std::string path = candidate.lexically_normal().string();
    // Recorded before the test and even after a hit, so the list stays complete.
    search.tried.push_back(path);
    std::error_code ec;
    // With an error_code a failed lookup counts as no folder and does not throw.
    if (search.found.empty() && std::filesystem::is_directory(path, ec)) search.found = path;
  }
  return search;
}

std::string DataFolderNotFound(const DataFolderSearch& search) {
  std::string tried;
  for (const std::string& path : search.tried) {
    tried += (tried.empty() ? "'" : ", '") + path + "'";
  }
  return "cannot find the game's data: no folder at " + tried +
         " (give the folder with --data DIR)";
}

}  // namespace quenby
