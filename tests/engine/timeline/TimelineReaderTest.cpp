// Authored timelines: clips built by the factory of their kind, and each authoring slip
// named at its place.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/timeline/TimelineReader.h"

namespace quenby::engine {
namespace {

// The smallest asset the reader can build. It creates no player because these tests read timelines
// without playing them; its one field shows whether the clip's data arrived.
class NamedAsset : public PlayableAsset {
 public:
  std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph&, Node&) override {
    return nullptr;
  }
  ExposedReference<Node> charaObj;
};

ClipKinds Kinds() {
  // A failed field read returns null instead of a half-filled asset. The reader passed in records
  // the problem, so the factory adds no message of its own.
  return {{"NamedAsset", [](DataReader& fields) -> std::shared_ptr<PlayableAsset> {
             auto asset = std::make_shared<NamedAsset>();
             if (!ReadExposedReference(fields, "charaObj", asset->charaObj)) return nullptr;
             return asset;
           }}};
}

// "hello" covers 0 to 2 and "bye" 2.5 to 3.5. The gap is what lets a case below cause an overlap
// just by moving the second start to 1.5.
const char* kTimeline = R"({ "tracks": [
  { "name": "Dialogue", "clips": [
    { "name": "hello", "start": 0, "duration": 2, "kind": "NamedAsset",
      "fields": { "charaObj": "Chara" } },
    { "name": "bye", "start": 2.5, "duration": 1, "kind": "NamedAsset",
      "fields": { "charaObj": "" } } ] } ] })";

TEST(TimelineReaderTest, BuildsEveryClipThroughItsKind) {
  const auto doc = nlohmann::json::parse(kTimeline);
  DataProblems problems;
  // "/intro" is the prefix for reported places and is not a key in this document, so a slip at
  // /tracks/0 is reported at /intro/tracks/0.
  DataReader reader(doc, "data/ui.json", problems, "/intro");
  TimelineAsset timeline;
  ASSERT_TRUE(ReadTimelineAsset(reader, Kinds(), timeline)) << problems.ToString();
  ASSERT_EQ(timeline.tracks.size(), 1u);
  ASSERT_EQ(timeline.tracks[0].clips.size(), 2u);
  const auto& hello = timeline.tracks[0].clips[0];
  EXPECT_EQ(hello.name, "hello");
  EXPECT_DOUBLE_EQ(hello.duration, 2.0);
  auto* asset = dynamic_cast<NamedAsset*>(hello.asset.get());
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->charaObj.exposedName, "Chara");
  // The end of the last clip, 2.5 + 1, with the gap before it included.
  EXPECT_DOUBLE_EQ(timeline.Duration(), 3.5);
}

TEST(TimelineReaderTest, NamesEachSlipAtItsPlace) {
  // pointer is where the bad value is put, place is where the problem must be reported. They
  // differ for the overlap, which is caused by a start but reported on the whole clip.
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* place;
    const char* message;
  };
  const char* clip1 = "/tracks/0/clips/1";
  const Case cases[] = {
      {"/tracks/0/clips/1/kind", "Typewriter", "/intro/tracks/0/clips/1/kind",
       "unknown clip kind \"Typewriter\" (known: NamedAsset)"},
      {"/tracks/0/clips/1/start", -1, "/intro/tracks/0/clips/1/start",
       "must be at least 0 s, found -1"},
      {"/tracks/0/clips/1/duration", 0, "/intro/tracks/0/clips/1/duration",
       "must be more than 0 s, found 0"},
      {"/tracks/0/clips/1/start", 1.5, "/intro/tracks/0/clips/1", "overlaps clip \"hello\""},
      {"/tracks/0/clips/1/fields/speed", 2, "/intro/tracks/0/clips/1/fields/speed",
       "unknown field"},
      {"/tracks/0/clips/1/loop", true, "/intro/tracks/0/clips/1/loop", "unknown field"},
  };
  for (const Case& c : cases) {
    // Parsed afresh for each case, so every document holds exactly one slip.
    auto doc = nlohmann::json::parse(kTimeline);
    // Indexing by JSON pointer creates a missing key, which is how the unknown "speed" and "loop"
    // fields get in.
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    DataProblems problems;
    DataReader reader(doc, "data/ui.json", problems, "/intro");
    TimelineAsset timeline;
    EXPECT_FALSE(ReadTimelineAsset(reader, Kinds(), timeline)) << c.pointer;
    // Exactly one problem: a slip must not set off further reports about the same clip.
    ASSERT_EQ(problems.All().size(), 1u) << c.pointer << ":\n" << problems.ToString();
    EXPECT_EQ(problems.All()[0].file, "data/ui.json");
    EXPECT_EQ(problems.All()[0].place, c.place) << c.pointer;
    EXPECT_NE(problems.All()[0].message.find(c.message), std::string::npos)
        << c.pointer << ": expected \"" << c.message << "\" in \"" << problems.All()[0].message
        << "\"";
  }
  // A clip kind that needs no fields may leave them out.
  auto doc = nlohmann::json::parse(kTimeline);
  // The factory must still run when "fields" is absent, and the missing field is placed under
  // /fields as if the object were there.
  doc["tracks"][0]["clips"][1].erase("fields");
  DataProblems problems;
  DataReader reader(doc, "data/ui.json", problems, "/intro");
  TimelineAsset timeline;
  EXPECT_FALSE(ReadTimelineAsset(reader, Kinds(), timeline));
  EXPECT_NE(problems.ToString().find(std::string("/intro") + clip1 + "/fields/charaObj"),
            std::string::npos)
      << "without fields the factory reports its own missing field:\n"
      << problems.ToString();
}

}  // namespace
}  // namespace quenby::engine
