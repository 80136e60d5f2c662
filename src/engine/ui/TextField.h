// A one-line text entry: a tap focuses it (the focused field receives typed text and
// Backspace; Return or a press elsewhere ends the editing). It draws its text, or the
// placeholder while empty, left-aligned with a padding, and a caret after the text while
// focused. Its background is the Image on its node.
#pragma once

#include <string>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/IUiDrawable.h"
#include "engine/ui/Selectable.h"

namespace quenby::engine {

class TextField : public Selectable, public IUiDrawable {
 public:
  std::string placeholder;  // shown greyed while the text is empty
  float fontSize = 40.0f;   // px at scale 1
  Color textColor = Color::Black();
  Color placeholderColor{0.5f, 0.5f, 0.5f, 1.0f};
  float padding = 16.0f;      // px from the left edge to the text
  size_t characterLimit = 0;  // code points; 0 = no limit

  const std::string& Text() const { return text_; }
  // Replaces the text (cut to characterLimit on a code-point boundary); reports a change.
  void SetText(const std::string& text);
  bool IsFocused() const { return focused_; }
  // The text after each change.
  Observable<std::string> OnValueChanged() const { return changed_.AsObservable(); }
  // The text when editing ends (Return, or focus lost).
  Observable<std::string> OnEndEdit() const { return ended_.AsObservable(); }

  // Called by the UI system: typed UTF-8 while focused; invalid UTF-8 is dropped whole.
  void InsertText(const std::string& utf8);
  // Removes the last code point (Backspace).
  void Backspace();
  void Focus() { focused_ = true; }
  void Unfocus();

  void DrawUi(const UiSystem& ui, const UiLayout& layout, DrawList& out) const override;

 protected:
  void OnTap() override { Focus(); }

 private:
  std::string text_;
  bool focused_ = false;
  Subject<std::string> changed_;
  Subject<std::string> ended_;
};

}  // namespace quenby::engine
