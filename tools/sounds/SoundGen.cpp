// quenby-soundgen: makes every sound and music file of the game from the recipes in this
// folder, the way rsvg-convert makes the art from its SVG sources.
//
//   quenby-soundgen OUT_DIR      writes the sound files (.wav or .ogg, as each recipe
//                                names it), and index.txt listing each with its length
//                                in seconds and frames and its levels (also printed)
//
// The output is the same on every run: the noise is seeded and nothing reads the clock.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Recipes.h"

namespace {

using namespace quenby::soundgen;

bool Write(const SoundFile& sound, const std::filesystem::path& path, std::string& error) {
  if (path.extension() == ".ogg") return WriteOgg(sound, path.string(), kVorbisQuality, error);
  if (path.extension() == ".wav") return WriteWav(sound, path.string(), error);
  error = sound.name + ": a sound file is .wav or .ogg";
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace quenby::soundgen;
  if (argc != 2) {
    std::fprintf(stderr, "usage: quenby-soundgen OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "quenby-soundgen: cannot make %s: %s\n", dir.c_str(),
                 ec.message().c_str());
    return 1;
  }
  int failures = 0;
  std::string index;
  for (const auto& make : {MakeEffects, MakeMusic}) {
    for (const SoundFile& sound : make()) {
      std::string error;
      if (!Write(sound, dir / sound.name, error)) {
        std::fprintf(stderr, "quenby-soundgen: %s\n", error.c_str());
        ++failures;
        continue;
      }
      char line[160];
      std::snprintf(line, sizeof line,
                    "%-18s %6.2f s %8zu frames  %s  RMS %6.1f dB  peak %5.1f dB\n",
                    sound.name.c_str(), static_cast<double>(sound.left.size()) / kRate,
                    sound.left.size(), sound.Stereo() ? "stereo" : "mono  ",
                    static_cast<double>(RmsDb(sound)), static_cast<double>(PeakDb(sound)));
      index += line;
    }
  }
  std::fputs(index.c_str(), stdout);
  // The index is written last: its presence says every file above was made.
  if (failures == 0) {
    std::FILE* f = std::fopen((dir / "index.txt").c_str(), "w");
    bool written = f != nullptr && std::fputs(index.c_str(), f) >= 0;
    if (f != nullptr) written = std::fclose(f) == 0 && written;
    if (!written) {
      std::fprintf(stderr, "quenby-soundgen: cannot write %s\n", (dir / "index.txt").c_str());
      return 1;
    }
  }
  return failures == 0 ? 0 : 1;
}
