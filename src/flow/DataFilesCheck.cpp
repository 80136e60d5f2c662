#include "flow/DataFilesCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/data/JsonParse.h"
#include "engine/render/FileFormats.h"
#include "engine/render/GameFiles.h"

namespace quenby {

namespace {

namespace fs = std::filesystem;

enum class Kind { Picture, Font };

struct Named {
  Kind kind;
  std::string file;   // the JSON file that names it first ("" for the engine's own names)
  std::string place;  // and where
};

bool EndsWith(const std::string& text, const char* end) {
  const std::string tail(end);
  if (text.size() < tail.size()) return false;
  return std::equal(tail.rbegin(), tail.rend(), text.rbegin(), [](char a, char b) {
    return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
  });
}

// Whether the text holds a picture's or a font's file ending anywhere.
bool NamesAFile(const std::string& text) {
  for (size_t at = text.find('.'); at != std::string::npos; at = text.find('.', at + 1)) {
    const std::string ending = text.substr(at, 4);
    if (EndsWith(ending, ".png") || EndsWith(ending, ".ttf") || EndsWith(ending, ".otf")) {
      return true;
    }
  }
  return false;
}

// Every string of the document that names a picture or a font, with its pointer.
void Collect(const nlohmann::json& value, const std::string& file, const std::string& place,
             std::map<std::string, Named>& out) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const bool picture = EndsWith(text, ".png");
    if (picture || EndsWith(text, ".ttf") || EndsWith(text, ".otf")) {
      out.try_emplace(text, Named{picture ? Kind::Picture : Kind::Font, file, place});
    }
  } else if (value.is_object()) {
    for (const auto& [key, child] : value.items()) {
      Collect(child, file, place + "/" + engine::EscapePointerToken(key), out);
    }
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      Collect(value[i], file, place + "/" + std::to_string(i), out);
    }
  }
}

}  // namespace

bool IsSourceDataFolder(const std::string& dataDir) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dataDir + "/art", ec)) {
    if (e.path().extension() == ".svg") return true;
  }
  return false;
}

DataFilesReport CheckDataFiles(const std::string& dataDir, bool sourceFolder,
                               engine::DataProblems& problems, const std::string& onlyFile,
                               const engine::PictureCheck& picture) {
  std::map<std::string, Named> named;
  std::vector<std::string> files;
  if (!onlyFile.empty()) {
    files.push_back(dataDir + "/" + onlyFile);
  } else {
    // The engine's own names first: a message about them names the file itself.
    for (const std::string& path :
         {std::string(engine::kGameFontFile), std::string(engine::kWindowIconFile),
          std::string(engine::kBulletAtlasFile)}) {
      named.emplace(path, Named{EndsWith(path, ".png") ? Kind::Picture : Kind::Font, "", ""});
    }
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end;
         it.increment(ec)) {
      if (it->path().extension() == ".json" && it->is_regular_file(ec)) {
        files.push_back(it->path().string());
      }
    }
    std::sort(files.begin(), files.end());
  }
  std::error_code ec;
  for (const std::string& file : files) {
    // Each file's own problems were reported by its reader; here only what it names counts,
    // and a file whose text names no such file at all need not be parsed again.
    std::string text, error;
    if (!engine::ReadWholeFile(file, engine::kDataFile, text, error) || !NamesAFile(text)) continue;
    engine::DataProblems ignored;
    const nlohmann::json doc = engine::ParseJsonText(text, file, ignored);
    if (!doc.is_null()) Collect(doc, file, "", named);
  }

  DataFilesReport report;
  for (const auto& entry : named) {
    // Named, not bound: a lambda below captures them.
    const std::string& path = entry.first;
    const Named& where = entry.second;
    const std::string file = where.file.empty() ? dataDir + "/" + path : where.file;
    // Named again: the web build's compiler cannot capture a structured binding.
    const std::string& pathName = path;
    const auto& namedBy = where;
    auto problem = [&](const std::string& why) {
      problems.Add(file, namedBy.place, namedBy.file.empty() ? why : pathName + ": " + why);
    };
    // The renderer refuses these too: the data names only files of its own folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) {
      problem("the path must stay inside the data folder");
      continue;
    }
    const std::string full = dataDir + "/" + path;
    if (sourceFolder && !fs::exists(fs::symlink_status(full, ec))) {
      if (where.kind == Kind::Font) {
        ++report.fontsToCopy;
        continue;
      }
      const std::string svg = full.substr(0, full.size() - 4) + ".svg";
      if (fs::is_regular_file(svg, ec)) {
        ++report.fromSources;
        continue;
      }
    }
    const engine::FileKind& kind =
        where.kind == Kind::Picture ? engine::kPictureFile : engine::kFontFile;
    std::string bytes, error;
    if (!engine::ReadWholeFile(full, kind, bytes, error)) {
      problem(error);
      continue;
    }
    const std::string broken =
        where.kind == Kind::Picture ? picture(bytes) : engine::FontProblem(bytes);
    if (!broken.empty()) {
      problem(broken);
      continue;
    }
    ++(where.kind == Kind::Picture ? report.pictures : report.fonts);
  }
  return report;
}

}  // namespace quenby
