#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Label.h"
#include "ui/TextPlayableAsset.h"
#include "ui/TextPlayableBehaviour.h"

namespace quenby {
namespace {

struct TextClip : ::testing::Test {
  engine::Engine engine{engine::Platform{}};
  engine::Node& chara = engine.scene.CreateNode("Chara");
  engine::Label& label = chara.AddComponent<engine::Label>("0123456789");
  // The graph resolves an exposed name by looking for a node of that name in the scene, so "Chara"
  // finds the node above.
  engine::PlayableGraph graph{engine.scene,
                              [this](const std::string& name) { return engine.scene.Find(name); }};

  std::unique_ptr<engine::PlayableBehaviour> Build(const std::string& reference,
                                                   const engine::UiSystem* ui = nullptr) {
    TextPlayableAsset asset;
    asset.charaObj.exposedName = reference;
    asset.ui = ui;
    return asset.CreatePlayable(graph, chara);
  }
  static engine::FrameInfo At(double t, double d = 1.0) { return {t, d, 0.0}; }
};

TEST_F(TextClip, TypesInProportionToTheClipsTime) {
  auto clip = Build("Chara");
  clip->OnGraphStart();
  EXPECT_EQ(label.text, "") << "graph start empties the label";
  const struct {
    double t;
    // Halves round to the even number: 0.25 * 10 = 2.5 shows 2 characters, while 0.75 * 10 = 7.5
    // shows 8.
    const char* shown;
  } cases[] = {{0.0, ""}, {0.25, "01"}, {0.5, "01234"}, {0.75, "01234567"}, {1.0, "0123456789"}};
  for (const auto& tc : cases) {
    clip->ProcessFrame(At(tc.t));
    EXPECT_EQ(label.text, tc.shown) << "at " << tc.t << " s of 1 s (2.5 -> 2, 7.5 -> 8)";
  }
}

TEST_F(TextClip, StopPutsTheWholeTextBack) {
  auto clip = Build("Chara");
  clip->OnGraphStart();
  clip->ProcessFrame(At(0.5));
  // The edit has to lose: at 0.6 the clip shows 6 characters of the text it took at graph start,
  // and the stop restores that text, not the edit.
  label.text = "edited while playing";
  clip->ProcessFrame(At(0.6));
  EXPECT_EQ(label.text, "012345") << "the clip's text wins over edits";
  clip->OnGraphStop();
  EXPECT_EQ(label.text, "0123456789");
}

TEST_F(TextClip, WithoutACharacterObjectNothingChanges) {
  for (const char* reference : {"", "NoSuchObject"}) {
    auto clip = Build(reference);
    clip->OnGraphStart();
    clip->ProcessFrame(At(0.5));
    clip->OnGraphStop();
    EXPECT_EQ(label.text, "0123456789") << "reference \"" << reference << "\"";
  }
  auto clip = Build("Chara");
  // The object exists when the clip is built and is destroyed before the graph starts. The label
  // went with its node, so the check below reads the behaviour's own text instead.
  engine.scene.Destroy(chara.Handle());
  clip->OnGraphStart();
  clip->ProcessFrame(At(0.5));
  clip->OnGraphStop();
  EXPECT_EQ(static_cast<TextPlayableBehaviour&>(*clip).text, "")
      << "a destroyed object: nothing captured, nothing written";
}

TEST_F(TextClip, ObjectWithoutALabelIsLeftAlone) {
  engine::Node& plain = engine.scene.CreateNode("Plain");
  auto clip = Build("Plain");
  clip->OnGraphStart();
  clip->ProcessFrame(At(0.5));
  clip->OnGraphStop();
  // The clip must not add a label of its own to a node that has none.
  EXPECT_EQ(plain.Components().size(), 0u);
  EXPECT_EQ(label.text, "0123456789");
}

// Lengths count UTF-16 units: a flower outside the basic plane is two of them, and a cut
// through it shows nothing of it rather than half a character.
TEST_F(TextClip, CountsUtf16Units) {
  label.text = "\xE8\x8A\xB1\xF0\x9F\x8C\xB8!";  // 花🌸! = 1 + 2 + 1 units
  auto clip = Build("Chara");
  clip->OnGraphStart();
  // The text is 4 units long. At 0.5 two units are due, but the second is only half of the flower,
  // so just the first character shows; at 0.75 three are due and the flower appears whole.
  const struct {
    double t;
    const char* shown;
  } cases[] = {{0.25, "\xE8\x8A\xB1"},
               {0.5, "\xE8\x8A\xB1"},
               {0.75, "\xE8\x8A\xB1\xF0\x9F\x8C\xB8"},
               {1.0, "\xE8\x8A\xB1\xF0\x9F\x8C\xB8!"}};
  for (const auto& tc : cases) {
    clip->ProcessFrame(At(tc.t));
    EXPECT_EQ(label.text, tc.shown) << "at " << tc.t;
  }
}

// The shipped scripts take one unit a character: two or three bytes of UTF-8 each, never
// counted as bytes, so halfway through shows half of the characters, whole.
TEST_F(TextClip, CountsCharactersNotBytesInEveryShippedScript) {
  const struct {
    const char* script;
    const char* text;  // 8 characters
    const char* half;
  } cases[] = {
      {"Latin with accents", "éàçñüõœß", "éàçñ"}, {"Cyrillic", "УРОВЕНЬ!", "УРОВ"},
      {"kana", "ゲームオーバー!", "ゲームオ"},    {"Hangul", "꽃가루를피해코를", "꽃가루를"},
      {"Han", "躲开花粉保护鼻子", "躲开花粉"},
  };
  for (const auto& c : cases) {
    label.text = c.text;
    auto clip = Build("Chara");
    clip->OnGraphStart();
    clip->ProcessFrame(At(0.5));
    EXPECT_EQ(label.text, c.half) << c.script;
    clip->ProcessFrame(At(1.0));
    EXPECT_EQ(label.text, c.text) << c.script;
    clip->OnGraphStop();
  }
}

// What is typed is the label's text as the player reads it: a language chosen while the
// clip types goes on in the new words, and the stop puts the authored text back (which
// the UI draws in the language of the moment).
TEST_F(TextClip, TypesTheTextInThePlayersLanguage) {
  std::string_view shown = "ABCDEFGHIJ";
  engine.ui.translate = [&shown](std::string_view source) {
    return source == "0123456789" ? shown : source;
  };
  auto clip = Build("Chara", &engine.ui);
  clip->OnGraphStart();
  clip->ProcessFrame(At(0.5));
  EXPECT_EQ(label.text, "ABCDE");
  shown = "零一二三四五六七八九";
  clip->ProcessFrame(At(0.6));
  EXPECT_EQ(label.text, "零一二三四五") << "the new language's words from the next frame";
  clip->OnGraphStop();
  EXPECT_EQ(label.text, "0123456789");
  EXPECT_EQ(engine.ui.Translate(label.text), "零一二三四五六七八九");
}

TEST(TextPlayableBehaviour, VisibleUnitsStayWithinTheText) {
  // In floating point 0.5 / 0 is infinity and 0 / 0 is not a number, so the two zero-duration
  // cases need different answers: the whole text, and none of it. An ordinary comparison with NaN
  // is false, so clamping alone may not catch the second.
  EXPECT_EQ(TextPlayableBehaviour::VisibleUnits(0.5, 0.0, 10), 10u) << "zero duration";
  EXPECT_EQ(TextPlayableBehaviour::VisibleUnits(0.0, 0.0, 10), 0u) << "0 / 0";
  EXPECT_EQ(TextPlayableBehaviour::VisibleUnits(-1.0, 1.0, 10), 0u) << "before the clip";
  EXPECT_EQ(TextPlayableBehaviour::VisibleUnits(2.0, 1.0, 10), 10u) << "after the clip";
  EXPECT_EQ(TextPlayableBehaviour::VisibleUnits(0.5, 1.0, 0), 0u) << "empty text";
}

// The clip on the engine's timeline, played by a director over game frames.
TEST_F(TextClip, DirectorTypesTheLabelOverItsClip) {
  auto asset = std::make_shared<TextPlayableAsset>();
  asset->charaObj.exposedName = "Chara";
  auto timeline = std::make_shared<engine::TimelineAsset>();
  // One track with one clip that starts at 0 and lasts 1 s.
  timeline->tracks.push_back({"Text", {{"Type", 0.0, 1.0, asset}}});
  engine::Node& node = engine.scene.CreateNode("Director");
  auto& director = node.AddComponent<engine::PlayableDirector>(timeline);
  // Set before the first frame, so that the director starts without a Play call.
  director.playOnAwake = true;
  engine.RunFrame({});
  EXPECT_LE(label.text.size(), 1u) << label.text;
  // Thirty frames in all, about half the clip. The exact count depends on when the first frame's
  // time begins to count, hence the range of 4 to 6, while the text must still be a true prefix.
  for (int i = 0; i < 29; ++i) engine.RunFrame({});
  EXPECT_GE(label.text.size(), 4u) << "about halfway: " << label.text;
  EXPECT_LE(label.text.size(), 6u) << "about halfway: " << label.text;
  EXPECT_EQ(label.text, std::string("0123456789").substr(0, label.text.size()));
  // Seventy frames in all, well past the clip's end, so the director must have stopped by itself
  // and the full text be back.
  for (int i = 0; i < 40; ++i) engine.RunFrame({});
  EXPECT_EQ(label.text, "0123456789");
  EXPECT_EQ(director.State(), engine::PlayState::Stopped);
}

}  // namespace
}  // namespace quenby
