// Pictures resampled at the size, turn and mirroring they are shown with, kept in a few
// large textures ("pages") made once, so that the software renderer draws every sprite,
// bullet and particle as a plain copy: no scaling (which makes SDL build temporary
// surfaces on every copy) and no turned triangles (filled texel by texel).
//
// Nothing here allocates once its pages are made: the first of each kind when a picture
// first needs it, the rest one a frame after that (a few frames after the start). A new
// shape is packed into the page being filled, and when that is full the next page of its
// kind is emptied and filled in turn (what is still drawn is made again there).
// A shape larger than half a page gets a texture of its own, dropped after two seconds
// unused. Clear() forgets everything, as a change of the window's scale must.
//
// Each page serves one way of drawing: plain copies, or copies tinted and faded by
// SDL's colour and alpha modulation. SDL re-derives a texture's blitter (and allocates
// for it) whenever its modulation switches on or off, so a page never switches: a tinted
// page keeps both switched on, a full channel drawn as 254 of 255 (a difference no eye
// sees).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend/sdl/PictureResampler.h"
#include "engine/backend/sdl/SoftwareBlend.h"
#include "engine/core/Log.h"

namespace quenby::engine {

class SdlPictureCache {
 public:
  // What a shape is: its source (an id the caller gives each picture), its shape, and
  // whether it is drawn tinted; the angle is a whole step of 2 pi / angleSteps.
  struct Key {
    uint32_t source = 0;
    int16_t srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    int16_t width = 0, height = 0;
    int32_t angleStep = 0;
    int32_t angleSteps = 1;
    bool flipX = false;
    bool tinted = false;
    friend bool operator==(const Key&, const Key&) = default;
  };
  // Where a shape's pixels are: copy `src` of `texture`, ShapeBounds large, unscaled.
  struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    bool opaque = false;  // every pixel covers (only an unturned opaque source)
    // The pixels of `src` where the software renderer keeps them (straight-alpha ARGB),
    // `pitch` pixels a row apart, for drawing them without SDL's copy; nullptr when they
    // cannot be reached.
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    const RowSpan* spans = nullptr;  // one a row of `src`, when found (not for small ones)
  };

  // pageSize: pixels a side of each page (typical 1024, 4 MB); that many pages for plain
  // copies and for tinted ones (the swaying plants, bullets and nose of the densest level
  // fill about three pages; its trail of puffs, turning, growing and fading, nearly two: with
  // one, that page was emptied and made again every three seconds, some 50 µs a frame).
  SdlPictureCache(SDL_Renderer* renderer, Log& log, int pageSize = 1024, int plainPages = 4,
                  int tintedPages = 2);
  ~SdlPictureCache();
  SdlPictureCache(const SdlPictureCache&) = delete;
  SdlPictureCache& operator=(const SdlPictureCache&) = delete;

  // The shape's picture if it is kept, else nullptr (then Make it).
  const Picture* Find(const Key& key);
  // The shape's picture, resampled from `source` now; nullptr when it cannot be kept (no
  // page of its kind, or no texture for it): draw it otherwise. A picture stays where it
  // is until the next Make.
  const Picture* Make(const Key& key, const ArgbPixels& source);
  // Ends a drawn frame: pictures of their own not drawn for two seconds are dropped, and
  // a page not made yet is made.
  void EndFrame();
  // Forgets every picture (their pages stay, empty).
  void Clear();

  // Pictures kept, and how many were resampled since the start (a figure for tests).
  size_t Count() const { return live_; }
  uint64_t Resampled() const { return resampled_; }

 private:
  struct Shelf {
    int y = 0, height = 0, used = 0;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    const uint32_t* memory = nullptr;  // its pixels, as Picture::pixels
    int pitch = 0;
    std::unique_ptr<RowSpan[]> spans;  // the rows of its pictures' spans, first come
    size_t spansUsed = 0;
    bool tinted = false;
    std::vector<Shelf> shelves;
    int bottom = 0;  // first row no shelf holds
  };
  // A turned shape is turned from its picture upright at the same size, made once for
  // all its turns: one bilinear tap a pixel, where resampling the source again would take
  // four (the sway of a plant asks for a new turn every few frames).
  struct Upright {
    Key key;  // its angle 0, untinted
    ArgbPixels pixels;
    uint64_t lastUsed = 0;
  };
  struct Entry {
    Key key;
    Picture picture;
    int page = -1;  // -1: a texture of its own
    uint64_t lastUsed = 0;
    bool live = false;
  };

  static size_t Hash(const Key& key);
  int FindSlot(const Key& key) const;
  void Rebuild();
  bool Place(Page& page, int w, int h, SDL_Rect& at);
  int PageFor(bool tinted, int w, int h, SDL_Rect& at);
  void EmptyPage(int index);
  // Makes one more page of the kind if it has fewer than it may; false when it may not.
  bool MakePage(bool tinted);
  int PagesOfKind(bool tinted) const;
  const ArgbPixels& UprightFor(const Key& turned, const ArgbPixels& source);
  SDL_Texture* MakeTexture(int w, int h, bool tinted);
  // Where a texture's pixels are kept (nullptr unless the renderer draws in software).
  const uint32_t* MemoryOf(SDL_Texture* texture, int& pitch) const;

  SDL_Renderer* renderer_;
  Log& log_;
  bool software_ = false;
  int pageSize_;
  int plainPages_, tintedPages_;  // pages each kind may have
  std::vector<Page> pages_;
  std::vector<Entry> entries_;
  std::vector<int32_t> slots_;  // open addressing over entries_; -1 empty
  std::vector<uint32_t> pixels_;
  std::vector<Upright> uprights_;  // a few, each keeping its memory for the next
  ResampleScratch scratch_;
  size_t live_ = 0;
  uint64_t frame_ = 1;
  uint64_t resampled_ = 0;
  int currentPlain_ = -1;  // the page being filled, of each kind
  int currentTinted_ = -1;
};

}  // namespace quenby::engine
