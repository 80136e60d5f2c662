// Where the game's data is when --data does not say: next to the executable in a build
// tree (build/release/data), or in the installed layout (bin/quenby with
// share/quenby/data), found from the executable's own folder so an installation can move.
#pragma once

#include <string>
#include <vector>

namespace quenby {

struct DataFolderSearch {
  std::string found;               // "" when no candidate is a folder
  std::vector<std::string> tried;  // every candidate, in the order they were tried
};

// exeDir: the executable's folder, with or without a trailing '/', e.g. "/usr/bin/";
// installedFromExe: the installed data relative to it, e.g. "../share/quenby/data".
DataFolderSearch FindDataFolder(const std::string& exeDir, const std::string& installedFromExe);

// One line for standard error when nothing was found, naming every folder tried.
std::string DataFolderNotFound(const DataFolderSearch& search);

}  // namespace quenby
