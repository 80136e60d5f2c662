/*
 * Records a frame's quads and text runs as commands in drawing order, each holding the index of
 * its batch or run. Quads join the last batch while the texture stays the same and no text comes
 * between. Clear moves used batches and runs to spare lists, from which BatchFor and NextText take
 * them again, so their memory serves the next frame.
 */
#include "engine/render/DrawList.h"

namespace quenby::engine {

void DrawList::Clear() {
  commands_.clear();
  // Backwards, so that the next frame's first batch reuses this frame's first, which is
  // already as large as that one tends to be.
  for (auto it = batches_.rbegin(); it != batches_.rend(); ++it) {
    it->vertices.clear();
    it->indices.clear();
    spareBatches_.push_back(std::move(*it));
  }
  batches_.clear();
  for (auto it = texts_.rbegin(); it != texts_.rend(); ++it) spareTexts_.push_back(std::move(*it));
  texts_.clear();
  quadCount_ = 0;
}

// Only the last command is a candidate: textures A, B, A make three batches, since joining the
// second A to the first would draw it under B.
GeometryBatch& DrawList::BatchFor(const std::string& texture) {
  if (!commands_.empty() && commands_.back().kind == Command::Kind::Geometry &&
      batches_[commands_.back().index].texture == texture) {
    return batches_[commands_.back().index];
  }
  if (spareBatches_.empty()) {
    batches_.emplace_back();
  } else {
    batches_.push_back(std::move(spareBatches_.back()));
    spareBatches_.pop_back();
  }
  batches_.back().texture = texture;
  commands_.push_back({Command::Kind::Geometry, batches_.size() - 1});
  return batches_.back();
}

// A reused run still holds its old fields, so the caller must set all of them.
TextRun& DrawList::NextText() {
  if (spareTexts_.empty()) {
    texts_.emplace_back();
  } else {
    texts_.push_back(std::move(spareTexts_.back()));
    spareTexts_.pop_back();
  }
  commands_.push_back({Command::Kind::Text, texts_.size() - 1});
  return texts_.back();
}

void DrawList::AddQuad(const std::string& texture, const std::array<Vec2, 4>& corners, Vec2 uvMin,
                       Vec2 uvMax, Color color) {
  GeometryBatch& batch = BatchFor(texture);
  // Indices count from the batch's start: the second quad has base 4 and adds 4, 5, 6, 4, 6, 7.
  const int base = static_cast<int>(batch.vertices.size());
  batch.vertices.push_back({corners[0], color, {uvMin.x, uvMin.y}});
  batch.vertices.push_back({corners[1], color, {uvMax.x, uvMin.y}});
  batch.vertices.push_back({corners[2], color, {uvMax.x, uvMax.y}});
  batch.vertices.push_back({corners[3], color, {uvMin.x, uvMax.y}});
  for (int i : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + i);
  ++quadCount_;
}

// Helps only quads added next with the same texture; a text in between starts a new batch.
void DrawList::ReserveQuads(const std::string& texture, size_t quads) {
  GeometryBatch& batch = BatchFor(texture);
  batch.vertices.reserve(batch.vertices.size() + 4 * quads);
  batch.indices.reserve(batch.indices.size() + 6 * quads);
}

void DrawList::AddRect(Vec2 topLeft, Vec2 size, Color color, const std::string& texture) {
  AddQuad(texture,
          {topLeft, Vec2{topLeft.x + size.x, topLeft.y}, topLeft + size,
           Vec2{topLeft.x, topLeft.y + size.y}},
          {0, 0}, {1, 1}, color);
}

void DrawList::AddText(TextRun run) { NextText() = std::move(run); }

void DrawList::AddText(const TextRun& style, std::string_view text) {
  TextRun& run = NextText();
  // The text first, into the memory the slot already has; then every other field.
  std::string kept = std::move(run.text);
  kept.assign(text.data(), text.size());
  // This also copies the style's own text, which the next line replaces.
  run = style;
  run.text = std::move(kept);
}

}  // namespace quenby::engine
