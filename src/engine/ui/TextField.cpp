/*
 * Holds the text of an input field, edits it at its end and draws it with a caret. Typing and
 * deleting need focus and go through SetText, which applies the character limit and reports
 * changes; SetText itself works without focus. The helpers at the top keep edits on whole UTF-8
 * code points.
 */
#include "engine/ui/TextField.h"

#include "engine/ui/UiSystem.h"

namespace quenby::engine {

namespace {

// Length in bytes of the well-formed UTF-8 sequence starting at s[i], or 0 when it is
// malformed (bad lead byte, missing continuation, overlong or surrogate forms).
size_t SequenceLength(const std::string& s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  size_t n = 0;
  unsigned min = 0;
  unsigned cp = 0;
  if (lead < 0x80) return 1;
  // The lead byte gives the length, the first payload bits and the smallest code point allowed at
  // that length. C3 A9 yields 3, then 3 * 64 + 0x29 = 0xE9; C0 80 yields 0, below 0x80, and is
  // refused as overlong.
  if ((lead & 0xE0) == 0xC0) {
    n = 2, min = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3, min = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool IsValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// The longest beginning of s with at most `limit` code points.
std::string FirstCodePoints(const std::string& s, size_t limit) {
  size_t i = 0;
  for (size_t count = 0; i < s.size() && count < limit; ++count) {
    const size_t n = SequenceLength(s, i);
    // A malformed byte counts as one code point, so the walk still moves forward.
    i += n == 0 ? 1 : n;
  }
  return s.substr(0, i);
}

}  // namespace

// The comparison follows the cut, so typing into a full field raises no change.
void TextField::SetText(const std::string& text) {
  std::string next = characterLimit > 0 ? FirstCodePoints(text, characterLimit) : text;
  if (next == text_) return;
  text_ = std::move(next);
  changed_.OnNext(text_);
}

void TextField::InsertText(const std::string& utf8) {
  if (!focused_ || utf8.empty() || !IsValidUtf8(utf8)) return;
  SetText(text_ + utf8);
}

// For "a" followed by C3 A9, end moves from 2 back to 1 and "a" remains.
void TextField::Backspace() {
  if (!focused_ || text_.empty()) return;
  size_t end = text_.size() - 1;
  // Step back over continuation bytes to the start of the last code point.
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  SetText(text_.substr(0, end));
}

void TextField::Unfocus() {
  if (!focused_) return;
  // Cleared before subscribers hear of it, so an Unfocus call from one of them returns at once.
  focused_ = false;
  ended_.OnNext(text_);
}

void TextField::DrawUi(const UiSystem& ui, const UiLayout& layout, DrawList& out) const {
  const float size = fontSize * layout.scale.y;
  const float left = layout.topLeft.x + padding * layout.scale.x;
  const float middle = layout.Centre().y;
  const bool empty = text_.empty();
  if (!empty || !placeholder.empty()) {
    TextRun run;
    run.sizePx = size;
    run.position = {left, middle};
    run.align = TextAlign::Left;
    run.color = empty ? placeholderColor : textColor;
    out.AddText(run, empty ? ui.Translate(placeholder) : std::string_view(text_));
  }
  if (focused_) {
    const float x = left + (empty ? 0.0f : ui.MeasureText(text_, size).x);
    const float width = std::max(2.0f, size * 0.06f);
    out.AddRect({x, middle - size * 0.5f}, {width, size}, textColor);
  }
}

}  // namespace quenby::engine
