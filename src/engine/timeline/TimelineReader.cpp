/*
 * Turns an authored timeline into tracks and clips, gathering problems as it goes instead of
 * stopping at the first. Each clip's times are read first, then its kind picks the factory that
 * builds the asset from its own fields, and the finished clip is compared with those already on
 * its track. On failure the output still holds whatever was read.
 */
#include "engine/timeline/TimelineReader.h"

#include <algorithm>
#include <optional>

#include "engine/data/DataBounds.h"

namespace quenby::engine {

namespace {

void ReadClip(DataReader& clip, const ClipKinds& kinds, TimelineAsset::Clip& out) {
  clip.Read("name", out.name);
  float start = 0.0f;
  if (clip.ReadAtLeast("start", start, 0.0f, /*exclusive=*/false, "s", bounds::kSeconds))
    out.start = start;
  float duration = 0.0f;
  if (clip.ReadAtLeast("duration", duration, 0.0f, /*exclusive=*/true, "s", bounds::kSeconds)) {
    out.duration = duration;
  }
  std::string kind;
  const bool hasKind = clip.Read("kind", kind);
  // "fields" may be left out by clip kinds that need none.
  const nlohmann::json none = nlohmann::json::object();
  // The factory runs only if this ends up holding a reader.
  std::optional<DataReader> fields;
  if (clip.Has("fields")) {
    fields = clip.Object("fields");
  } else {
    // The substitute reader shares the clip's problem list and place, so a factory that misses a
    // field reports it at the right spot.
    fields = DataReader(none, clip.File(), clip.Problems(), clip.Place() + "/fields");
  }
  // Without a kind nobody can tell which fields are valid, so their contents go unchecked.
  if (!hasKind) return clip.RejectUnknownFields();
  const auto factory = kinds.find(kind);
  if (factory == kinds.end()) {
    std::vector<std::string_view> known;
    for (const auto& entry : kinds) known.push_back(entry.first);
    clip.FieldProblem("kind", UnknownNameMessage("clip kind", kind, known));
  } else if (fields) {
    out.asset = factory->second(*fields);
    fields->RejectUnknownFields();
  }
  clip.RejectUnknownFields();
}

}  // namespace

bool ReadTimelineAsset(DataReader& reader, const ClipKinds& kinds, TimelineAsset& out) {
  // Problems already in the reader must not fail this call, so only growth of the count matters.
  const size_t before = reader.Problems().Count();
  out.tracks.clear();
  reader.ReadList("tracks", [&](DataReader track) {
    TimelineAsset::Track t;
    track.Read("name", t.name);
    track.ReadList("clips", [&](DataReader clip) {
      TimelineAsset::Clip c;
      const size_t problemsBefore = clip.Problems().Count();
      ReadClip(clip, kinds, c);
      // One clip at a time per track: an overlap is an authoring slip (checked only with
      // valid times, so one mistake gives one message).
      const bool timed = clip.Problems().Count() == problemsBefore;
      for (const TimelineAsset::Clip& other : t.clips) {
        if (!timed) break;
        // Touching ends are allowed: after a clip of 0 to 2 s, one starting at 2 passes and one at
        // 1.5 is reported.
        if (c.start < other.End() && other.start < c.End()) {
          clip.Problem("overlaps clip \"" + other.name + "\" on the same track");
          break;
        }
      }
      t.clips.push_back(std::move(c));
    });
    track.RejectUnknownFields();
    out.tracks.push_back(std::move(t));
  });
  reader.RejectUnknownFields();
  return reader.Problems().Count() == before;
}

}  // namespace quenby::engine
