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

uint32_t Channel(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// Straight ARGB from premultiplied colour (0-255) and coverage (0-1), as SDL blends it.
uint32_t Unpremultiplied(const float* sum) {
  const float a = sum[3];
  if (a <= 0.5f / 255.0f) return 0;
  const float unmul = 1.0f / a;
  return (Channel(a * 255.0f) << 24) | (Channel(sum[0] * unmul) << 16) |
         (Channel(sum[1] * unmul) << 8) | Channel(sum[2] * unmul);
}

// One axis of an upright shape: for each of `shown` output pixels, `taps` bilinear taps
// spread over its footprint, two source texels each, weighted to sum to one. A tap past
// the edge takes the edge texel. `step`: source texels per output pixel (negative when
// mirrored).
void AxisTaps(int srcSize, int shown, int taps, float step, ResampleScratch::Tap* out) {
  const float half = static_cast<float>(shown) * 0.5f;
  const float origin = static_cast<float>(srcSize) * 0.5f;
  // Positions count from one texel before the first, as the turned shape's rim does.
  const float last = static_cast<float>(srcSize) + 0.999f;
  const float share = 1.0f / static_cast<float>(taps);
  for (int o = 0; o < shown; ++o) {
    for (int i = 0; i < taps; ++i) {
      const float q =
          static_cast<float>(o) - half + (static_cast<float>(i) + 0.5f) / static_cast<float>(taps);
      const float f = std::clamp(origin + q * step - 0.5f + 1.0f, 0.0f, last);
      const int p = static_cast<int>(f);
      const float t = f - static_cast<float>(p);
      *out++ = {std::clamp(p - 1, 0, srcSize - 1), (1.0f - t) * share};
      *out++ = {std::clamp(p, 0, srcSize - 1), t * share};
    }
  }
}

// An upright shape, filtered across each source row it needs and then down: the same
// taps as the turned path takes with no turn, at a few multiplies a texel instead of
// sixteen for each tap, holding only as many filtered rows as one output row reads.
void ResampleUpright(const ArgbPixels& source, const PictureShape& shape, uint32_t* out, int pitch,
                     ResampleScratch& scratch) {
  using Tap = ResampleScratch::Tap;
  const int rw = shape.srcW, rh = shape.srcH, w = shape.width, h = shape.height;
  const int tapsX = 2 * TapsFor(rw, w), tapsY = 2 * TapsFor(rh, h);
  const size_t columnTaps = static_cast<size_t>(w) * static_cast<size_t>(tapsX);
  scratch.taps.resize(columnTaps + static_cast<size_t>(h) * static_cast<size_t>(tapsY));
  Tap* const across = scratch.taps.data();
  Tap* const down = across + columnTaps;
  const float mirror = shape.flipX ? -1.0f : 1.0f;
  AxisTaps(rw, w, tapsX / 2, static_cast<float>(rw) / static_cast<float>(w) * mirror, across);
  AxisTaps(rh, h, tapsY / 2, static_cast<float>(rh) / static_cast<float>(h), down);

  // Source rows only ever move down from one output row to the next, so a ring of as many
  // rows as one output row spans holds every row still to be read.
  int ring = 1;
  for (int y = 0; y < h; ++y) {
    const Tap* t = down + static_cast<size_t>(y) * static_cast<size_t>(tapsY);
    ring = std::max(ring, t[tapsY - 1].index - t[0].index + 1);
  }
  const size_t rowFloats = static_cast<size_t>(w) * 4;
  // The ring, then one source row premultiplied, then the output row being summed.
  scratch.rows.resize(static_cast<size_t>(ring) * rowFloats + static_cast<size_t>(rw) * 4 +
                      rowFloats);
  float* const rows = scratch.rows.data();
  float* const premultiplied = rows + static_cast<size_t>(ring) * rowFloats;
  float* const sum = premultiplied + static_cast<size_t>(rw) * 4;

  int next = 0;  // first source row not yet filtered
  for (int y = 0; y < h; ++y) {
    const Tap* t = down + static_cast<size_t>(y) * static_cast<size_t>(tapsY);
    for (int r = std::max(next, t[0].index); r <= t[tapsY - 1].index; ++r) {
      const uint32_t* src =
          source.pixels.data() +
          static_cast<size_t>(shape.srcY + r) * static_cast<size_t>(source.width) +
          static_cast<size_t>(shape.srcX);
      for (int x = 0; x < rw; ++x) {
        const uint32_t p = src[x];
        const float a = static_cast<float>(p >> 24) * (1.0f / 255.0f);
        premultiplied[4 * x + 0] = static_cast<float>((p >> 16) & 0xff) * a;
        premultiplied[4 * x + 1] = static_cast<float>((p >> 8) & 0xff) * a;
        premultiplied[4 * x + 2] = static_cast<float>(p & 0xff) * a;
        premultiplied[4 * x + 3] = a;
      }
      float* filtered = rows + static_cast<size_t>(r % ring) * rowFloats;
      const Tap* c = across;
      for (int x = 0; x < w; ++x, c += tapsX) {
        float acc[4] = {0, 0, 0, 0};
        for (int k = 0; k < tapsX; ++k) {
          const float* texel = premultiplied + 4 * static_cast<size_t>(c[k].index);
          for (int i = 0; i < 4; ++i) acc[i] += texel[i] * c[k].weight;
        }
        for (int i = 0; i < 4; ++i) filtered[4 * x + i] = acc[i];
      }
    }
    next = std::max(next, t[tapsY - 1].index + 1);
    std::fill_n(sum, rowFloats, 0.0f);
    for (int k = 0; k < tapsY; ++k) {
      const float* filtered = rows + static_cast<size_t>(t[k].index % ring) * rowFloats;
      const float weight = t[k].weight;
      for (size_t i = 0; i < rowFloats; ++i) sum[i] += filtered[i] * weight;
    }
    uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < w; ++x) row[x] = Unpremultiplied(sum + 4 * x);
  }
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
                   ResampleScratch& scratch) {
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
  if (!Turned(shape)) {
    ResampleUpright(source, shape, out, pitch, scratch);
    return;
  }
  // The region once in premultiplied colour, with a border of one transparent texel all
  // round, so that the edges fade out and every tap reads four texels without a test.
  const int pw = rw + 2, ph = rh + 2;
  scratch.texels.resize(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4);
  for (int y = 0; y < ph; ++y) {
    const bool rimRow = y == 0 || y == ph - 1;
    const uint32_t* row = source.pixels.data() +
                          static_cast<size_t>(shape.srcY + std::clamp(y - 1, 0, rh - 1)) *
                              static_cast<size_t>(source.width) +
                          static_cast<size_t>(shape.srcX);
    float* dst = scratch.texels.data() + static_cast<size_t>(y) * static_cast<size_t>(pw) * 4;
    for (int x = 0; x < pw; ++x) {
      if (rimRow || x == 0 || x == pw - 1) {
        dst[4 * x + 0] = dst[4 * x + 1] = dst[4 * x + 2] = dst[4 * x + 3] = 0.0f;
        continue;
      }
      const uint32_t p = row[x - 1];
      const float a = static_cast<float>(p >> 24) * (1.0f / 255.0f);
      dst[4 * x + 0] = static_cast<float>((p >> 16) & 0xff) * a;
      dst[4 * x + 1] = static_cast<float>((p >> 8) & 0xff) * a;
      dst[4 * x + 2] = static_cast<float>(p & 0xff) * a;
      dst[4 * x + 3] = a;
    }
  }
  const float* texels = scratch.texels.data();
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
  const int taps = std::max(TapsFor(rw, shape.width), TapsFor(rh, shape.height));
  const float weight = 1.0f / static_cast<float>(taps * taps);
  // Source texels per output pixel along the output's x and y, through the turn: the
  // position of a tap is a step from the one before.
  const float scaleX = static_cast<float>(rw) / static_cast<float>(shape.width);
  const float scaleY = static_cast<float>(rh) / static_cast<float>(shape.height);
  const float mirror = shape.flipX ? -1.0f : 1.0f;
  const float duX = cosA * scaleX * mirror, dvX = -sinA * scaleY;  // per output x
  const float duY = sinA * scaleX * mirror, dvY = cosA * scaleY;   // per output y
  const float originU = static_cast<float>(rw) * 0.5f;
  const float originV = static_cast<float>(rh) * 0.5f;
  for (int y = 0; y < boundsH; ++y) {
    uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < boundsW; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < taps; ++j) {
        const float qy = static_cast<float>(y) - halfH +
                         (static_cast<float>(j) + 0.5f) / static_cast<float>(taps);
        for (int i = 0; i < taps; ++i) {
          const float qx = static_cast<float>(x) - halfW +
                           (static_cast<float>(i) + 0.5f) / static_cast<float>(taps);
          // Back through the turn (and the mirror) into the region's texels.
          const float u = originU + qx * duX + qy * duY;
          const float v = originV + qx * dvX + qy * dvY;
          bilinear(u - 0.5f, v - 0.5f, sum);
        }
      }
      for (float& v : sum) v *= weight;
      row[x] = Unpremultiplied(sum);
    }
  }
}

}  // namespace quenby::engine
