// Every sound and music of a game by name, with its file and loudness, as a designer
// authors them (data/sounds.json): change a file or a volume there, no code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundFileInfo.h"
#include "engine/data/DataReader.h"

namespace quenby::engine {

struct SoundCatalog {
  // How the output is opened.
  struct Mixer {
    int frequency = 48000;    // frames a second
    int bufferFrames = 1024;  // frames per hand-over to the device: at most 1024 (21 ms)
    int channels = 16;        // effects that can sound at once
  };
  // A short sound, decoded once and played on a free channel.
  struct Effect {
    std::string name;                // what the game plays it by, e.g. "Hit"
    std::vector<std::string> files;  // data-relative; each play takes the next, in turn
    float volume = 1.0f;             // 0..1
    // A repeat sooner than this after the last one is not played, e.g. 0.1 s for pollen,
    // so a burst of thirty shots is heard as one.
    float minIntervalSeconds = 0.0f;
    bool ducksMusic = true;       // the music steps back while it sounds
    std::vector<double> seconds;  // each file's length as its header says (0: unread)
  };
  // A longer piece, streamed from its file; one plays at a time.
  struct Music {
    std::string name;  // e.g. "Round"
    std::string file;  // data-relative
    float volume = 1.0f;
    bool loop = true;
    float duckTo = 1.0f;              // share of its volume while a ducking effect sounds
    float duckReleaseSeconds = 0.3f;  // back to full volume after the effect
    float fadeOutSeconds = 0.0f;      // when it is stopped (0: at once)
  };

  Mixer mixer;
  std::vector<Effect> effects;
  std::vector<Music> music;

  // By name, or nullptr.
  const Effect* FindEffect(std::string_view name) const;
  const Music* FindMusic(std::string_view name) const;
};

// Reads {"mixer": {...}, "effects": {name: {...}}, "music": {name: {...}}} and checks
// that every file under `dataDir` is there and that `read` takes it (the platform's reader
// decodes its headers, the default only reads it whole); true without problems. A problem
// names the file, the field and what is wrong, in the reader's words.
// With `notBuilt`, a sound file that is not there is counted in it instead of reported: a
// source data folder, whose sounds the build has not made yet.
bool ReadSoundCatalog(DataReader& reader, const std::string& dataDir, SoundCatalog& out,
                      int* notBuilt = nullptr, const SoundFileReader& read = ReadSoundFileWhole);
// Reads <dataDir>/sounds.json; true without problems.
bool LoadSoundCatalog(const std::string& dataDir, SoundCatalog& out, DataProblems& problems,
                      int* notBuilt = nullptr, const SoundFileReader& read = ReadSoundFileWhole);

}  // namespace quenby::engine
