/*
 * Turns paint text into stored rows and counts their '*' marks, with or without storing them; both
 * routes split the text through ForEachRow, so their counts agree.
 */
#include "engine/bullets/PaintPicture.h"

#include <algorithm>

namespace quenby::engine {

PaintPicture PaintPicture::Parse(std::string_view text) {
  PaintPicture picture;
  // Each row is copied into its own string, so the picture may outlive the text.
  ForEachRow(text, [&](std::string_view row) { picture.rows.emplace_back(row); });
  return picture;
}

int PaintPicture::BulletCount() const {
  int n = 0;
  for (const std::string& row : rows)
    n += static_cast<int>(std::count(row.begin(), row.end(), '*'));
  return n;
}

int PaintPicture::CountBullets(std::string_view text) {
  int n = 0;
  ForEachRow(text, [&](std::string_view row) {
    n += static_cast<int>(std::count(row.begin(), row.end(), '*'));
  });
  return n;
}

}  // namespace quenby::engine
