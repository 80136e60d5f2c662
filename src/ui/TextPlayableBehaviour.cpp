#include "ui/TextPlayableBehaviour.h"

#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

namespace quenby {

namespace {

size_t Utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

}  // namespace

size_t TextPlayableBehaviour::Utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) units += Utf16Units(engine::NextCodePoint(utf8, i));
  return units;
}

std::string TextPlayableBehaviour::Utf16Prefix(std::string_view utf8, size_t units) {
  std::string out;
  AssignUtf16Prefix(utf8, units, out);
  return out;
}

void TextPlayableBehaviour::AssignUtf16Prefix(std::string_view utf8, size_t units,
                                              std::string& out) {
  out.clear();
  size_t used = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    const char32_t cp = engine::NextCodePoint(utf8, i);
    const size_t n = Utf16Units(cp);
    if (used + n > units) break;
    used += n;
    // Well-formed characters are copied as they were; only malformed bytes become U+FFFD.
    if (cp == 0xFFFD && i - start == 1 && static_cast<unsigned char>(utf8[start]) >= 0x80) {
      engine::AppendUtf8(out, cp);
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
  const std::string_view shown = ui_ != nullptr ? ui_->Translate(text) : std::string_view(text);
  const size_t n = VisibleUnits(info.localTime, info.duration, Utf16Length(shown));
  // Into the label's own string: a clip typing for seconds costs no allocation a frame.
  AssignUtf16Prefix(shown, n, label->text);
}

}  // namespace quenby
