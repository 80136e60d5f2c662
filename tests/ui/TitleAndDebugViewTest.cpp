/*
 * Checks which title widgets show in each state, and that the debug panel reacts to presses only
 * while it is visible. Both views are built from the authored layout that the fixture loads. The
 * title test calls the view's methods, while the debug test sends pointer events through whole
 * engine frames.
 */
#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "ui/DebugViewBuilder.h"
#include "ui/TitleViewBuilder.h"
#include "ui/ViewFixture.h"

namespace quenby {
namespace {

using TitleViewTest = testing::ViewFixture;
using DebugViewTest = testing::ViewFixture;

TEST_F(TitleViewTest, OperationsShowAndHideTheirWidgets) {
  TitleView& view = CreateTitleView(engine, layout);
  auto shown = [](const engine::Component* w) { return w->GetNode().ActiveSelf(); };
  // Building the view is not enough: the first state is checked only after this call.
  engine.Start();  // the view's start-up runs with the scene's
  EXPECT_TRUE(shown(view.nameLabel));
  EXPECT_TRUE(shown(view.playButton));
  EXPECT_FALSE(shown(view.progressLabel));
  EXPECT_FALSE(shown(view.playNowButton));
  view.ShowConnecting();
  EXPECT_TRUE(shown(view.progressLabel));
  EXPECT_FALSE(shown(view.nameLabel));
  EXPECT_FALSE(shown(view.playButton));
  EXPECT_FALSE(shown(view.playNowButton)) << "ShowConnecting leaves the play-now button";
  view.ShowPlayNow();
  EXPECT_TRUE(shown(view.playNowButton));
}

TEST_F(DebugViewTest, HiddenPanelTakesNoPresses) {
  // Each pass builds its own engine, so the two panels never share a scene; only the layout comes
  // from the fixture.
  for (bool visible : {false, true}) {
    engine::Engine fresh{engine::Platform{}};
    DebugView& view = CreateDebugView(fresh, layout, visible);
    int deletes = 0;
    view.deleteButton->OnClick().Subscribe([&](const engine::Unit&) { ++deletes; });
    const auto centre = fresh.ui.WidgetCentre(view.deleteButton->GetNode());
    // A hidden button must still have a centre, so the press really lands on its place and the
    // count of 0 means it was ignored.
    ASSERT_TRUE(centre.has_value());
    fresh.RunFrame({testing::Pointer(engine::InputEventKind::PointerDown, *centre)});
    fresh.RunFrame({testing::Pointer(engine::InputEventKind::PointerUp, *centre)});
    EXPECT_EQ(deletes, visible ? 1 : 0) << "visible = " << visible;
    EXPECT_FALSE(view.levelOneOnly->IsOn()) << "the switch starts off";
  }
}

}  // namespace
}  // namespace quenby
