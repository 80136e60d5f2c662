#include "engine/audio/SoundCatalog.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/SoundFileInfo.h"
#include "engine/data/DataBounds.h"

namespace quenby::engine {

namespace {

// Names end up in log lines ("Sound Hit"), so they are single words.
bool IsName(const std::string& name) {
  // all_of is true for an empty string, so emptiness needs its own test.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Where the files are, what reads them, and what counts those not built yet.
struct FileCheck {
  const std::string& dataDir;
  int* notBuilt;
  const SoundFileReader& read;
};

// A problem at `place` when the file under dataDir is not a sound the mixer can play; one
// that is not there at all counts as not built when `notBuilt` is given. The file's length
// in seconds, as its header tells it (0 when it cannot be read).
double CheckFile(const DataReader& reader, const std::string& place, const FileCheck& check,
                 const std::string& file) {
  const std::string& dataDir = check.dataDir;
  int* notBuilt = check.notBuilt;
  if (file.empty()) {
    reader.Problems().Add(reader.File(), place, "names no file");
    return 0.0;
  }
  std::error_code ec;
  if (notBuilt != nullptr && !std::filesystem::exists(dataDir + "/" + file, ec)) {
    ++*notBuilt;
    return 0.0;
  }
  SoundFileInfo info;
  std::string error;
  if (!check.read(dataDir + "/" + file, info, error)) {
    reader.Problems().Add(reader.File(), place, file + ": " + error);
    return 0.0;
  }
  return info.sampleRate > 0 ? static_cast<double>(info.frames) / info.sampleRate : 0.0;
}

// Without a "mixer" object the defaults of SoundCatalog::Mixer stay in force.
void ReadMixer(DataReader& root, SoundCatalog::Mixer& out) {
  std::optional<DataReader> mixer = root.Object("mixer");
  if (!mixer) return;
  mixer->ReadInRange("frequency", out.frequency, 11025, 96000);
  // An effect must start within a frame of its event: a longer buffer is heard late.
  if (mixer->ReadInRange("bufferFrames", out.bufferFrames, 256, 1024) &&
      (out.bufferFrames & (out.bufferFrames - 1)) != 0) {
    // Browsers take only powers of two.
    mixer->FieldProblem("bufferFrames",
                        "must be a power of two, found " + std::to_string(out.bufferFrames));
  }
  mixer->ReadInRange("channels", out.channels, 1, 64);
  mixer->RejectUnknownFields();
}

// Calls read(name, entry) for every field of the object `field`, each a named entry.
void ReadNamed(DataReader& root, const char* field,
               const std::function<void(const std::string&, DataReader&)>& read) {
  std::optional<DataReader> group = root.Object(field);
  if (!group) return;
  for (const auto& [name, value] : group->Value().items()) {
    // The entry gets its own place, the group's place plus its name, so a problem found inside it
    // points at that one sound.
    DataReader entry(value, root.File(), root.Problems(), group->Place() + "/" + name);
    if (!IsName(name)) {
      entry.Problem("a name is one word of letters, digits and _, found \"" + name + "\"");
      // A badly named or non-object entry is reported and left out of the catalog; the loop goes
      // on, so later entries are still checked.
      continue;
    }
    if (!entry.RequireObject()) continue;
    read(name, entry);
    entry.RejectUnknownFields();
  }
}

void ReadEffect(DataReader& r, const FileCheck& check, SoundCatalog::Effect& out) {
  r.ReadList("files", [&](DataReader file) {
    if (!file.Value().is_string()) {
      file.Problem("expected a file name, found " + JsonTypeName(file.Value()));
      return;
    }
    out.files.push_back(file.Value().get<std::string>());
    out.seconds.push_back(CheckFile(file, file.Place(), check, out.files.back()));
  });
  if (r.Has("files") && r.Value()["files"].is_array() && r.Value()["files"].empty()) {
    r.FieldProblem("files", "names no file");
  }
  r.ReadInRange("volume", out.volume, 0.0f, 1.0f);
  if (r.Has("minIntervalSeconds")) {
    r.ReadAtLeast("minIntervalSeconds", out.minIntervalSeconds, 0.0f, false, "seconds",
                  bounds::kSeconds);
  }
  r.ReadOptional("ducksMusic", out.ducksMusic);
}

void ReadMusic(DataReader& r, const FileCheck& check, SoundCatalog::Music& out) {
  if (r.Read("file", out.file)) CheckFile(r, r.Place() + "/file", check, out.file);
  r.ReadInRange("volume", out.volume, 0.0f, 1.0f);
  r.ReadOptional("loop", out.loop);
  if (r.Has("duckTo")) r.ReadInRange("duckTo", out.duckTo, 0.0f, 1.0f);
  if (r.Has("duckReleaseSeconds")) {
    r.ReadAtLeast("duckReleaseSeconds", out.duckReleaseSeconds, 0.0f, false, "seconds",
                  bounds::kSeconds);
  }
  if (r.Has("fadeOutSeconds")) {
    r.ReadAtLeast("fadeOutSeconds", out.fadeOutSeconds, 0.0f, false, "seconds", bounds::kSeconds);
  }
}

}  // namespace

// The pointer leads into the effects vector, so adding to or replacing the catalog makes it
// invalid.
const SoundCatalog::Effect* SoundCatalog::FindEffect(std::string_view name) const {
  for (const Effect& e : effects) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

const SoundCatalog::Music* SoundCatalog::FindMusic(std::string_view name) const {
  for (const Music& m : music) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

namespace {

// Every file the catalogue names, counted before any is opened: each is decoded into memory
// at start-up, so a list of thousands would cost gigabytes before the first frame.
size_t SoundFiles(const nlohmann::json& catalog) {
  size_t files = 0;
  for (const char* group : {"effects", "music"}) {
    const auto it = catalog.find(group);
    if (it == catalog.end() || !it->is_object()) continue;
    files += it->size();
    for (const auto& [name, entry] : it->items()) {
      const auto list = entry.is_object() ? entry.find("files") : entry.end();
      if (list != entry.end() && list->is_array() && !list->empty()) files += list->size() - 1;
    }
  }
  return files;
}

}  // namespace

bool ReadSoundCatalog(DataReader& reader, const std::string& dataDir, SoundCatalog& out,
                      int* notBuilt, const SoundFileReader& read) {
  const FileCheck check{dataDir, notBuilt, read};
  const size_t before = reader.Problems().Count();
  if (!reader.RequireObject()) return false;
  out = SoundCatalog{};
  if (const size_t files = SoundFiles(reader.Value()); files > bounds::kSoundFiles) {
    reader.Problem("names " + CountText(files) + " sound files; at most " +
                   CountText(bounds::kSoundFiles) + " may be played");
    return false;
  }
  ReadMixer(reader, out.mixer);
  ReadNamed(reader, "effects", [&](const std::string& name, DataReader& entry) {
    SoundCatalog::Effect effect;
    effect.name = name;
    ReadEffect(entry, check, effect);
    out.effects.push_back(std::move(effect));
  });
  ReadNamed(reader, "music", [&](const std::string& name, DataReader& entry) {
    SoundCatalog::Music music;
    music.name = name;
    ReadMusic(entry, check, music);
    out.music.push_back(std::move(music));
  });
  for (const SoundCatalog::Music& m : out.music) {
    if (out.FindEffect(m.name) != nullptr) {
      reader.Problem("\"" + m.name + "\" is both an effect and a music; a name says one sound");
    }
  }
  reader.RejectUnknownFields();
  return reader.Problems().Count() == before;
}

bool LoadSoundCatalog(const std::string& dataDir, SoundCatalog& out, DataProblems& problems,
                      int* notBuilt, const SoundFileReader& read) {
  return ReadDataFile(dataDir + "/sounds.json", problems, [&](DataReader& reader) {
    return ReadSoundCatalog(reader, dataDir, out, notBuilt, read);
  });
}

}  // namespace quenby::engine
