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

// The same, with SDL's colour and alpha modulation (each channel times mod / 255) applied
// to the picture first, weighed in exact 1/255ths as SDL does then.
void BlendOverTinted(const uint32_t* src, size_t srcPitch, uint32_t* dst, size_t dstPitch,
                     int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace quenby::engine
