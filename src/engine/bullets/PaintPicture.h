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
  // The same count straight from the text, without building the picture.
  static int CountBullets(std::string_view text);

  // Calls fn(std::string_view row) for every row of the text, top row first.
  template <typename F>
  static void ForEachRow(std::string_view text, F&& fn) {
    size_t start = 0;
    auto take = [&](size_t end) {
      const std::string_view line = text.substr(start, end - start);
      if (!line.empty() && line.front() != '#') fn(line);
    };
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\n' && text[i] != '\r') continue;
      take(i);
      // "\r\n" is one line break, not two.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
    if (start < text.size()) take(text.size());
  }
};

}  // namespace quenby::engine
