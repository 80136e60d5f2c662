#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>

namespace quenby::engine {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& dataDir, Log& log)
    : renderer_(renderer),
      textures_(renderer, dataDir, log),
      texts_(renderer, dataDir + "/fonts/game.ttf", log) {}

void SdlRenderer::Draw(const DrawList& list) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  const float pixelScale = std::max(0.25f, std::min(scaleX, scaleY));

  for (const DrawList::Command& command : list.commands()) {
    if (command.kind == DrawList::Command::Kind::Text) {
      texts_.Draw(list.texts()[command.index], pixelScale);
      continue;
    }
    const GeometryBatch& batch = list.batches()[command.index];
    if (batch.vertices.empty() || batch.indices.empty()) continue;
    SDL_Texture* texture = nullptr;
    if (!batch.texture.empty()) {
      texture = textures_.Get(batch.texture);
      // Reported once by the cache; a missing picture is left out rather than drawn as
      // a solid block over the scene.
      if (texture == nullptr) continue;
    }
    // Grown by doubling, not to the exact size: a crowd that grows by a few bullets a
    // frame would otherwise cost an allocation a frame.
    if (vertices_.capacity() < batch.vertices.size()) {
      vertices_.reserve(std::max(batch.vertices.size(), 2 * vertices_.capacity()));
    }
    vertices_.resize(batch.vertices.size());
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
      const DrawVertex& v = batch.vertices[i];
      vertices_[i].position = {v.position.x, v.position.y};
      vertices_[i].color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b),
                            Channel(v.color.a)};
      vertices_[i].tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       batch.indices.data(), static_cast<int>(batch.indices.size()));
  }
  texts_.EndFrame();
}

}  // namespace quenby::engine
