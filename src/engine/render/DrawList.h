// What a frame draws, in drawing order, in canvas pixels: batches of textured triangles
// (consecutive quads of one texture share one batch, so all bullets of a frame go out in
// one call) and text runs. The engine fills it; a render backend submits it. Cleared and
// filled again every frame, it keeps the memory of its batches and texts, so a frame
// like the one before allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace quenby::engine {

struct DrawVertex {
  Vec2 position;  // canvas pixels, origin top left, y down
  Color color;
  Vec2 uv;  // 0..1 over the texture
};

struct GeometryBatch {
  std::string texture;  // data-relative path; empty draws untextured (solid colour)
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
};

enum class TextAlign { Left, Center, Right };

struct TextRun {
  std::string text;   // UTF-8
  float sizePx = 32;  // font size in canvas pixels
  Vec2 position;      // anchor point in canvas pixels (vertical centre of the line box)
  TextAlign align = TextAlign::Center;
  Color color = Color::White();
  Color outline{0, 0, 0, 0};  // drawn behind when alpha > 0
  float maxWidth = 0;         // wraps at this width when > 0
  // The box the text must stay in, canvas px: a text wider than box.x is drawn at the
  // largest size that fits, never cut. (0, 0) for no box.
  Vec2 box;
};

// The letters of a drawn run: their size in canvas px (outline left out) and the font
// size they were drawn at, below the run's own when it had to shrink to its box.
struct TextExtent {
  Vec2 size;
  float sizePx = 0;
};

class DrawList {
 public:
  struct Command {
    enum class Kind { Geometry, Text } kind;
    size_t index;  // into batches() or texts()
  };

  void Clear();
  // corners: top-left, top-right, bottom-right, bottom-left in canvas px; uv rect in 0..1.
  void AddQuad(const std::string& texture, const std::array<Vec2, 4>& corners, Vec2 uvMin,
               Vec2 uvMax, Color color);
  // Room for `quads` more quads of `texture` in the batch the next AddQuad of it fills, so
  // a batch that grows frame by frame (a crowd of bullets) grows once.
  void ReserveQuads(const std::string& texture, size_t quads);
  // Axis-aligned rectangle, untextured unless a texture is named.
  void AddRect(Vec2 topLeft, Vec2 size, Color color, const std::string& texture = {});
  void AddText(TextRun run);
  // The same with the text given apart (style's own text is ignored), copied into memory
  // kept from earlier frames.
  void AddText(const TextRun& style, std::string_view text);

  const std::vector<Command>& commands() const { return commands_; }
  const std::vector<GeometryBatch>& batches() const { return batches_; }
  const std::vector<TextRun>& texts() const { return texts_; }
  size_t QuadCount() const { return quadCount_; }

 private:
  GeometryBatch& BatchFor(const std::string& texture);
  TextRun& NextText();

  std::vector<Command> commands_;
  std::vector<GeometryBatch> batches_;
  std::vector<TextRun> texts_;
  // Batches and texts of earlier frames, emptied, the next to be reused last.
  std::vector<GeometryBatch> spareBatches_;
  std::vector<TextRun> spareTexts_;
  size_t quadCount_ = 0;
};

}  // namespace quenby::engine
