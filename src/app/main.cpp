// quenby: the game's executable. Parses the command line, then either checks the data or
// runs the game (in a window or headless) until it ends.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "engine/backend/sdl/PngPictureCheck.h"
#include "engine/backend/sdl/SdlSoundFileInfo.h"
#include "flow/GameApp.h"

namespace {

// The executable's folder ("" when SDL cannot tell, and then the working folder serves).
std::string ExecutableFolder() {
  std::string dir;
  // The path is SDL's own allocation, so it is copied before SDL_free gives it back; a null result
  // leaves dir empty.
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    SDL_free(base);
  }
  return dir;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Skips argv[0], the program's name, so argc 3 gives two arguments. The range needs argc to be
  // at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  quenby::CommandLineResult parsed = quenby::ParseCommandLine(args);
  if (!parsed.Ok()) {
    std::fprintf(stderr, "quenby: %s\n\n%s", parsed.error.c_str(), quenby::UsageText().c_str());
    return quenby::kExitBadArguments;
  }
  quenby::AppOptions options = parsed.options;
  // Help and version are answered before the data folder is looked for, so they work without any
  // data in place.
  if (options.help) {
    std::printf("%s", quenby::UsageText().c_str());
    return quenby::kExitOk;
  }
  if (options.version) {
    std::printf("quenby %s\n", QUENBY_VERSION);
    return quenby::kExitOk;
  }
  // A folder given in the options is taken as it stands and skips the search. Every mode below
  // relies on dataDir being settled here.
  if (options.dataDir.empty()) {
    const quenby::DataFolderSearch search =
        quenby::FindDataFolder(ExecutableFolder(), QUENBY_DATA_FROM_EXE);
    if (search.found.empty()) {
      std::fprintf(stderr, "quenby: %s\n", quenby::DataFolderNotFound(search).c_str());
      return quenby::kExitBadData;
    }
    options.dataDir = search.found;
  }

  if (options.checkData) {
    std::vector<std::string> notes;
    const quenby::engine::DataProblems problems = quenby::CheckGameData(
        options.dataDir, &notes,
        {quenby::engine::ReadSoundFileInfo, quenby::engine::PngPictureProblem});
    // Notes are printed whether or not problems follow. The problems also go to standard output,
    // being the result of this mode, while the two listings below keep that stream for the list
    // alone.
    for (const std::string& note : notes) std::printf("%s\n", note.c_str());
    if (!problems.Empty()) {
      std::printf("%s", problems.ToString().c_str());
      return quenby::kExitBadData;
    }
    std::printf("data OK\n");
    return quenby::kExitOk;
  }

  if (options.listTexts) {
    quenby::engine::DataProblems problems;
    const std::string texts = quenby::ListTexts(options.dataDir, problems);
    // An empty list is what marks failure here, and only then are the problems printed.
    if (texts.empty()) {
      std::fprintf(stderr, "%s", problems.ToString().c_str());
      return quenby::kExitBadData;
    }
    std::printf("%s", texts.c_str());
    return quenby::kExitOk;
  }

  if (options.listWidgets) {
    quenby::engine::DataProblems problems;
    const std::string widgets = quenby::ListWidgets(options.dataDir, problems);
    if (widgets.empty()) {
      std::fprintf(stderr, "%s", problems.ToString().c_str());
      return quenby::kExitBadData;
    }
    std::printf("%s", widgets.c_str());
    return quenby::kExitOk;
  }

  int exitCode = quenby::kExitOk;
  std::unique_ptr<quenby::App> app = quenby::App::Create(options, exitCode);
  // Create reports through exitCode why there is no app.
  if (app == nullptr) return exitCode;
  while (app->Frame()) {
  }
  // The order matters: the code is read while the app exists, and the app is destroyed before
  // SDL_Quit, so its destructors run with SDL still up.
  exitCode = app->ExitCode();
  app.reset();
  SDL_Quit();
  return exitCode;
}
