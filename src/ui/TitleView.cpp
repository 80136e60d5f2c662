/*
 * Switches the title widgets by setting their nodes active or inactive; ShowConnecting leaves the
 * play-now button as it was, and ShowPlayNow touches nothing but that button.
 */
#include "ui/TitleView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"

namespace quenby {

namespace {
void Show(engine::Component& widget, bool shown) { widget.GetNode().SetActive(shown); }
}  // namespace

void TitleView::Initialize() {
  Show(*nameLabel, true);
  Show(*playButton, true);
  Show(*progressLabel, false);
  Show(*playNowButton, false);
}

void TitleView::ShowConnecting() {
  Show(*progressLabel, true);
  Show(*nameLabel, false);
  Show(*playButton, false);
}

void TitleView::ShowPlayNow() { Show(*playNowButton, true); }

}  // namespace quenby
