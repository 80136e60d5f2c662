#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace quenby::engine {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool Whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

}  // namespace

// A lone quad that shows its picture pixel for pixel, upright and untinted, at a whole
// pixel position (the backdrop, drawn at the size it was rasterised for): copied as a
// rectangle. The software renderer gives the same pixels either way, but takes its
// general triangle path for such a quad once it reaches past the canvas, at some thirty
// times the cost.
bool SdlRenderer::CopyIfUnscaled(const GeometryBatch& batch, SDL_Texture* texture,
                                 Vec2 textureSize) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (batch.vertices.size() != 4 || batch.indices.size() != 6 ||
      !std::equal(batch.indices.begin(), batch.indices.end(), kQuad)) {
    return false;
  }
  const DrawVertex* v = batch.vertices.data();
  for (int i = 0; i < 4; ++i) {
    const Color& c = v[i].color;
    if (c.r < 1.0f || c.g < 1.0f || c.b < 1.0f || c.a < 1.0f) return false;
  }
  // Corners top-left, top-right, bottom-right, bottom-left, and the picture the same way.
  const Vec2 a = v[0].position, c = v[2].position;
  if (v[1].position.x != c.x || v[1].position.y != a.y || v[3].position.x != a.x ||
      v[3].position.y != c.y) {
    return false;
  }
  const Vec2 uvA = v[0].uv, uvC = v[2].uv;
  if (v[1].uv.x != uvC.x || v[1].uv.y != uvA.y || v[3].uv.x != uvA.x || v[3].uv.y != uvC.y) {
    return false;
  }
  const float srcX = uvA.x * textureSize.x, srcY = uvA.y * textureSize.y;
  const float srcW = (uvC.x - uvA.x) * textureSize.x, srcH = (uvC.y - uvA.y) * textureSize.y;
  const float w = c.x - a.x, h = c.y - a.y;
  if (w <= 0.0f || h <= 0.0f || std::fabs(w - srcW) > 1e-3f || std::fabs(h - srcH) > 1e-3f ||
      !Whole(a.x) || !Whole(a.y) || !Whole(srcX) || !Whole(srcY) || !Whole(srcW) || !Whole(srcH)) {
    return false;
  }
  const SDL_Rect src{static_cast<int>(std::round(srcX)), static_cast<int>(std::round(srcY)),
                     static_cast<int>(std::round(srcW)), static_cast<int>(std::round(srcH))};
  const SDL_FRect dst{std::round(a.x), std::round(a.y), std::round(w), std::round(h)};
  return SDL_RenderCopyF(renderer_, texture, &src, &dst) == 0;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& dataDir, Log& log)
    : renderer_(renderer), textures_(renderer, dataDir, log), texts_(renderer, dataDir, log) {}

TextExtent SdlRenderer::MeasureRun(const TextRun& run) {
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  return texts_.Extent(run, std::max(0.25f, std::min(scaleX, scaleY)));
}

int SdlRenderer::LoadAllPictures() { return textures_.Preload("art"); }

void SdlRenderer::Draw(const DrawList& list) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  const float pixelScale = std::max(0.25f, std::min(scaleX, scaleY));
  const bool unscaled = scaleX == 1.0f && scaleY == 1.0f;

  for (const DrawList::Command& command : list.commands()) {
    if (command.kind == DrawList::Command::Kind::Text) {
      texts_.Draw(list.texts()[command.index], pixelScale);
      continue;
    }
    const GeometryBatch& batch = list.batches()[command.index];
    if (batch.vertices.empty() || batch.indices.empty()) continue;
    SDL_Texture* texture = nullptr;
    Vec2 textureSize;
    bool opaque = true;  // an untextured batch covers as its colours say
    if (!batch.texture.empty()) {
      const SdlTextureCache::Texture& t = textures_.Get(batch.texture);
      // Reported once by the cache; a missing picture is left out rather than drawn as
      // a solid block over the scene.
      if (t.texture == nullptr) continue;
      texture = t.texture;
      textureSize = t.size;
      opaque = t.opaque;
    }
    // Grown to the room the list keeps for the batch (a pool's worth of bullets), and by
    // doubling past it: a crowd that grows by a few bullets a frame would otherwise cost
    // an allocation a frame.
    if (vertices_.capacity() < batch.vertices.size()) {
      vertices_.reserve(std::max(batch.vertices.capacity(), 2 * vertices_.capacity()));
    }
    vertices_.resize(batch.vertices.size());
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
      const DrawVertex& v = batch.vertices[i];
      vertices_[i].position = {v.position.x, v.position.y};
      vertices_[i].color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b),
                            Channel(v.color.a)};
      vertices_[i].tex_coord = {v.uv.x, v.uv.y};
      opaque = opaque && vertices_[i].color.a == 255;
    }
    // What covers fully (an opaque picture, not faded) is copied: blending it would give
    // the same pixels at many times the cost.
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    if (texture != nullptr && unscaled && CopyIfUnscaled(batch, texture, textureSize)) continue;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       batch.indices.data(), static_cast<int>(batch.indices.size()));
  }
  texts_.EndFrame();
}

}  // namespace quenby::engine
