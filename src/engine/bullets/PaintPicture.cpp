#include "engine/bullets/PaintPicture.h"

#include <algorithm>

namespace quenby::engine {

PaintPicture PaintPicture::Parse(std::string_view text) {
  PaintPicture picture;
  size_t start = 0;
  auto take = [&](size_t end) {
    const std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.front() != '#') picture.rows.emplace_back(line);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    take(i);
    // "\r\n" is one line break, not two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) take(text.size());
  return picture;
}

int PaintPicture::BulletCount() const {
  int n = 0;
  for (const std::string& row : rows)
    n += static_cast<int>(std::count(row.begin(), row.end(), '*'));
  return n;
}

}  // namespace quenby::engine
