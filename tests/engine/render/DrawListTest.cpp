// The draw list refilled frame after frame: what it holds is exactly what this frame
// added (nothing left over from the frame before), while its memory is kept.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace quenby::engine {
namespace {

// Everything a backend reads, as text, so two lists compare in one assertion.
std::string Describe(const DrawList& list) {
  std::ostringstream out;
  // Commands are walked in drawing order, and each index points into texts or batches depending on
  // kind. The text therefore differs when the order changes, even if both arrays hold the same
  // items.
  for (const DrawList::Command& c : list.commands()) {
    if (c.kind == DrawList::Command::Kind::Text) {
      const TextRun& t = list.texts()[c.index];
      out << "text '" << t.text << "' " << t.sizePx << " at " << t.position.x << "," << t.position.y
          << " align " << static_cast<int>(t.align) << " colour " << t.color.r << " outline "
          << t.outline.a << " wrap " << t.maxWidth << "\n";
      continue;
    }
    const GeometryBatch& b = list.batches()[c.index];
    out << "batch '" << b.texture << "'";
    for (const DrawVertex& v : b.vertices) {
      // Green is the channel written out because Quad derives it from x, so a vertex with a stale
      // colour shows up even where its position is right.
      out << " (" << v.position.x << "," << v.position.y << " " << v.uv.x << "," << v.uv.y << " "
          << v.color.g << ")";
    }
    for (int i : b.indices) out << " " << i;
    out << "\n";
  }
  out << list.QuadCount() << " quads\n";
  return out.str();
}

using Fill = std::function<void(DrawList&)>;

// Adds a unit square whose left edge is at x. Green is x / 10, so squares at different x differ in
// colour as well as in place: x = 3 gives 0.3.
void Quad(DrawList& list, const std::string& texture, float x) {
  list.AddQuad(texture, {Vec2{x, 0}, Vec2{x + 1, 0}, Vec2{x + 1, 1}, Vec2{x, 1}}, {0, 0}, {1, 1},
               Color{1, x / 10, 0, 1});
}

TEST(DrawListTest, ARefilledListHoldsOnlyThisFramesDrawing) {
  TextRun style;
  style.sizePx = 40;
  style.align = TextAlign::Left;
  style.outline = Color{0, 0, 0, 1};
  const std::vector<std::pair<const char*, Fill>> frames = {
      {"world, text, world",
       [&](DrawList& l) {
         Quad(l, "art/a.png", 1);
         Quad(l, "art/a.png", 2);
         Quad(l, "art/pollen_atlas.png", 3);
         l.AddText(style, "A text longer than any short-string buffer holds");
         Quad(l, "", 4);
       }},
      {"text first, fewer batches",
       [&](DrawList& l) {
         // Only text is set, so a slot reused from a styled run must also lose that run's 40 px
         // size, left alignment and outline.
         TextRun run;
         run.text = "moved in";
         l.AddText(run);
         Quad(l, "art/b.png", 5);
       }},
      {"nothing", [](DrawList&) {}},
      {"more batches than ever",
       [&](DrawList& l) {
         // Neighbouring quads alternate between two textures, so no quad can join the batch of the
         // one just before it.
         for (int i = 0; i < 6; ++i) Quad(l, i % 2 == 0 ? "art/a.png" : "art/b.png", 6.0f + i);
         l.AddText(style, "short");
         l.AddRect({1, 2}, {3, 4}, Color::White(), "art/c.png");
       }},
  };
  DrawList reused;
  // Each frame after each other one, so every leftover has a chance to show.
  for (const auto& [previousName, previous] : frames) {
    for (const auto& [name, fill] : frames) {
      // This Clear removes what the previous pair left behind. The one after previous is the one
      // being tested, since it must hide that frame's drawing from fill. Four frames give 16
      // pairs, including each frame after itself.
      reused.Clear();
      previous(reused);
      reused.Clear();
      fill(reused);
      // A list that was never used gives the expected text, so no expected output has to be
      // written by hand.
      DrawList fresh;
      fill(fresh);
      EXPECT_EQ(Describe(reused), Describe(fresh)) << name << " after " << previousName;
    }
  }
}

TEST(DrawListTest, AFrameLikeTheOneBeforeReusesItsMemory) {
  DrawList list;
  auto fill = [](DrawList& l) {
    for (int i = 0; i < 300; ++i) Quad(l, "art/pollen_atlas.png", static_cast<float>(i));
    TextRun style;
    // The text must be long: a short string usually lives inside the string object, and its
    // address would then say nothing about kept heap memory.
    l.AddText(style, "A text longer than any short-string buffer holds");
    Quad(l, "art/a.png", 1);
  };
  fill(list);
  // These addresses are only compared after the refill and are not read through, so they would do
  // no harm if the memory had moved.
  const DrawVertex* vertices = list.batches()[0].vertices.data();
  const int* indices = list.batches()[0].indices.data();
  const char* text = list.texts()[0].text.data();
  list.Clear();
  fill(list);
  EXPECT_EQ(list.batches()[0].vertices.data(), vertices);
  EXPECT_EQ(list.batches()[0].indices.data(), indices);
  EXPECT_EQ(list.texts()[0].text.data(), text);
}

}  // namespace
}  // namespace quenby::engine
