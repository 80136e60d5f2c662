// The player of a typewriter text clip: while the clip plays, the character object's
// label shows the beginning of its own text in proportion to the clip's elapsed time.
// The timeline's start empties the label (keeping the text), its stop puts the whole
// text back. What is typed is the text in the player's language, so a language chosen
// while it types goes on in the new words. Lengths count UTF-16 units, like the texts the
// clips were written for: one a character in every script the game ships (Latin,
// Cyrillic, kana, Hangul, Han), never a byte of UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/timeline/PlayableBehaviour.h"

namespace quenby {

namespace engine {
class Label;
class Scene;
class UiSystem;
}  // namespace engine

class TextPlayableBehaviour : public engine::PlayableBehaviour {
 public:
  // The character object whose label is typed (a null handle or a destroyed node: every
  // step does nothing), in `scene`.
  void SetCharaObject(engine::Scene* scene, engine::NodeHandle node);
  // Translates the captured text each frame (null: typed as captured).
  void SetUi(const engine::UiSystem* ui) { ui_ = ui; }

  void OnGraphStart() override;
  void OnGraphStop() override;
  void ProcessFrame(const engine::FrameInfo& info) override;

  // How many UTF-16 units of a `length`-unit text show at localTime of duration seconds:
  // round-half-even of (t / d) * length in 32-bit floats, kept within 0..length.
  static size_t VisibleUnits(double localTime, double duration, size_t length);
  // The first `units` UTF-16 units of a UTF-8 text, as UTF-8. A cut through a surrogate
  // pair leaves out its first half, so the result is always a beginning of the text.
  static std::string Utf16Prefix(std::string_view utf8, size_t units);
  // The same written over `out`, whose memory is reused.
  static void AssignUtf16Prefix(std::string_view utf8, size_t units, std::string& out);
  // Length of a UTF-8 text in UTF-16 units.
  static size_t Utf16Length(std::string_view utf8);

  engine::NodeHandle charaObject;
  std::string text;

 private:
  engine::Label* FindLabel() const;

  engine::Scene* scene_ = nullptr;
  const engine::UiSystem* ui_ = nullptr;
};

}  // namespace quenby
