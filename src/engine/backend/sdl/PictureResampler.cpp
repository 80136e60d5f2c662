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
  // The region once in premultiplied colour, with a border of one texel all round: the
  // edge texels repeated for an upright shape (an opaque picture stays opaque to its
  // border), nothing for a turned one (its edges fade out). Every tap then reads four
  // texels without a test.
  const bool turned = Turned(shape);
  const int pw = rw + 2, ph = rh + 2;
  scratch.resize(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4);
  for (int y = 0; y < ph; ++y) {
    const int sy = std::clamp(y - 1, 0, rh - 1);
    const bool rimRow = y == 0 || y == ph - 1;
    const uint32_t* row = source.pixels.data() +
                          static_cast<size_t>(shape.srcY + sy) * static_cast<size_t>(source.width) +
                          static_cast<size_t>(shape.srcX);
    float* dst = scratch.data() + static_cast<size_t>(y) * static_cast<size_t>(pw) * 4;
    for (int x = 0; x < pw; ++x) {
      const bool rim = rimRow || x == 0 || x == pw - 1;
      if (turned && rim) {
        dst[4 * x + 0] = dst[4 * x + 1] = dst[4 * x + 2] = dst[4 * x + 3] = 0.0f;
        continue;
      }
      const uint32_t p = row[std::clamp(x - 1, 0, rw - 1)];
      const float a = static_cast<float>(p >> 24) * (1.0f / 255.0f);
      dst[4 * x + 0] = static_cast<float>((p >> 16) & 0xff) * a;
      dst[4 * x + 1] = static_cast<float>((p >> 8) & 0xff) * a;
      dst[4 * x + 2] = static_cast<float>(p & 0xff) * a;
      dst[4 * x + 3] = a;
    }
  }
  const float* texels = scratch.data();
  const size_t stride = static_cast<size_t>(pw) * 4;
  // A position between texel centres (texel i's centre at i) to the padded region, one
  // texel in, held inside it.
  const float maxX = static_cast<float>(rw) + 0.999f, maxY = static_cast<float>(rh) + 0.999f;
  auto bilinear = [&](float sx, float sy, float* sum) {
    const float fx = std::clamp(sx + 1.0f, 0.0f, maxX);
    const float fy = std::clamp(sy + 1.0f, 0.0f, maxY);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const float* a = texels + static_cast<size_t>(y0) * stride + static_cast<size_t>(x0) * 4;
    const float* c = a + stride;
    const float wa = (1.0f - tx) * (1.0f - ty), wb = tx * (1.0f - ty);
    const float wc = (1.0f - tx) * ty, wd = tx * ty;
    for (int i = 0; i < 4; ++i) sum[i] += a[i] * wa + a[4 + i] * wb + c[i] * wc + c[4 + i] * wd;
  };

  const float cosA = std::cos(shape.radians), sinA = std::sin(shape.radians);
  const float halfW = static_cast<float>(boundsW) * 0.5f,
              halfH = static_cast<float>(boundsH) * 0.5f;
  const int taps = turned ? std::max(TapsFor(rw, shape.width), TapsFor(rh, shape.height))
                          : TapsFor(rw, shape.width);
  const int tapsY = turned ? taps : TapsFor(rh, shape.height);
  const float weight = 1.0f / static_cast<float>(taps * tapsY);
  // Source texels per output pixel along the output's x and y, through the turn: the
  // position of a tap is a step from the one before.
  const float scaleX = static_cast<float>(rw) / static_cast<float>(shape.width);
  const float scaleY = static_cast<float>(rh) / static_cast<float>(shape.height);
  const float mirror = shape.flipX ? -1.0f : 1.0f;
  const float duX = cosA * scaleX * mirror, dvX = -sinA * scaleY;  // per output x
  const float duY = sinA * scaleX * mirror, dvY = cosA * scaleY;   // per output y
  const float originU = static_cast<float>(rw) * 0.5f;
  const float originV = static_cast<float>(rh) * 0.5f;
  auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
  for (int y = 0; y < boundsH; ++y) {
    uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < boundsW; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < tapsY; ++j) {
        const float qy = static_cast<float>(y) - halfH +
                         (static_cast<float>(j) + 0.5f) / static_cast<float>(tapsY);
        for (int i = 0; i < taps; ++i) {
          const float qx = static_cast<float>(x) - halfW +
                           (static_cast<float>(i) + 0.5f) / static_cast<float>(taps);
          // Back through the turn (and the mirror) into the region's texels.
          const float u = originU + qx * duX + qy * duY;
          const float v = originV + qx * dvX + qy * dvY;
          bilinear(u - 0.5f, v - 0.5f, sum);
        }
      }
      const float a = sum[3] * weight;
      if (a <= 0.5f / 255.0f) {
        row[x] = 0;
        continue;
      }
      // Back to straight colour, as SDL blends it.
      const float unmul = weight / a;
      row[x] = (channel(a * 255.0f) << 24) | (channel(sum[0] * unmul) << 16) |
               (channel(sum[1] * unmul) << 8) | channel(sum[2] * unmul);
    }
  }
}

}  // namespace quenby::engine
