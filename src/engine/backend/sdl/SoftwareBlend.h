// Pictures laid straight onto the software renderer's output rows, with the arithmetic
// SDL's own copy uses for the same picture (so a picture shows the same pixels whichever
// draws it), but four pixels at a time and skipping what is clear: SDL's copy weighs every
// pixel on its own, and a plant or the face is half clear pixels and a third full ones.
//
// Sources are straight-alpha ARGB8888; the output is XRGB8888 (its top byte is not read).
// Pitches count pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quenby::engine {

// Over the output as SDL_BLENDMODE_BLEND lays it: a full pixel replaces, a clear one
// leaves the output, the rest weigh colour by alpha in 1/256ths.
void BlendOver(const uint32_t* src, size_t srcPitch, uint32_t* dst, size_t dstPitch, int width,
               int height);

// Where a picture's row needs work: pixels before `begin` and from `end` on are clear,
// and [solidBegin, solidEnd) is its longest run of full pixels (empty when it has none).
struct RowSpan {
  uint16_t begin, solidBegin, solidEnd, end;  // left unset until found: room is kept for many
};

// The spans of each of `height` rows of a picture `width` wide (at most 65535).
void FindRowSpans(const uint32_t* src, size_t srcPitch, int width, int height, RowSpan* spans);

// BlendOver of columns [left, right) of each row (src and dst at column `left`), as the
// rows' spans say: nothing spent on the clear margins, the solid run copied.
void BlendOverSpans(const uint32_t* src, size_t srcPitch, uint32_t* dst, size_t dstPitch, int left,
                    int right, int height, const RowSpan* spans);

// The same, with SDL's colour and alpha modulation (each channel times mod / 255) applied
// to the picture first, weighed in exact 1/255ths as SDL does then.
void BlendOverTinted(const uint32_t* src, size_t srcPitch, uint32_t* dst, size_t dstPitch,
                     int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace quenby::engine
