#include "engine/backend/sdl/SdlPictureCache.h"

#include <algorithm>

namespace quenby::engine {

namespace {

constexpr size_t kMaxEntries = 8192;
constexpr size_t kSlots = 2 * kMaxEntries;  // a power of two
// A picture of its own not drawn for this many frames (two seconds) is dropped.
constexpr uint64_t kKeepFrames = 120;
// A shelf takes a picture up to this much lower than itself, so rows of equal bullets or
// particles pack without wasting a page on gaps.
constexpr float kShelfSlack = 1.25f;
// Upright pictures kept for turning: a few plants, each in the sizes of its sway.
constexpr size_t kUprights = 32;
// Pixels each keeps room for from the start: a plant at its shown size, with room to spare.
constexpr size_t kUprightRoom = 160 * 160;
// Pictures this wide or wider keep the spans of their rows: the plants, the face, the
// widgets. A bullet or a puff is drawn whole as fast.
constexpr int kSpansFrom = 32;

PictureShape ShapeOf(const SdlPictureCache::Key& key) {
  PictureShape shape;
  shape.srcX = key.srcX;
  shape.srcY = key.srcY;
  shape.srcW = key.srcW;
  shape.srcH = key.srcH;
  shape.flipX = key.flipX;
  shape.width = key.width;
  shape.height = key.height;
  shape.radians = key.angleStep == 0 ? 0.0f
                                     : static_cast<float>(key.angleStep) * 6.2831853071795864f /
                                           static_cast<float>(key.angleSteps);
  return shape;
}

}  // namespace

SdlPictureCache::SdlPictureCache(SDL_Renderer* renderer, Log& log, int pageSize, int plainPages,
                                 int tintedPages)
    : renderer_(renderer),
      log_(log),
      pageSize_(pageSize),
      plainPages_(plainPages),
      tintedPages_(tintedPages) {
  SDL_RendererInfo info;
  software_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  entries_.reserve(kMaxEntries);
  slots_.assign(kSlots, -1);
  pages_.reserve(static_cast<size_t>(plainPages + tintedPages));
  uprights_.resize(kUprights);
  for (Upright& u : uprights_) u.pixels.pixels.reserve(kUprightRoom);
  // Room for the largest picture a page takes, so resampling one allocates nothing.
  pixels_.resize(static_cast<size_t>(pageSize_ / 2) * static_cast<size_t>(pageSize_ / 2));
}

bool SdlPictureCache::MakePage(bool tinted) {
  if (PagesOfKind(tinted) >= (tinted ? tintedPages_ : plainPages_)) return false;
  Page page;
  page.tinted = tinted;
  page.texture = MakeTexture(pageSize_, pageSize_, tinted);
  if (page.texture == nullptr) {
    // Said once; the kind keeps the pages it has.
    (tinted ? tintedPages_ : plainPages_) = PagesOfKind(tinted);
    return false;
  }
  page.memory = MemoryOf(page.texture, page.pitch);
  // A page holds this many rows of pictures kSpansFrom wide at most.
  if (page.memory != nullptr) {
    page.spans.reset(
        new RowSpan[static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_ / kSpansFrom)]);
  }
  // A page of pictures a few pixels high holds a few hundred shelves at most.
  page.shelves.reserve(static_cast<size_t>(pageSize_ / 4));
  // SDL prepares a texture's way onto the screen (and allocates for it) on its first
  // copy: one transparent pixel now, rather than the first picture mid-round.
  const SDL_Rect pixel{0, 0, 1, 1};
  SDL_RenderCopy(renderer_, page.texture, &pixel, &pixel);
  pages_.push_back(std::move(page));
  return true;
}

int SdlPictureCache::PagesOfKind(bool tinted) const {
  return static_cast<int>(std::count_if(pages_.begin(), pages_.end(),
                                        [tinted](const Page& p) { return p.tinted == tinted; }));
}

SdlPictureCache::~SdlPictureCache() {
  for (const Entry& e : entries_) {
    if (e.live && e.page < 0 && e.picture.texture != nullptr) SDL_DestroyTexture(e.picture.texture);
  }
  for (const Page& p : pages_) SDL_DestroyTexture(p.texture);
}

size_t SdlPictureCache::Hash(const Key& k) {
  uint64_t h = 0xcbf29ce484222325ULL;
  auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 0x100000001b3ULL;
    h ^= h >> 29;
  };
  mix(k.source);
  mix((static_cast<uint64_t>(static_cast<uint16_t>(k.srcX)) << 48) |
      (static_cast<uint64_t>(static_cast<uint16_t>(k.srcY)) << 32) |
      (static_cast<uint64_t>(static_cast<uint16_t>(k.srcW)) << 16) | static_cast<uint16_t>(k.srcH));
  mix((static_cast<uint64_t>(static_cast<uint16_t>(k.width)) << 48) |
      (static_cast<uint64_t>(static_cast<uint16_t>(k.height)) << 32) |
      static_cast<uint32_t>(k.angleStep));
  mix((static_cast<uint64_t>(static_cast<uint32_t>(k.angleSteps)) << 2) | (k.flipX ? 1u : 0u) |
      (k.tinted ? 2u : 0u));
  return static_cast<size_t>(h);
}

int SdlPictureCache::FindSlot(const Key& key) const {
  for (size_t i = Hash(key) & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
    const int32_t e = slots_[i];
    if (e < 0 || entries_[static_cast<size_t>(e)].key == key) return static_cast<int>(i);
  }
}

void SdlPictureCache::Rebuild() {
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live; }),
      entries_.end());
  std::fill(slots_.begin(), slots_.end(), -1);
  for (size_t i = 0; i < entries_.size(); ++i) {
    slots_[static_cast<size_t>(FindSlot(entries_[i].key))] = static_cast<int32_t>(i);
  }
  live_ = entries_.size();
}

const uint32_t* SdlPictureCache::MemoryOf(SDL_Texture* texture, int& pitch) const {
  pitch = 0;
  if (!software_) return nullptr;
  // The software renderer keeps a streaming texture as a surface, and locking it hands
  // out that surface's pixels themselves, for as long as the texture lives.
  void* pixels = nullptr;
  int bytes = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &bytes) != 0) return nullptr;
  SDL_UnlockTexture(texture);
  if (pixels == nullptr || bytes % static_cast<int>(sizeof(uint32_t)) != 0) return nullptr;
  pitch = bytes / static_cast<int>(sizeof(uint32_t));
  return static_cast<const uint32_t*>(pixels);
}

SDL_Texture* SdlPictureCache::MakeTexture(int w, int h, bool tinted) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (t == nullptr) {
    log_.Error("A picture texture of {0}x{1} could not be made ({2})", w, h, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Copies are never scaled; should one be, SDL's nearest texel keeps the blitter fast.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  if (tinted) {
    SDL_SetTextureColorMod(t, 254, 254, 254);
    SDL_SetTextureAlphaMod(t, 254);
  }
  return t;
}

bool SdlPictureCache::Place(Page& page, int w, int h, SDL_Rect& at) {
  Shelf* best = nullptr;
  for (Shelf& s : page.shelves) {
    if (s.height >= h &&
        static_cast<float>(s.height) <= static_cast<float>(h) * kShelfSlack + 2.0f &&
        s.used + w <= pageSize_ && (best == nullptr || s.height < best->height)) {
      best = &s;
    }
  }
  if (best == nullptr) {
    if (page.bottom + h > pageSize_ || page.shelves.size() == page.shelves.capacity()) return false;
    page.shelves.push_back({page.bottom, h, 0});
    page.bottom += h;
    best = &page.shelves.back();
  }
  at = {best->used, best->y, w, h};
  best->used += w;
  return true;
}

void SdlPictureCache::EmptyPage(int index) {
  for (Entry& e : entries_) {
    if (e.live && e.page == index) e.live = false;
  }
  Page& page = pages_[static_cast<size_t>(index)];
  page.shelves.clear();
  page.bottom = 0;
  page.spansUsed = 0;
  Rebuild();
}

int SdlPictureCache::PageFor(bool tinted, int w, int h, SDL_Rect& at) {
  int& current = tinted ? currentTinted_ : currentPlain_;
  if (current >= 0 && Place(pages_[static_cast<size_t>(current)], w, h, at)) return current;
  // A page not made yet (they are made one a frame from the first) is taken before
  // one is emptied.
  if (MakePage(tinted)) {
    current = static_cast<int>(pages_.size()) - 1;
    return Place(pages_.back(), w, h, at) ? current : -1;
  }
  // The kind's pages are filled in turn, and the next in turn is emptied to take more:
  // pictures still drawn are made again in the page being filled, so what is drawn every
  // frame gathers in the newest pages and what is no longer drawn goes with the oldest.
  const int count = static_cast<int>(pages_.size());
  for (int n = 1; n <= count; ++n) {
    const int i = ((current < 0 ? -1 : current) + n) % count;
    if (pages_[static_cast<size_t>(i)].tinted != tinted) continue;
    EmptyPage(i);
    current = i;
    return Place(pages_[static_cast<size_t>(i)], w, h, at) ? i : -1;
  }
  return -1;
}

const ArgbPixels& SdlPictureCache::UprightFor(const Key& turned, const ArgbPixels& source) {
  Key key = turned;
  key.angleStep = 0;
  key.angleSteps = 1;
  key.tinted = false;
  Upright* oldest = &uprights_.front();
  for (Upright& u : uprights_) {
    if (u.lastUsed > 0 && u.key == key) {
      u.lastUsed = frame_;
      return u.pixels;
    }
    if (u.lastUsed < oldest->lastUsed) oldest = &u;
  }
  const PictureShape shape = ShapeOf(key);
  oldest->key = key;
  oldest->lastUsed = frame_;
  oldest->pixels.width = key.width;
  oldest->pixels.height = key.height;
  // Grows to the largest it has held, then keeps that memory.
  oldest->pixels.pixels.resize(static_cast<size_t>(key.width) * static_cast<size_t>(key.height));
  ResampleShape(source, shape, oldest->pixels.pixels.data(), key.width, scratch_);
  return oldest->pixels;
}

const SdlPictureCache::Picture* SdlPictureCache::Find(const Key& key) {
  const int32_t e = slots_[static_cast<size_t>(FindSlot(key))];
  if (e < 0) return nullptr;
  Entry& entry = entries_[static_cast<size_t>(e)];
  entry.lastUsed = frame_;
  return &entry.picture;
}

const SdlPictureCache::Picture* SdlPictureCache::Make(const Key& key, const ArgbPixels& source) {
  if (const Picture* kept = Find(key)) return kept;

  const PictureShape shape = ShapeOf(key);
  int w = 0, h = 0;
  ShapeBounds(shape, w, h);
  if (w <= 0 || h <= 0) return nullptr;
  if (live_ >= kMaxEntries) {
    // As many shapes as the table holds: the page filled next makes room.
    const int next = key.tinted ? currentTinted_ : currentPlain_;
    if (next >= 0) EmptyPage((next + 1) % static_cast<int>(pages_.size()));
    if (live_ >= kMaxEntries) return nullptr;
  }

  Entry entry;
  entry.key = key;
  entry.lastUsed = frame_;
  entry.live = true;
  const bool own = w > pageSize_ / 2 || h > pageSize_ / 2;
  std::vector<uint32_t> ownPixels;
  uint32_t* pixels = pixels_.data();
  if (own) {
    entry.picture.texture = MakeTexture(w, h, key.tinted);
    if (entry.picture.texture == nullptr) return nullptr;
    entry.picture.src = {0, 0, w, h};
    entry.picture.pixels = MemoryOf(entry.picture.texture, entry.picture.pitch);
    ownPixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    pixels = ownPixels.data();
  } else {
    entry.page = PageFor(key.tinted, w, h, entry.picture.src);
    if (entry.page < 0) return nullptr;
    Page& page = pages_[static_cast<size_t>(entry.page)];
    entry.picture.texture = page.texture;
    if (page.memory != nullptr) {
      entry.picture.pixels =
          page.memory + static_cast<size_t>(entry.picture.src.y) * static_cast<size_t>(page.pitch) +
          static_cast<size_t>(entry.picture.src.x);
      entry.picture.pitch = page.pitch;
    }
  }
  if (key.angleStep == 0) {
    ResampleShape(source, shape, pixels, w, scratch_);
  } else {
    const ArgbPixels& upright = UprightFor(key, source);
    PictureShape turn = shape;
    turn.srcX = turn.srcY = 0;
    turn.srcW = upright.width;
    turn.srcH = upright.height;
    turn.flipX = false;  // the upright picture is mirrored already
    ResampleShape(upright, turn, pixels, w, scratch_);
  }
  ++resampled_;
  bool opaque = key.angleStep == 0;
  for (size_t i = 0, n = static_cast<size_t>(w) * static_cast<size_t>(h); opaque && i < n; ++i) {
    opaque = (pixels[i] >> 24) == 0xff;
  }
  entry.picture.opaque = opaque;
  if (entry.page >= 0 && w >= kSpansFrom && !opaque) {
    Page& page = pages_[static_cast<size_t>(entry.page)];
    // Never short: pictures this wide cannot cover more rows than the page's pixels allow.
    const size_t room =
        static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_ / kSpansFrom);
    if (page.spans != nullptr && page.spansUsed + static_cast<size_t>(h) <= room) {
      RowSpan* spans = page.spans.get() + page.spansUsed;
      page.spansUsed += static_cast<size_t>(h);
      FindRowSpans(pixels, static_cast<size_t>(w), w, h, spans);
      entry.picture.spans = spans;
    }
  }
  if (own && opaque) SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_NONE);
  SDL_UpdateTexture(entry.picture.texture, &entry.picture.src, pixels,
                    w * static_cast<int>(sizeof(uint32_t)));

  // An emptied page may have moved every entry: the slot is looked up now.
  const int slot = FindSlot(key);
  entries_.push_back(entry);
  slots_[static_cast<size_t>(slot)] = static_cast<int32_t>(entries_.size() - 1);
  ++live_;
  return &entries_.back().picture;
}

void SdlPictureCache::EndFrame() {
  bool dropped = false;
  for (Entry& e : entries_) {
    if (e.live && e.page < 0 && frame_ - e.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(e.picture.texture);
      e.live = false;
      dropped = true;
    }
  }
  if (dropped) Rebuild();
  // The pages not made yet, one a frame: none is left to make in the middle of a round,
  // and the first frame makes only what it draws on.
  if (!MakePage(false)) MakePage(true);
  ++frame_;
}

void SdlPictureCache::Clear() {
  for (Entry& e : entries_) {
    if (e.live && e.page < 0) SDL_DestroyTexture(e.picture.texture);
    e.live = false;
  }
  for (Page& p : pages_) {
    p.shelves.clear();
    p.bottom = 0;
    p.spansUsed = 0;
  }
  currentPlain_ = currentTinted_ = -1;
  Rebuild();
}

}  // namespace quenby::engine
