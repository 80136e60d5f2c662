// The paint pictures of the paint shot kinds: any text, any line breaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/bullets/PaintPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quenby::engine::PaintPicture picture = quenby::engine::PaintPicture::Parse(text);
  // Both ways of counting the bullets must agree, or a pattern's total and its rows differ.
  if (picture.BulletCount() != quenby::engine::PaintPicture::CountBullets(text)) std::abort();
  return 0;
}
