#include "ui/TextPlayableBehaviour.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"

namespace quenby {

namespace {

// Decodes one code point at text[i], moving i past it; malformed bytes decode as U+FFFD
// one byte at a time, so every input has a length.
char32_t NextCodePoint(const std::string& text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<size_t>(extra) >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

size_t Utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

size_t TextPlayableBehaviour::Utf16Length(const std::string& utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) units += Utf16Units(NextCodePoint(utf8, i));
  return units;
}

std::string TextPlayableBehaviour::Utf16Prefix(const std::string& utf8, size_t units) {
  std::string out;
  AssignUtf16Prefix(utf8, units, out);
  return out;
}

void TextPlayableBehaviour::AssignUtf16Prefix(const std::string& utf8, size_t units,
                                              std::string& out) {
  out.clear();
  size_t used = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    const char32_t cp = NextCodePoint(utf8, i);
    const size_t n = Utf16Units(cp);
    if (used + n > units) break;
    used += n;
    // Well-formed characters are copied as they were; only malformed bytes become U+FFFD.
    if (cp == 0xFFFD && i - start == 1 && static_cast<unsigned char>(utf8[start]) >= 0x80) {
      AppendUtf8(out, cp);
    } else {
      out.append(utf8, start, i - start);
    }
  }
}

size_t TextPlayableBehaviour::VisibleUnits(double localTime, double duration, size_t length) {
  const float t = static_cast<float>(localTime);
  const float d = static_cast<float>(duration);
  const float r = t / d;
  const float a = r * static_cast<float>(length);
  // A clip of no length (or a time before its start) shows nothing or everything, never
  // a count outside the text.
  if (std::isnan(a) || a <= 0.0f) return 0;
  if (a >= static_cast<float>(length)) return length;
  // The default rounding mode rounds halves to the even neighbour (2.5 -> 2, 7.5 -> 8).
  return static_cast<size_t>(std::nearbyint(a));
}

void TextPlayableBehaviour::SetCharaObject(engine::Scene* scene, engine::NodeHandle node) {
  scene_ = scene;
  charaObject = node;
}

engine::Label* TextPlayableBehaviour::FindLabel() const {
  if (scene_ == nullptr || charaObject.IsNull()) return nullptr;
  engine::Node* node = scene_->Get(charaObject);
  return node != nullptr ? node->GetComponent<engine::Label>() : nullptr;
}

void TextPlayableBehaviour::OnGraphStart() {
  engine::Label* label = FindLabel();
  if (label == nullptr) return;
  text = label->text;
  label->text.clear();
}

void TextPlayableBehaviour::OnGraphStop() {
  engine::Label* label = FindLabel();
  if (label == nullptr) return;
  label->text = text;
}

void TextPlayableBehaviour::ProcessFrame(const engine::FrameInfo& info) {
  engine::Label* label = FindLabel();
  if (label == nullptr) return;
  const size_t n = VisibleUnits(info.localTime, info.duration, Utf16Length(text));
  // Into the label's own string: a clip typing for seconds costs no allocation a frame.
  AssignUtf16Prefix(text, n, label->text);
}

}  // namespace quenby
