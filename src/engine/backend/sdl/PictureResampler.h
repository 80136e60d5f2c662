// Resamples a region of a picture into the exact pixels it covers when drawn at another
// size, turned and mirrored: what the software renderer can then copy pixel for pixel
// instead of scaling (which costs it temporary surfaces on every copy) or turning (a
// nearest-texel triangle fill at many times a copy's cost). No SDL in here: plain pixels
// in, plain pixels out, so the arithmetic can be tested on its own.
#pragma once

#include <cstdint>
#include <vector>

namespace quenby::engine {

// 32-bit pixels of SDL's ARGB8888: alpha in the top byte, then red, green, blue; straight
// (not premultiplied) colour, as SDL blends it.
struct ArgbPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width * height, row by row
};

// How a picture is shown: which part of the source, at what size, turned how far.
struct PictureShape {
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // region of the source, in its pixels
  bool flipX = false;                          // mirrored left to right
  int width = 0, height = 0;                   // shown size in output pixels, before turning
  float radians = 0.0f;                        // turned clockwise on screen (y down)
};

// The output rectangle a shape covers: its own size unturned; turned, its corners' box
// plus a pixel each side for the soft edge. The shape's centre sits at exactly
// (width / 2, height / 2) of it.
void ShapeBounds(const PictureShape& shape, int& width, int& height);

// Working memory a caller keeps from one call to the next, so that a call allocates
// nothing once it has held the largest shape.
struct ResampleScratch {
  struct Tap {
    int32_t index = 0;  // source column or row
    float weight = 0.0f;
  };
  std::vector<float> texels;  // a turned shape's region, premultiplied, with its rim
  std::vector<float> rows;    // an upright shape's source rows filtered across, a few at once
  std::vector<Tap> taps;      // an upright shape's taps of every column, then of every row
};

// Writes the shape's pixels into `out` (ShapeBounds wide and high, `pitch` pixels a row).
// Each output pixel averages up to 4 x 4 bilinear taps over its footprint in the source,
// in premultiplied colour, so a picture shown smaller keeps its detail without shimmer and
// transparent texels never darken an edge. An unturned shape repeats its edge texels
// outward (an opaque picture stays opaque to its border); a turned one fades to
// transparent past its edges, which gives them a smooth outline. An upright shape is
// filtered across and then down (the same taps, a few source rows held at a time), so a
// full-screen picture costs tens of milliseconds, not hundreds, and little memory.
void ResampleShape(const ArgbPixels& source, const PictureShape& shape, uint32_t* out, int pitch,
                   ResampleScratch& scratch);

}  // namespace quenby::engine
