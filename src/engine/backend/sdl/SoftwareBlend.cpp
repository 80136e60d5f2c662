/*
 * Blends rows of ARGB pixels onto an opaque output, in a plain and a tinted form that each pair an
 * SSE2 loop over groups of four with a scalar loop for what is left of the row. Both loops must
 * round alike, or a pixel's colour would depend on its column. Pictures drawn repeatedly can be
 * scanned once for their row spans; the span blend then copies the full run and hands just the
 * edges to the plain blend. Nothing is kept between calls, so the caller holds the spans and must
 * scan again when the picture's alpha changes.
 */
#include "engine/backend/sdl/SoftwareBlend.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenby::engine {

namespace {

// x / 255 rounded down, exact for 0 <= x <= 255 * 255.
constexpr uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Each product is cut to 1/256ths before the sum: source 200 at alpha 128 over 100 gives 100 + 49
// = 149. The early returns matter, since by this formula a full 255 would come out as 254.
uint32_t BlendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t out = 0xff000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
    out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
  }
  return out;
}

// Needs no shortcut for full or clear pixels, because division by 255 is exact at both ends. The
// modulated alpha does the weighing: alpha 128 with mod 128 weighs as 64. Both terms round down,
// so their sum stays within 255 and cannot carry into the next channel.
uint32_t BlendPixelTinted(uint32_t s, uint32_t d, const uint32_t mod[4]) {
  const uint32_t a = Div255((s >> 24) * mod[3]);
  uint32_t out = 0xff000000u;
  for (int c = 0; c < 3; ++c) {
    const int shift = 8 * c;
    const uint32_t sc = Div255(((s >> shift) & 0xff) * mod[c]), dc = (d >> shift) & 0xff;
    out |= (Div255(sc * a) + Div255(dc * (255 - a))) << shift;
  }
  return out;
}

#if defined(__SSE2__)
// Channels of two pixels widened to 16 bits, each pixel's alpha spread over its four.
inline __m128i AlphaOf(__m128i wide) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xff), 0xff);
}

// The largest product, 65025, plus 1 and its own high byte 254 makes 65280, which still fits an
// unsigned 16-bit lane.
inline __m128i Div255(__m128i x) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// The low half of each multiplication is the whole product, as 255 * 255 fits 16 bits. The alpha
// lanes come out meaningless and the caller overwrites them with 0xff.
inline __m128i BlendWide(__m128i s, __m128i d) {
  const __m128i a = AlphaOf(s);
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8),
                       _mm_srli_epi16(_mm_mullo_epi16(d, rest), 8));
}

inline __m128i BlendWideTinted(__m128i s, __m128i d, __m128i mod) {
  const __m128i sm = Div255(_mm_mullo_epi16(s, mod));
  // Taken after the modulation, so the picture's alpha times the tint's alpha weighs the colours.
  const __m128i a = AlphaOf(sm);
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return _mm_add_epi16(Div255(_mm_mullo_epi16(sm, a)), Div255(_mm_mullo_epi16(d, rest)));
}
#endif

}  // namespace

void BlendOver(const uint32_t* src, size_t srcPitch, uint32_t* dst, size_t dstPitch, int width,
               int height) {
  for (int y = 0; y < height; ++y, src += srcPitch, dst += dstPitch) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; x + 4 <= width; x += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      const __m128i alpha = _mm_and_si128(s, full);
      const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
      const __m128i opaque = _mm_cmpeq_epi32(alpha, full);
      const int clearMask = _mm_movemask_ps(_mm_castsi128_ps(clear));
      // Leaves before the output is even read; x still advances by four.
      if (clearMask == 0xf) continue;
      __m128i* out = reinterpret_cast<__m128i*>(dst + x);
      if (_mm_movemask_ps(_mm_castsi128_ps(opaque)) == 0xf) {
        _mm_storeu_si128(out, s);
        continue;
      }
      const __m128i d = _mm_loadu_si128(out);
      const __m128i lo = BlendWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
      const __m128i hi = BlendWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
      const __m128i mixed = _mm_or_si128(_mm_packus_epi16(lo, hi), full);
      // Full pixels as they are, clear ones leave the output.
      const __m128i picked =
          _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
      _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, picked)));
    }
#endif
    // The last one to three pixels of a row, or the whole row without SSE2.
    for (; x < width; ++x) dst[x] = BlendPixel(src[x], dst[x]);
  }
}

// With alphas 0, 128, 255, 255, 128, 255, 0 the span is begin 1, solid run 2 to 4, end 6. A wholly
// clear row ends with all four values equal to width.
void FindRowSpans(const uint32_t* src, size_t srcPitch, int width, int height, RowSpan* spans) {
  for (int y = 0; y < height; ++y, src += srcPitch) {
    RowSpan& span = spans[y];
    int begin = 0, end = width;
    while (begin < end && (src[begin] >> 24) == 0) ++begin;
    while (end > begin && (src[end - 1] >> 24) == 0) --end;
    int solidBegin = begin, solidEnd = begin;
    for (int x = begin; x < end;) {
      if ((src[x] >> 24) != 255) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < end && (src[x] >> 24) == 255) ++x;
      // Strictly longer, so the first of equally long runs is kept.
      if (x - from > solidEnd - solidBegin) {
        solidBegin = from;
        solidEnd = x;
      }
    }
    span = {static_cast<uint16_t>(begin), static_cast<uint16_t>(solidBegin),
            static_cast<uint16_t>(solidEnd), static_cast<uint16_t>(end)};
  }
}

void BlendOverSpans(const uint32_t* src, size_t srcPitch, uint32_t* dst, size_t dstPitch, int left,
                    int right, int height, const RowSpan* spans) {
  // Blending a full or a clear pixel gives the same whether it is done once or twice, so
  // an edge is widened to whole groups of four over the full run or the clear margin where
  // it can: the edges are a few pixels wide, and one at a time they cost more than the rest.
  const int width = right - left;
  auto whole = [](int n) { return (n + 3) & ~3; };
  for (int y = 0; y < height; ++y, src += srcPitch, dst += dstPitch) {
    const RowSpan& span = spans[y];
    const int begin = std::max<int>(span.begin, left), end = std::min<int>(span.end, right);
    // Also guards the clamps below, which need their lower bound not above the upper one.
    if (begin >= end) continue;
    const int solidBegin = std::clamp<int>(span.solidBegin, begin, end);
    const int solidEnd = std::clamp<int>(span.solidEnd, solidBegin, end);
    // From picture columns to offsets from `left`, where src and dst start.
    int b = begin - left, sb = solidBegin - left, se = solidEnd - left, e = end - left;
    if (sb == se) {
      // No full run: one edge, widened into the clear margin after it.
      const int n = whole(e - b);
      // With b 2, e 7 and width 10, five pixels become eight; with width 9 the five are blended as
      // they are, so nothing past the row's end is touched.
      BlendOver(src + b, 0, dst + b, 0, b + n <= width ? n : e - b, 1);
      continue;
    }
    // With b 1, sb 4 and se 20, the edge grows from three pixels to four and the copy starts at 5.
    if (const int n = whole(sb - b); b + n <= se) sb = b + n;
    BlendOver(src + b, 0, dst + b, 0, sb - b, 1);
    // The right edge first tries to grow backwards into the full run, but not past sb, where the
    // left edge ended; failing that, forwards into the clear margin.
    if (const int n = whole(e - se); e - n >= sb) {
      se = e - n;
    } else if (se + n <= width) {
      e = se + n;
    }
    // Only full pixels lie between the two edges, so copying equals blending.
    std::memcpy(dst + std::min(sb, se), src + std::min(sb, se),
                static_cast<size_t>(se - std::min(sb, se)) * sizeof(uint32_t));
    BlendOver(src + se, 0, dst + se, 0, e - se, 1);
  }
}

void BlendOverTinted(const uint32_t* src, size_t srcPitch, uint32_t* dst, size_t dstPitch,
                     int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Blue first, matching the pixel's bytes from the lowest up; wideMod below keeps the same order.
  const uint32_t mod[4] = {b, g, r, a};
  for (int y = 0; y < height; ++y, src += srcPitch, dst += dstPitch) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i wideMod = _mm_setr_epi16(b, g, r, a, b, g, r, a);
    for (; x + 4 <= width; x += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      // A clear pixel leaves the output whatever the modulation.
      if (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(s, full), zero))) == 0xf)
        continue;
      __m128i* out = reinterpret_cast<__m128i*>(dst + x);
      const __m128i d = _mm_loadu_si128(out);
      const __m128i lo =
          BlendWideTinted(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), wideMod);
      const __m128i hi =
          BlendWideTinted(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), wideMod);
      _mm_storeu_si128(out, _mm_or_si128(_mm_packus_epi16(lo, hi), full));
    }
#endif
    for (; x < width; ++x) dst[x] = BlendPixelTinted(src[x], dst[x], mod);
  }
}

}  // namespace quenby::engine
