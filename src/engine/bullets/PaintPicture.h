// A picture drawn in bullets, parsed from a paint template's text: one row per line (line
// feed, carriage return or both end a line), empty lines and lines starting with '#'
// dropped, '*' a bullet and any other character a gap. Rows may differ in length.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenby::engine {

struct PaintPicture {
  std::vector<std::string> rows;  // in text order: the top row first

  static PaintPicture Parse(std::string_view text);
  // Number of '*' in the picture: how many bullets one firing emits.
  int BulletCount() const;
};

}  // namespace quenby::engine
