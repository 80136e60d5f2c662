/*
 * Fades the banner's group by scaling alphas: the first Show gathers a pointer to each label and
 * image alpha below the node, and Apply writes authored alpha times strength through them. Update
 * runs the clock and ends in Hide.
 */
#include "ui/LevelBanner.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace quenby {

// The pointers lead into the components themselves, so those must stay in place while the banner
// is used.
void LevelBanner::Collect(engine::Node& node) {
  engine::Scene& scene = node.GetScene();
  for (engine::NodeHandle handle : node.Children()) {
    engine::Node* child = scene.Get(handle);
    if (child == nullptr) continue;
    if (auto* label = child->GetComponent<engine::Label>()) {
      alphas_.emplace_back(&label->color.a, label->color.a);
      alphas_.emplace_back(&label->outlineColor.a, label->outlineColor.a);
    }
    if (auto* image = child->GetComponent<engine::Image>()) {
      alphas_.emplace_back(&image->color.a, image->color.a);
    }
    Collect(*child);
  }
}

void LevelBanner::Show(float seconds, float fadeSeconds) {
  seconds_ = std::max(seconds, 0.0f);
  fadeSeconds_ = std::clamp(fadeSeconds, 0.0f, seconds_);
  elapsed_ = 0;
  showing_ = true;
  // Gathered once only: a later pass could record half-faded alphas as authored.
  if (!collected_) {
    collected_ = true;
    Collect(GetNode());
  }
  GetNode().SetActive(true);
  Apply(1.0f);
}

void LevelBanner::Hide() {
  showing_ = false;
  GetNode().SetActive(false);
}

float LevelBanner::Strength() const {
  if (!showing_) return 0.0f;
  // With 1.5 s and a 0.5 s fade, fading starts at 1.0 and strength is 0.5 at 1.25.
  const float fadeFrom = seconds_ - fadeSeconds_;
  if (elapsed_ <= fadeFrom || fadeSeconds_ <= 0.0f) return 1.0f;
  return std::clamp(1.0f - (elapsed_ - fadeFrom) / fadeSeconds_, 0.0f, 1.0f);
}

void LevelBanner::Update(float deltaSeconds) {
  if (!showing_) return;
  elapsed_ += deltaSeconds;
  if (elapsed_ >= seconds_) {
    Hide();
    return;
  }
  Apply(Strength());
}

void LevelBanner::Apply(float strength) {
  for (auto& [alpha, authored] : alphas_) *alpha = authored * strength;
}

}  // namespace quenby
