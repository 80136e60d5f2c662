#include "engine/backend/sdl/PictureResampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quenby::engine {

namespace {

constexpr int kMaxTaps = 4;  // per axis: a picture shown at a quarter of its size or more

bool Turned(const PictureShape& shape) { return shape.radians != 0.0f; }

int TapsFor(int srcSize, int shownSize) {
  if (shownSize <= 0) return 1;
  return std::clamp((srcSize + shownSize - 1) / shownSize, 1, kMaxTaps);
}

}  // namespace

void ShapeBounds(const PictureShape& shape, int& width, int& height) {
  if (!Turned(shape)) {
    width = shape.width;
    height = shape.height;
    return;
  }
  const float c = std::fabs(std::cos(shape.radians));
  const float s = std::fabs(std::sin(shape.radians));
  const float w = static_cast<float>(shape.width) * c + static_cast<float>(shape.height) * s;
  const float h = static_cast<float>(shape.width) * s + static_cast<float>(shape.height) * c;
  // A quarter turn's cosine is not quite 0 in floats: that must not cost a row.
  width = static_cast<int>(std::ceil(w - 1e-3f)) + 2;
  height = static_cast<int>(std::ceil(h - 1e-3f)) + 2;
}

void ResampleShape(const ArgbPixels& source, const PictureShape& shape, uint32_t* out, int pitch,
                   std::vector<float>& scratch) {
  int boundsW = 0, boundsH = 0;
  ShapeBounds(shape, boundsW, boundsH);
  const int rw = shape.srcW, rh = shape.srcH;
  if (boundsW <= 0 || boundsH <= 0) return;
  if (rw <= 0 || rh <= 0 || shape.srcX < 0 || shape.srcY < 0 || shape.srcX + rw > source.width ||
      shape.srcY + rh > source.height) {
    for (int y = 0; y < boundsH; ++y)
      std::fill_n(out + static_cast<std::ptrdiff_t>(y) * pitch, boundsW, 0u);
    return;
  }
  // The region once in premultiplied colour, so each tap is four plain reads.
  scratch.resize(static_cast<size_t>(rw) * static_cast<size_t>(rh) * 4);
  for (int y = 0; y < rh; ++y) {
    const uint32_t* row = source.pixels.data() +
                          static_cast<size_t>(shape.srcY + y) * static_cast<size_t>(source.width) +
                          static_cast<size_t>(shape.srcX);
    float* dst = scratch.data() + static_cast<size_t>(y) * static_cast<size_t>(rw) * 4;
    for (int x = 0; x < rw; ++x) {
      const uint32_t p = row[x];
      const float a = static_cast<float>(p >> 24) / 255.0f;
      dst[4 * x + 0] = static_cast<float>((p >> 16) & 0xff) * a;
      dst[4 * x + 1] = static_cast<float>((p >> 8) & 0xff) * a;
      dst[4 * x + 2] = static_cast<float>(p & 0xff) * a;
      dst[4 * x + 3] = a;
    }
  }
  const bool turned = Turned(shape);
  // A texel outside the region: the nearest edge texel unturned, nothing turned.
  auto texel = [&](int x, int y, float* rgba) {
    if (turned) {
      if (x < 0 || y < 0 || x >= rw || y >= rh) {
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0.0f;
        return;
      }
    } else {
      x = std::clamp(x, 0, rw - 1);
      y = std::clamp(y, 0, rh - 1);
    }
    const float* t = scratch.data() + (static_cast<size_t>(y) * static_cast<size_t>(rw) + x) * 4;
    rgba[0] = t[0];
    rgba[1] = t[1];
    rgba[2] = t[2];
    rgba[3] = t[3];
  };
  auto bilinear = [&](float sx, float sy, float* sum) {
    // Texel centres sit at half pixels.
    const float fx = sx - 0.5f, fy = sy - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    float a[4], b[4], c[4], d[4];
    texel(x0, y0, a);
    texel(x0 + 1, y0, b);
    texel(x0, y0 + 1, c);
    texel(x0 + 1, y0 + 1, d);
    for (int i = 0; i < 4; ++i) {
      const float top = a[i] + (b[i] - a[i]) * tx;
      const float bottom = c[i] + (d[i] - c[i]) * tx;
      sum[i] += top + (bottom - top) * ty;
    }
  };

  const float cosA = std::cos(shape.radians), sinA = std::sin(shape.radians);
  const float invW = 1.0f / static_cast<float>(shape.width);
  const float invH = 1.0f / static_cast<float>(shape.height);
  const float halfW = static_cast<float>(boundsW) * 0.5f,
              halfH = static_cast<float>(boundsH) * 0.5f;
  const int taps = turned ? std::max(TapsFor(rw, shape.width), TapsFor(rh, shape.height))
                          : TapsFor(rw, shape.width);
  const int tapsY = turned ? taps : TapsFor(rh, shape.height);
  const float weight = 1.0f / static_cast<float>(taps * tapsY);
  for (int y = 0; y < boundsH; ++y) {
    uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < boundsW; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < tapsY; ++j) {
        const float qy = static_cast<float>(y) +
                         (static_cast<float>(j) + 0.5f) / static_cast<float>(tapsY) - halfH;
        for (int i = 0; i < taps; ++i) {
          const float qx = static_cast<float>(x) +
                           (static_cast<float>(i) + 0.5f) / static_cast<float>(taps) - halfW;
          // Back through the turn, into the unturned picture's 0..1 square.
          const float s = (qx * cosA + qy * sinA) * invW + 0.5f;
          const float t = (-qx * sinA + qy * cosA) * invH + 0.5f;
          const float u = shape.flipX ? 1.0f - s : s;
          bilinear(u * static_cast<float>(rw), t * static_cast<float>(rh), sum);
        }
      }
      const float a = sum[3] * weight;
      if (a <= 0.5f / 255.0f) {
        row[x] = 0;
        continue;
      }
      // Back to straight colour, as SDL blends it.
      const float unmul = weight / a;
      auto channel = [](float v) {
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
      };
      row[x] = (channel(a * 255.0f) << 24) | (channel(sum[0] * unmul) << 16) |
               (channel(sum[1] * unmul) << 8) | channel(sum[2] * unmul);
    }
  }
}

}  // namespace quenby::engine
