#include "common/ToolCanvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace quenby {

namespace {

uint8_t Byte(float alpha) {
  return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// The pixels of row y whose centres lie from `from` to `to`, as a box one pixel high.
void AddSpan(std::vector<SDL_Rect>& spans, int y, float from, float to) {
  const int x0 = static_cast<int>(std::ceil(from - 0.5f));
  const int x1 = static_cast<int>(std::floor(to - 0.5f));
  if (x1 >= x0) spans.push_back({x0, y, x1 - x0 + 1, 1});
}

// Rows of the pixels whose centres lie between the two radii (inner 0 for a disk): the
// shape is as round and as symmetric as the pixel grid allows, at any size.
std::vector<SDL_Rect> Annulus(float cx, float cy, float inner, float outer) {
  std::vector<SDL_Rect> spans;
  const int y0 = static_cast<int>(std::floor(cy - outer));
  const int y1 = static_cast<int>(std::ceil(cy + outer));
  for (int y = y0; y <= y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - cy;
    const float o2 = outer * outer - dy * dy;
    if (o2 < 0.0f) continue;
    const float o = std::sqrt(o2);
    const float i2 = inner * inner - dy * dy;
    if (i2 <= 0.0f) {
      AddSpan(spans, y, cx - o, cx + o);
      continue;
    }
    const float i = std::sqrt(i2);
    AddSpan(spans, y, cx - o, cx - i);
    AddSpan(spans, y, cx + i, cx + o);
  }
  return spans;
}

}  // namespace

std::unique_ptr<ToolCanvas> ToolCanvas::Create(int width, int height, Rgb background,
                                               std::string& error) {
  std::unique_ptr<ToolCanvas> self(new ToolCanvas(width, height));
  self->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (self->surface_ == nullptr) {
    error = "cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
            " picture: " + SDL_GetError();
    return nullptr;
  }
  self->renderer_ = SDL_CreateSoftwareRenderer(self->surface_);
  if (self->renderer_ == nullptr) {
    error = std::string("SDL's software renderer failed to start: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
  self->SetColour(background, 1.0f);
  SDL_RenderClear(self->renderer_);
  return self;
}

ToolCanvas::~ToolCanvas() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void ToolCanvas::SetColour(Rgb c, float alpha) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, Byte(alpha));
}

void ToolCanvas::Fill(int x, int y, int w, int h, Rgb c, float alpha) {
  if (w <= 0 || h <= 0) return;
  SetColour(c, alpha);
  const SDL_Rect box{x, y, w, h};
  SDL_RenderFillRect(renderer_, &box);
}

void ToolCanvas::Dots(const std::vector<Point>& dots, Rgb c, float alpha) {
  if (dots.empty()) return;
  SetColour(c, alpha);
  std::vector<SDL_Point> points(dots.size());
  std::transform(dots.begin(), dots.end(), points.begin(), [](Point p) {
    return SDL_Point{p.x, p.y};
  });
  SDL_RenderDrawPoints(renderer_, points.data(), static_cast<int>(points.size()));
}

void ToolCanvas::Spans(const std::vector<SDL_Rect>& spans, Rgb c) {
  if (spans.empty()) return;
  SetColour(c, 1.0f);
  SDL_RenderFillRects(renderer_, spans.data(), static_cast<int>(spans.size()));
}

void ToolCanvas::Disk(float cx, float cy, float r, Rgb c) { Spans(Annulus(cx, cy, 0.0f, r), c); }

void ToolCanvas::Ring(float cx, float cy, float r, float thickness, Rgb c) {
  Spans(Annulus(cx, cy, std::max(0.0f, r - thickness * 0.5f), r + thickness * 0.5f), c);
}

int ToolCanvas::Text(int x, int y, const std::string& text, const ToolFont& font, Rgb c) {
  if (text.empty()) return 0;
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font.Handle(), text.c_str(), {c.r, c.g, c.b, 255});
  if (drawn == nullptr) return 0;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, drawn);
  const SDL_Rect at{x, y, drawn->w, drawn->h};
  SDL_FreeSurface(drawn);
  if (texture == nullptr) return 0;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer_, texture, nullptr, &at);
  // SDL carries out the queued copy before it lets the texture go.
  SDL_DestroyTexture(texture);
  return at.w;
}

void ToolCanvas::Clip(int x, int y, int w, int h) {
  const SDL_Rect box{x, y, w, h};
  SDL_RenderSetClipRect(renderer_, &box);
}

void ToolCanvas::NoClip() { SDL_RenderSetClipRect(renderer_, nullptr); }

bool ToolCanvas::WritePng(const std::string& path, std::string& error) {
  SDL_RenderFlush(renderer_);
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace quenby
