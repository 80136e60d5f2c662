// Authored data as --check-data and start-up read it: the input's first line names one
// file of a copy of the shipped data ("levels.json"), the rest replaces it, and the folder
// is checked as an edit of that one file. An input whose first line names no file
// replaces the file its first byte picks, so any bytes reach some reader.
//
// The shipped folder is read once; each input reads again only the part its file feeds
// and checks it against the rest, instead of reading and checking every file, sound and
// picture of the folder for every input (which held the fuzzer to about 40 inputs a
// second).
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "flow/GameApp.h"
#include "flow/GameData.h"

namespace {

struct DataFolder {
  std::string root;                   // the temporary folder, removed at exit
  std::string dir;                    // the copy of the data in it
  std::vector<std::string> files;     // relative paths of every .json file
  std::vector<std::string> original;  // their shipped text
  std::unique_ptr<quenby::GameData> shipped;
};

DataFolder& Folder() {
  static DataFolder folder = [] {
    namespace fs = std::filesystem;
    DataFolder f;
    std::string pattern = (fs::temp_directory_path() / "quenby-fuzz-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    f.root = pattern;
    f.dir = pattern + "/data";
    fs::copy(QUENBY_DATA_DIR, f.dir, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(f.dir)) {
      if (entry.path().extension() != ".json") continue;
      f.files.push_back(fs::relative(entry.path(), f.dir).string());
    }
    std::sort(f.files.begin(), f.files.end());
    for (const std::string& name : f.files) {
      std::ifstream in(f.dir + "/" + name, std::ios::binary);
      f.original.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    quenby::engine::DataProblems problems;
    f.shipped = quenby::LoadGameData(f.dir, problems);
    if (!problems.Empty()) std::abort();  // the edits are checked against clean data
    return f;
  }();
  return folder;
}

// The copy goes when the run ends, however many inputs it took.
void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder().root, ignored);
}

void Write(const std::string& path, const char* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Folder();
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  DataFolder& folder = Folder();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  size_t which = data[0] % folder.files.size();
  std::string_view text = input;
  if (newline != std::string_view::npos) {
    const auto named =
        std::find(folder.files.begin(), folder.files.end(), input.substr(0, newline));
    if (named != folder.files.end()) {
      which = static_cast<size_t>(named - folder.files.begin());
      text = input.substr(newline + 1);
    }
  }
  const std::string path = folder.dir + "/" + folder.files[which];
  Write(path, text.data(), text.size());
  quenby::CheckGameDataEdit(*folder.shipped, folder.files[which]);
  Write(path, folder.original[which].data(), folder.original[which].size());
  return 0;
}
