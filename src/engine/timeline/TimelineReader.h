// Reads an authored timeline: tracks of clips, each clip naming its kind; the game
// registers one factory per clip kind (e.g. "TextPlayableAsset") that reads the clip's own
// fields and builds its asset.
//
//   { "tracks": [ { "name": "Dialogue", "clips": [
//       { "name": "hello", "start": 0, "duration": 2,
//         "kind": "TextPlayableAsset", "fields": { "charaObj": "Chara" } } ] } ] }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/data/DataReader.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/TimelineAsset.h"

namespace quenby::engine {

// Reads a clip's "fields" object (an empty one when the clip has none; its unknown fields
// are rejected afterwards) and builds the asset; nullptr, with a problem added, when it
// cannot.
using ClipFactory = std::function<std::shared_ptr<PlayableAsset>(DataReader& fields)>;
using ClipKinds = std::map<std::string, ClipFactory, std::less<>>;

// Every track and clip, with a problem for an unknown kind, a negative start, a duration
// that is not above 0, or overlapping clips on one track. False when a problem was added.
bool ReadTimelineAsset(DataReader& reader, const ClipKinds& kinds, TimelineAsset& out);

// An exposed reference written as the name it resolves by ("" = none).
template <typename T>
bool ReadExposedReference(DataReader& reader, std::string_view field, ExposedReference<T>& out) {
  return reader.Read(field, out.exposedName);
}

}  // namespace quenby::engine
