// The files a data folder holds besides its JSON: every picture and font a JSON file names
// by its path, and those the engine opens by names of its own (the game's font, the window
// icon, the bullet atlas). Each is read as the game reads it and its structure checked, so
// a missing, cut or damaged one is reported with the place that names it instead of
// leaving a hole on the screen.
//
// A source data/ folder (its art still SVG) has none of the built files yet: there a
// picture made from its SVG, a font and a sound the build brings are counted, not refused.
#pragma once

#include <string>

#include "engine/data/DataProblems.h"
#include "engine/render/FileFormats.h"

namespace quenby {

struct DataFilesReport {
  int pictures = 0;     // pictures read and found whole
  int fonts = 0;        // fonts read and found whole
  int fromSources = 0;  // pictures not built yet whose SVG source is there
  int fontsToCopy = 0;  // fonts not there that the build copies in
};

// True for a source data/ folder: art/ holds SVG drawings.
bool IsSourceDataFolder(const std::string& dataDir);

// Checks every picture and font of the folder; a problem names the JSON file and pointer
// that names the file (or the file itself for the engine's own names) and what is wrong.
// With `onlyFile` (data-relative, "ui.json"), only the files that one JSON file names.
// `picture` decodes each picture (FileDecoders); a font's structure is checked here.
DataFilesReport CheckDataFiles(const std::string& dataDir, bool sourceFolder,
                               engine::DataProblems& problems, const std::string& onlyFile = "",
                               const engine::PictureCheck& picture = engine::AnyPicture);

}  // namespace quenby
