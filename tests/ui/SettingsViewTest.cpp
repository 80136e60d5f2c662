/*
 * Checks how the settings view folds and unfolds its Twitter link, shows or hides the two
 * sibling-game links, and decides which addresses to open. The fixture brings the view to its
 * state after start-up, and the tests then call the view as the game would. Opened addresses land
 * in the fixture's recording list, urls.opened, so no browser is needed.
 */
#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "ui/SettingsView.h"
#include "ui/SettingsViewBuilder.h"
#include "ui/ViewFixture.h"

namespace quenby {
namespace {

SettingsView::Settings TestSettings() {
  SettingsView::Settings s;
  // The addresses mix https and http, as both must be accepted.
  s.twitterURL = "https://twitter.example/orvane";
  s.buttonIntervalTime = 0.5f;
  s.vantleAndroidURL = "https://play.example/vantle";
  s.skerrowAndroidURL = "http://play.example/skerrow";
  return s;
}

struct SettingsViewTest : testing::ViewFixture {
  SettingsView* view = nullptr;
  void SetUp() override {
    ViewFixture::SetUp();
    view = &CreateSettingsView(engine, TestSettings(), layout);
    // As the level manager leaves it after start-up.
    view->ShowAllUI(true);
    // Comes after ShowAllUI so that the link starts folded whatever that call did to it.
    view->SetTwitterButton(false);
  }
  // The title state's settings toggle.
  void PressSettings() {
    // isFirstView picks the direction, so repeated presses alternate: the first unfolds the link,
    // the second folds it and the third unfolds it again.
    if (view->isFirstView) {
      view->SetSecondViewUI(true);
    } else {
      view->SetFirstViewUI(true);
    }
  }
  bool TwitterShown() const { return view->twitterButton->GetNode().ActiveSelf(); }
};

TEST_F(SettingsViewTest, SettingsPressesFoldAndUnfoldTheTwitterLink) {
  EXPECT_TRUE(view->isFirstView);
  EXPECT_FALSE(TwitterShown());
  const bool expectedTwitter[] = {true, false, true};
  for (int press = 0; press < 3; ++press) {
    PressSettings();
    EXPECT_EQ(TwitterShown(), expectedTwitter[press]) << "after press " << press + 1;
    EXPECT_EQ(view->isFirstView, !expectedTwitter[press]) << "after press " << press + 1;
    EXPECT_TRUE(view->settingsButton->GetNode().ActiveSelf()) << "after press " << press + 1;
  }
}

TEST_F(SettingsViewTest, SiblingLinksAreTaggedWorldObjectsACircleCastFinds) {
  for (auto [node, tag] :
       {std::pair{view->vantleButton, "Vantle"}, {view->skerrowButton, "Skerrow"}}) {
    EXPECT_EQ(node->Tag(), tag);
    EXPECT_EQ(node->Parent(), nullptr) << tag << " lives in the world, not on a canvas";
    const engine::Vec3 at = node->WorldPosition();
    // With a zero direction the cast does not travel, so it acts as a touch test: it finds what
    // lies within 0.1 of the point.
    const auto hit = engine.physics.CircleCast({at.x, at.y}, 0.1f, {0, 0});
    ASSERT_TRUE(hit.has_value()) << tag;
    EXPECT_EQ(*hit, node->Handle()) << tag;
  }
  view->SetMoreGames(false);
  const engine::Vec3 at = view->vantleButton->WorldPosition();
  EXPECT_FALSE(engine.physics.CircleCast({at.x, at.y}, 0.1f, {0, 0}).has_value())
      << "a hidden link cannot be touched";
}

TEST_F(SettingsViewTest, AfterARoundTheSiblingLinksStayHidden) {
  view->ShowAllUI(false);  // the round starts
  view->SetMoreGames(false);
  // Going back to the first view restores the settings button but must not bring back the links
  // that SetMoreGames(false) hid.
  view->SetFirstViewUI(true);  // back on the title
  EXPECT_TRUE(view->settingsButton->GetNode().ActiveSelf());
  EXPECT_FALSE(TwitterShown());
  EXPECT_FALSE(view->vantleButton->ActiveSelf());
  EXPECT_FALSE(view->skerrowButton->ActiveSelf());
  EXPECT_TRUE(view->isFirstView);
}

TEST_F(SettingsViewTest, OpensOnlyWebAddresses) {
  const struct {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://twitter.example/orvane", true},
      {"HTTP://twitter.example/orvane", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;end", false},
      {"https://", false},
      {"", false},
      {" https://twitter.example", false},
  };
  for (const auto& tc : cases) {
    // The list outlives each row, so it is emptied to keep an earlier address from counting for
    // this one.
    urls.opened.clear();
    view->_settings.twitterURL = tc.url;
    view->OpenTwitter();
    if (tc.opened) {
      EXPECT_THAT(urls.opened, ::testing::ElementsAre(tc.url)) << tc.url;
    } else {
      EXPECT_THAT(urls.opened, ::testing::IsEmpty()) << tc.url;
      // A refusal must also be logged, and the newest line has to name the settings field at
      // fault.
      EXPECT_THAT(engine.log.Captured().back(), ::testing::HasSubstr("twitterURL")) << tc.url;
    }
  }
  urls.opened.clear();
  // The table left its last address in _settings, so the full set is put back before the other two
  // links are tried.
  view->_settings = TestSettings();
  view->OpenVantle();
  view->OpenSkerrow();
  EXPECT_THAT(urls.opened,
              ::testing::ElementsAre("https://play.example/vantle", "http://play.example/skerrow"));
}

}  // namespace
}  // namespace quenby
