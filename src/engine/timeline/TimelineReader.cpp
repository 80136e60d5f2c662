/*
 * Reads a timeline's tracks and clips from structured data into a TimelineAsset. Each clip's kind
 * picks a factory from the caller's table, which builds the clip's asset from its fields. Mistakes
 * are collected as problems and reading goes on, so one pass can report many of them.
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
  // Zero is refused here, though a start of zero is fine.
  if (clip.ReadAtLeast("duration", duration, 0.0f, /*exclusive=*/true, "s", bounds::kSeconds)) {
    out.duration = duration;
  }
  std::string kind;
  const bool hasKind = clip.Read("kind", kind);
  // "fields" may be left out by clip kinds that need none.
  const nlohmann::json none = nlohmann::json::object();
  std::optional<DataReader> fields;
  if (clip.Has("fields")) {
    fields = clip.Object("fields");
  } else {
    fields = DataReader(none, clip.File(), clip.Problems(), clip.Place() + "/fields");
  }
  // Without a kind no factory can judge the fields, but misspelt names on the clip itself are
  // still reported.
  if (!hasKind) return clip.RejectUnknownFields();
  const auto factory = kinds.find(kind);
  if (factory == kinds.end()) {
    std::string known;
    for (const auto& entry : kinds) known += (known.empty() ? "" : ", ") + entry.first;
    clip.FieldProblem("kind", "unknown clip kind \"" + kind + "\" (known: " + known + ")");
  } else if (fields) {
    out.asset = factory->second(*fields);
    fields->RejectUnknownFields();
  }
  clip.RejectUnknownFields();
}

}  // namespace

bool ReadTimelineAsset(DataReader& reader, const ClipKinds& kinds, TimelineAsset& out) {
  // The problem list may already hold entries from earlier reading; only those added from here on
  // make the result false.
  const size_t before = reader.Problems().All().size();
  out.tracks.clear();
  reader.ReadList("tracks", [&](DataReader track) {
    TimelineAsset::Track t;
    track.Read("name", t.name);
    track.ReadList("clips", [&](DataReader clip) {
      TimelineAsset::Clip c;
      const size_t problemsBefore = clip.Problems().All().size();
      ReadClip(clip, kinds, c);
      // One clip at a time per track: an overlap is an authoring slip (checked only with
      // valid times, so one mistake gives one message).
      const bool timed = clip.Problems().All().size() == problemsBefore;
      for (const TimelineAsset::Clip& other : t.clips) {
        if (!timed) break;
        // Both comparisons are strict, so clips may touch: 0 to 2 and 2 to 3 pass, 0 to 2 and 1.5
        // to 3 do not.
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
  return reader.Problems().All().size() == before;
}

}  // namespace quenby::engine
