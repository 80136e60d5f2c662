#include "engine/render/DrawList.h"

namespace quenby::engine {

void DrawList::Clear() {
  commands_.clear();
  batches_.clear();
  texts_.clear();
  quadCount_ = 0;
}

GeometryBatch& DrawList::BatchFor(const std::string& texture) {
  if (!commands_.empty() && commands_.back().kind == Command::Kind::Geometry &&
      batches_[commands_.back().index].texture == texture) {
    return batches_[commands_.back().index];
  }
  batches_.push_back(GeometryBatch{texture, {}, {}});
  commands_.push_back({Command::Kind::Geometry, batches_.size() - 1});
  return batches_.back();
}

void DrawList::AddQuad(const std::string& texture, const std::array<Vec2, 4>& corners, Vec2 uvMin,
                       Vec2 uvMax, Color color) {
  GeometryBatch& batch = BatchFor(texture);
  const int base = static_cast<int>(batch.vertices.size());
  batch.vertices.push_back({corners[0], color, {uvMin.x, uvMin.y}});
  batch.vertices.push_back({corners[1], color, {uvMax.x, uvMin.y}});
  batch.vertices.push_back({corners[2], color, {uvMax.x, uvMax.y}});
  batch.vertices.push_back({corners[3], color, {uvMin.x, uvMax.y}});
  for (int i : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + i);
  ++quadCount_;
}

void DrawList::AddRect(Vec2 topLeft, Vec2 size, Color color, const std::string& texture) {
  AddQuad(texture,
          {topLeft, Vec2{topLeft.x + size.x, topLeft.y}, topLeft + size,
           Vec2{topLeft.x, topLeft.y + size.y}},
          {0, 0}, {1, 1}, color);
}

void DrawList::AddText(TextRun run) {
  texts_.push_back(std::move(run));
  commands_.push_back({Command::Kind::Text, texts_.size() - 1});
}

}  // namespace quenby::engine
