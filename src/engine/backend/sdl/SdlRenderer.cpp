#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/sdl/SoftwareBlend.h"

namespace quenby::engine {

namespace {

constexpr float kTwoPi = 6.2831853071795864f;
// A turned picture is kept for whole steps of angle, each moving its far corners by no
// more than this many output pixels: the sway of a plant looks smooth, and each plant
// needs a few dozen pictures for it.
constexpr float kAngleStepPixels = 0.75f;
// Shapes beyond this many pixels a side are left to the triangles.
constexpr float kLargestPicture = 4096.0f;

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool Whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

bool SameColor(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameVec(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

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
    : renderer_(renderer),
      textures_(renderer, dataDir, log),
      texts_(renderer, dataDir, log),
      pictures_(renderer, log) {
  SDL_RendererInfo info;
  software_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextExtent SdlRenderer::MeasureRun(const TextRun& run) {
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  return texts_.Extent(run, std::max(0.25f, std::min(scaleX, scaleY)));
}

int SdlRenderer::LoadAllPictures() { return textures_.Preload("art"); }

void SdlRenderer::Draw(const DrawList& list) {
  if (software_) {
    DrawSoftware(list);
  } else {
    DrawAccelerated(list);
  }
  texts_.EndFrame();
  textures_.EndFrame();
}

SdlRenderer::Plan SdlRenderer::PlanQuad(const GeometryBatch& batch, size_t q,
                                        const SdlTextureCache::Texture& texture,
                                        const SdlPixelGrid& grid, Copy& out) {
  const DrawVertex* v = batch.vertices.data() + 4 * q;
  const Color& color = v[0].color;
  if (!SameColor(color, v[1].color) || !SameColor(color, v[2].color) ||
      !SameColor(color, v[3].color)) {
    return Plan::Triangles;
  }
  const Color shown{Channel(color.r) / 255.0f, Channel(color.g) / 255.0f, Channel(color.b) / 255.0f,
                    Channel(color.a) / 255.0f};
  if (shown.a <= 0.0f) return Plan::Invisible;
  // The picture's region upright, as the quad's corners go: top-left, top-right,
  // bottom-right, bottom-left (left and right swapped when mirrored).
  const Vec2 uvA = v[0].uv, uvC = v[2].uv;
  if (v[1].uv.x != uvC.x || v[1].uv.y != uvA.y || v[3].uv.x != uvA.x || v[3].uv.y != uvC.y ||
      uvC.y <= uvA.y || uvA.x == uvC.x) {
    return Plan::Triangles;
  }
  const Vec2 p0{v[0].position.x * grid.scaleX, v[0].position.y * grid.scaleY};
  const Vec2 e1{v[1].position.x * grid.scaleX - p0.x, v[1].position.y * grid.scaleY - p0.y};
  const Vec2 e2{v[3].position.x * grid.scaleX - p0.x, v[3].position.y * grid.scaleY - p0.y};
  const Vec2 p2{v[2].position.x * grid.scaleX, v[2].position.y * grid.scaleY};
  if (std::fabs(p0.x + e1.x + e2.x - p2.x) > 0.01f ||
      std::fabs(p0.y + e1.y + e2.y - p2.y) > 0.01f) {
    return Plan::Triangles;
  }
  const float w = std::hypot(e1.x, e1.y), h = std::hypot(e2.x, e2.y);
  int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
  if (iw <= 0 || ih <= 0) return Plan::Invisible;
  // A rectangle, turned but not mirrored on screen (y grows downward).
  if (std::fabs(e1.x * e2.x + e1.y * e2.y) > 1e-3f * w * h || e1.x * e2.y - e1.y * e2.x <= 0.0f ||
      w > kLargestPicture || h > kLargestPicture) {
    return Plan::Triangles;
  }
  const float srcLeft = std::min(uvA.x, uvC.x) * texture.size.x;
  const float srcRight = std::max(uvA.x, uvC.x) * texture.size.x;
  const float srcTop = uvA.y * texture.size.y, srcBottom = uvC.y * texture.size.y;
  if (!Whole(srcLeft) || !Whole(srcRight) || !Whole(srcTop) || !Whole(srcBottom)) {
    return Plan::Triangles;
  }
  const int srcX = static_cast<int>(std::lround(srcLeft));
  const int srcY = static_cast<int>(std::lround(srcTop));
  const int srcW = static_cast<int>(std::lround(srcRight)) - srcX;
  const int srcH = static_cast<int>(std::lround(srcBottom)) - srcY;
  const bool flipX = uvA.x > uvC.x;
  const float halfDiagonal = 0.5f * std::hypot(static_cast<float>(iw), static_cast<float>(ih));
  const int steps = std::max(
      16, 4 * static_cast<int>(std::ceil(kTwoPi * halfDiagonal / (4.0f * kAngleStepPixels))));
  int step =
      static_cast<int>(std::lround(std::atan2(e1.y, e1.x) / kTwoPi * static_cast<float>(steps)));
  step = ((step % steps) + steps) % steps;

  out.tinted = shown.r < 1.0f || shown.g < 1.0f || shown.b < 1.0f || shown.a < 1.0f;
  if (out.tinted) {
    // A tinted page keeps its modulation on: full channels as 254.
    out.color = {std::min<Uint8>(254, Channel(shown.r)), std::min<Uint8>(254, Channel(shown.g)),
                 std::min<Uint8>(254, Channel(shown.b)), std::min<Uint8>(254, Channel(shown.a))};
  }
  const Vec2 centre{p0.x + 0.5f * (e1.x + e2.x), p0.y + 0.5f * (e1.y + e2.y)};
  if (step == 0 && iw == srcW && ih == srcH && !flipX && !out.tinted) {
    // Shown as it is: the picture's own texture, copied.
    SDL_Texture* own =
        texture.texture != nullptr ? texture.texture : textures_.Shown(batch.texture);
    if (own == nullptr) return Plan::Invisible;
    out.picture = {own, {srcX, srcY, srcW, srcH}, texture.opaque};
    if (texture.pixels != nullptr) {
      out.picture.pitch = static_cast<int>(texture.size.x);
      out.picture.pixels = texture.pixels +
                           static_cast<size_t>(srcY) * static_cast<size_t>(out.picture.pitch) +
                           static_cast<size_t>(srcX);
      // A row's spans are the whole row's.
      if (texture.spans != nullptr && srcX == 0 && srcW == out.picture.pitch) {
        out.picture.spans = texture.spans + srcY;
      }
    }
  } else {
    SdlPictureCache::Key key;
    key.source = texture.id;
    key.srcX = static_cast<int16_t>(srcX);
    key.srcY = static_cast<int16_t>(srcY);
    key.srcW = static_cast<int16_t>(srcW);
    key.srcH = static_cast<int16_t>(srcH);
    key.width = static_cast<int16_t>(iw);
    key.height = static_cast<int16_t>(ih);
    key.angleStep = step;
    key.angleSteps = step == 0 ? 1 : steps;
    key.flipX = flipX;
    key.tinted = out.tinted;
    const SdlPictureCache::Picture* picture = pictures_.Find(key);
    if (picture == nullptr) {
      // Pixels only for a picture still to make: a large one's are not kept.
      const ArgbPixels& pixels = textures_.Pixels(batch.texture);
      if (pixels.pixels.empty()) return Plan::Triangles;
      picture = pictures_.Make(key, pixels);
      if (picture == nullptr) return Plan::Triangles;
    }
    out.picture = *picture;
  }
  out.x = static_cast<int>(std::lround(centre.x - 0.5f * static_cast<float>(out.picture.src.w)));
  out.y = static_cast<int>(std::lround(centre.y - 0.5f * static_cast<float>(out.picture.src.h)));
  return Plan::Copy;
}

SdlRenderer::OutputRows SdlRenderer::FindOutputRows() {
  OutputRows rows;
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (window == nullptr || SDL_GetRenderTarget(renderer_) != nullptr ||
      SDL_RenderIsClipEnabled(renderer_) || viewport.x != 0 || viewport.y != 0) {
    return rows;
  }
  // The software renderer of a window draws into the window's surface.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  int outW = 0, outH = 0;
  if (surface == nullptr || SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 ||
      surface->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(surface) ||
      surface->w != outW || surface->h != outH || surface->pitch % 4 != 0) {
    return rows;
  }
  rows.pixels = static_cast<uint32_t*>(surface->pixels);
  rows.pitch = surface->pitch / 4;
  rows.width = outW;
  rows.height = outH;
  return rows;
}

void SdlRenderer::DrawCopy(const Copy& copy, const SdlPixelGrid& grid) {
  const SdlPictureCache::Picture& picture = copy.picture;
  // A tinted opaque picture may be one SDL copies unblended: left to SDL.
  if (output_.pixels != nullptr && picture.pixels != nullptr && !(copy.tinted && picture.opaque)) {
    const int x0 = std::max(0, copy.x), y0 = std::max(0, copy.y);
    const int x1 = std::min(output_.width, copy.x + picture.src.w);
    const int y1 = std::min(output_.height, copy.y + picture.src.h);
    if (x0 >= x1 || y0 >= y1) return;
    if (sdlDrew_) {
      SDL_RenderFlush(renderer_);
      sdlDrew_ = false;
    }
    const size_t srcPitch = static_cast<size_t>(picture.pitch);
    const size_t dstPitch = static_cast<size_t>(output_.pitch);
    const uint32_t* src = picture.pixels + static_cast<size_t>(y0 - copy.y) * srcPitch +
                          static_cast<size_t>(x0 - copy.x);
    uint32_t* dst = output_.pixels + static_cast<size_t>(y0) * dstPitch + static_cast<size_t>(x0);
    const int w = x1 - x0, h = y1 - y0;
    if (copy.tinted) {
      BlendOverTinted(src, srcPitch, dst, dstPitch, w, h, copy.color.r, copy.color.g, copy.color.b,
                      copy.color.a);
    } else if (picture.opaque) {
      for (int y = 0; y < h; ++y, src += srcPitch, dst += dstPitch) {
        std::memcpy(dst, src, static_cast<size_t>(w) * sizeof(uint32_t));
      }
    } else if (picture.spans != nullptr) {
      BlendOverSpans(src, srcPitch, dst, dstPitch, x0 - copy.x, x1 - copy.x, h,
                     picture.spans + (y0 - copy.y));
    } else {
      BlendOver(src, srcPitch, dst, dstPitch, w, h);
    }
    return;
  }
  sdlDrew_ = true;
  SDL_Texture* texture = picture.texture;
  if (copy.tinted) {
    SDL_SetTextureColorMod(texture, copy.color.r, copy.color.g, copy.color.b);
    SDL_SetTextureAlphaMod(texture, copy.color.a);
  }
  const SDL_FRect dst = grid.Canvas(copy.x, copy.y, copy.picture.src.w, copy.picture.src.h);
  SDL_RenderCopyF(renderer_, texture, &copy.picture.src, &dst);
}

void SdlRenderer::DrawTriangles(const GeometryBatch& batch, const SdlTextureCache::Texture& texture,
                                size_t first, size_t count) {
  SDL_Texture* shown =
      texture.texture != nullptr ? texture.texture : textures_.Shown(batch.texture);
  // Never a solid block where the picture cannot be had.
  if (shown != nullptr) DrawTriangles(batch, shown, texture.opaque, first, count);
}

void SdlRenderer::DrawTriangles(const GeometryBatch& batch, SDL_Texture* texture, bool opaque,
                                size_t first, size_t count) {
  const size_t begin = 4 * first, end = std::min(batch.vertices.size(), 4 * (first + count));
  if (begin >= end) return;
  sdlDrew_ = true;
  // Grown to the room the list keeps for the batch (a pool's worth of bullets), and by
  // doubling past it: a crowd that grows by a few bullets a frame would otherwise cost
  // an allocation a frame.
  const size_t n = end - begin;
  if (vertices_.capacity() < n)
    vertices_.reserve(std::max(batch.vertices.capacity(), 2 * vertices_.capacity()));
  vertices_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const DrawVertex& v = batch.vertices[begin + i];
    vertices_[i].position = {v.position.x, v.position.y};
    vertices_[i].color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b),
                          Channel(v.color.a)};
    vertices_[i].tex_coord = {v.uv.x, v.uv.y};
    opaque = opaque && vertices_[i].color.a == 255;
  }
  const size_t firstIndex = 6 * first,
               lastIndex = std::min(batch.indices.size(), 6 * (first + count));
  if (indices_.capacity() < lastIndex - firstIndex) {
    indices_.reserve(std::max(batch.indices.capacity(), 2 * indices_.capacity()));
  }
  indices_.clear();
  for (size_t i = firstIndex; i < lastIndex; ++i) {
    indices_.push_back(batch.indices[i] - static_cast<int>(begin));
  }
  // What covers fully (an opaque picture, not faded) is copied: blending it would give
  // the same pixels at many times the cost.
  const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, blend);
  SDL_SetRenderDrawBlendMode(renderer_, blend);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

bool SdlRenderer::FirstCopyCoversAll(const DrawList& list, const SdlPixelGrid& grid) {
  if (list.commands().empty() ||
      list.commands().front().kind != DrawList::Command::Kind::Geometry) {
    return false;
  }
  const GeometryBatch& batch = list.batches()[list.commands().front().index];
  if (batch.texture.empty() || batch.vertices.size() != 4) return false;
  const SdlTextureCache::Texture& texture = textures_.Get(batch.texture);
  Copy copy;
  if (!texture.Loaded() || PlanQuad(batch, 0, texture, grid, copy) != Plan::Copy ||
      !copy.picture.opaque || copy.tinted) {
    return false;
  }
  int logicalW = 0, logicalH = 0, outW = 0, outH = 0;
  SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return false;
  // With bars beside or above the canvas, they need the clear.
  if (logicalW > 0 && (std::lround(static_cast<float>(logicalW) * grid.scaleX) != outW ||
                       std::lround(static_cast<float>(logicalH) * grid.scaleY) != outH)) {
    return false;
  }
  return copy.x <= 0 && copy.y <= 0 && copy.x + copy.picture.src.w >= outW &&
         copy.y + copy.picture.src.h >= outH;
}

void SdlRenderer::DrawSoftware(const DrawList& list) {
  const SdlPixelGrid grid = SdlPixelGrid::Of(renderer_);
  if (grid.scaleX != cachedScaleX_ || grid.scaleY != cachedScaleY_) {
    // Every picture was made for the old output pixels.
    pictures_.Clear();
    cachedScaleX_ = grid.scaleX;
    cachedScaleY_ = grid.scaleY;
  }
  output_ = FindOutputRows();
  sdlDrew_ = true;
  if (!FirstCopyCoversAll(list, grid)) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  const float pixelScale = std::max(0.25f, std::min(grid.scaleX, grid.scaleY));
  for (const DrawList::Command& command : list.commands()) {
    if (command.kind == DrawList::Command::Kind::Text) {
      sdlDrew_ = true;
      texts_.Draw(list.texts()[command.index], pixelScale);
      continue;
    }
    const GeometryBatch& batch = list.batches()[command.index];
    const size_t quads = batch.vertices.size() / 4;
    if (quads == 0 || batch.indices.empty()) continue;
    if (batch.texture.empty()) {
      DrawTriangles(batch, nullptr, true, 0, quads);
      continue;
    }
    const SdlTextureCache::Texture& texture = textures_.Get(batch.texture);
    // Reported once by the cache; a missing picture is left out rather than drawn as
    // a solid block over the scene.
    if (!texture.Loaded()) continue;
    bool quadsOnly = batch.indices.size() == 6 * quads && batch.vertices.size() == 4 * quads;
    for (size_t q = 0; quadsOnly && q < quads; ++q) {
      const int base = static_cast<int>(4 * q);
      const int* i = batch.indices.data() + 6 * q;
      quadsOnly = i[0] == base && i[1] == base + 1 && i[2] == base + 2 && i[3] == base &&
                  i[4] == base + 2 && i[5] == base + 3;
    }
    if (!quadsOnly) {
      DrawTriangles(batch, texture, 0, quads);
      continue;
    }
    // Consecutive quads of one shape and colour (a crowd of bullets) share one plan;
    // only where each goes is worked out again.
    Copy last;
    Vec2 lastE1, lastE2;
    const DrawVertex* lastV = nullptr;
    size_t trianglesFrom = quads;  // first of a run of quads still to go as triangles
    for (size_t q = 0; q < quads; ++q) {
      const DrawVertex* v = batch.vertices.data() + 4 * q;
      const Vec2 e1{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y};
      const Vec2 e2{v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y};
      Copy copy;
      Plan plan;
      if (lastV != nullptr && SameVec(e1, lastE1) && SameVec(e2, lastE2) &&
          v[2].position.x == v[0].position.x + e1.x + e2.x &&
          v[2].position.y == v[0].position.y + e1.y + e2.y &&
          SameColor(v[0].color, lastV[0].color) && SameColor(v[0].color, v[1].color) &&
          SameColor(v[0].color, v[2].color) && SameColor(v[0].color, v[3].color) &&
          SameVec(v[0].uv, lastV[0].uv) && SameVec(v[1].uv, lastV[1].uv) &&
          SameVec(v[2].uv, lastV[2].uv) && SameVec(v[3].uv, lastV[3].uv)) {
        copy = last;
        const float cx = (v[0].position.x + 0.5f * (e1.x + e2.x)) * grid.scaleX;
        const float cy = (v[0].position.y + 0.5f * (e1.y + e2.y)) * grid.scaleY;
        copy.x = static_cast<int>(std::lround(cx - 0.5f * static_cast<float>(copy.picture.src.w)));
        copy.y = static_cast<int>(std::lround(cy - 0.5f * static_cast<float>(copy.picture.src.h)));
        plan = Plan::Copy;
      } else {
        plan = PlanQuad(batch, q, texture, grid, copy);
        lastV = plan == Plan::Copy ? v : nullptr;
        last = copy;
        lastE1 = e1;
        lastE2 = e2;
      }
      if (plan == Plan::Triangles) {
        trianglesFrom = std::min(trianglesFrom, q);
        continue;
      }
      if (trianglesFrom < q) {
        DrawTriangles(batch, texture, trianglesFrom, q - trianglesFrom);
      }
      trianglesFrom = quads;
      if (plan == Plan::Copy) DrawCopy(copy, grid);
    }
    if (trianglesFrom < quads) {
      DrawTriangles(batch, texture, trianglesFrom, quads - trianglesFrom);
    }
  }
  pictures_.EndFrame();
}

void SdlRenderer::DrawAccelerated(const DrawList& list) {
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
    if (texture != nullptr) {
      SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      if (unscaled && CopyIfUnscaled(batch, texture, textureSize)) continue;
    }
    DrawTriangles(batch, texture, opaque, 0, batch.vertices.size() / 4);
  }
}

}  // namespace quenby::engine
