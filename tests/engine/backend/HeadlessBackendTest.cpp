#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessHaptics.h"
#include "engine/backend/headless/HeadlessUrlOpener.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/platform/WebAddress.h"

namespace quenby::engine {
namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsWithAHostPass) {
  const std::pair<const char*, bool> cases[] = {
      {"https://twitter.com/orvane", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/Path?q=1#x", true},
      {"https://example.com:8080/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@b.c", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"http:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {" https://example.com", false},
      {"", false},
      // What one rule for the data check and the openers refuses beyond the scheme.
      {"hTtP://example.com", true},
      {"https://xn--80ak6aa92e.com/", true},
      {"https://user:pw@example.com/", false},
      {"https://example.com\\@evil.example/", false},
      {"https://evil.example\\.example.com/", false},
      {"https://example.com/%00", false},
      {"https://example.com/%1f", false},
      {"https://example.com/%7F", false},
      {"https://example.com/%zz", false},
      {"https://example.com/%20ok", true},
      {"https://ex\xd0\xb0mple.com/", false},  // a Cyrillic look-alike letter
      {"https://example.com/caf\xc3\xa9", false},
      {"https://example.com/\x7f", false},
      {"https://example.com:99999/", false},
      {"https://example.com:/", false},
      {"https://-example.com/", false},
      {"https://exa_mple.com/", false},
      {"https://example..com/", false},
  };
  for (const auto& [url, expected] : cases) {
    // The quotes in the message make a leading space or a line break in the failing address
    // visible.
    EXPECT_EQ(IsWebAddress(url), expected) << "url: '" << url << "'";
  }
  const std::string base = "https://example.com/";
  // The base is 20 characters long, so the padding brings this address to exactly
  // kMaxWebAddressLength, which still passes; the next line is one character longer and must fail.
  // The subtraction is unsigned, so the limit has to stay at 20 or more.
  EXPECT_TRUE(IsWebAddress(base + std::string(kMaxWebAddressLength - base.size(), 'a')));
  EXPECT_FALSE(IsWebAddress(base + std::string(kMaxWebAddressLength - base.size() + 1, 'a')));
  EXPECT_FALSE(IsWebAddress(base + std::string(1 << 20, 'a'))) << "a 1 MB address";
}

TEST(WebAddressTest, MessagesShowARefusedLinkShortAndOnOneLine) {
  // The line break turns into a question mark, so text after it cannot pose as a log line of its
  // own.
  EXPECT_EQ(WebAddressForMessage("https://a.example/\nError: forged"),
            "https://a.example/?Error: forged");
  // The prefix has 18 characters, and 18 + 5000 gives the 5018 looked for below: the shortened
  // message must still tell the full length.
  const std::string shown = WebAddressForMessage("https://a.example/" + std::string(5000, 'x'));
  EXPECT_LT(shown.size(), 200u) << shown;
  EXPECT_NE(shown.find("5018 characters"), std::string::npos) << shown;
}

struct LoggedLines {
  Log log;
  LoggedLines() {
    log.SetCapture(true);
    // Whatever goes to the file is discarded; the tests read the captured copy instead.
    log.OpenFile("/dev/null");
  }
};

TEST(HeadlessUrlOpenerTest, LogsWebAddressesAndRefusesTheRest) {
  // Declared before the opener, which is built on this log, so the log is destroyed after it.
  LoggedLines l;
  HeadlessUrlOpener opener(l.log);
  opener.Open("https://example.com/store");
  opener.Open("file:///home/user/.ssh/id_rsa");
  // Fatal on a wrong count, because the lines below index both entries.
  ASSERT_EQ(l.log.Captured().size(), 2u);
  EXPECT_EQ(l.log.Captured()[0], "Open URL: https://example.com/store");
  EXPECT_EQ(l.log.Captured()[1],
            "Warning: Open URL refused (only http and https links are opened): "
            "file:///home/user/.ssh/id_rsa");
  // The refused link leaves a warning in the log but no entry in this list.
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.com/store"});
}

TEST(HeadlessHapticsTest, LogsEachPatternByName) {
  LoggedLines l;
  HeadlessHaptics haptics(l.log);
  haptics.Initialize();
  haptics.Play(HapticKind::MediumImpact);
  haptics.Play(HapticKind::Success);
  haptics.Play(HapticKind::Failure);
  // Initialize writes a line of its own, so three patterns make four lines, while Played counts
  // just the three.
  const std::vector<std::string> expected = {"Haptics initialized (none on this device)",
                                             "Haptic MediumImpact", "Haptic Success",
                                             "Haptic Failure"};
  EXPECT_EQ(l.log.Captured(), expected);
  EXPECT_EQ(haptics.Played().size(), 3u);
}

TEST(CanvasSizeTest, TallerAndWiderWindowsExtendTheCanvas) {
  struct Case {
    int w, h;
    Vec2 canvas;
  };
  // The smaller of w/720 and h/1280 is the scale, and the other side grows. For 1080 x 2400 that
  // is min(1.5, 1.875) = 1.5, giving 720 x 1600. For 1280 x 720 it is 0.5625, and 1280 / 0.5625 =
  // 2275.6 becomes 2276. A window of no size gets the reference canvas.
  const Case cases[] = {
      {720, 1280, {720, 1280}},  {360, 640, {720, 1280}},   {1080, 2400, {720, 1600}},
      {1200, 1600, {960, 1280}}, {1280, 720, {2276, 1280}}, {0, 0, {720, 1280}},
  };
  for (const Case& c : cases) {
    const Vec2 got = CanvasSizeForWindow(c.w, c.h);
    // An exact float comparison works because the expected sizes are whole numbers; a canvas left
    // at 2275.6 would fail here.
    EXPECT_TRUE(got.x == c.canvas.x && got.y == c.canvas.y)
        << "window " << c.w << "x" << c.h << ": expected " << c.canvas.x << "x" << c.canvas.y
        << ", got " << got.x << "x" << got.y;
  }
}

// The canvas stops growing at the field the game draws; the window shows bars past it.
TEST(CanvasSizeTest, TheFieldLimitsHowFarTheCanvasGrows) {
  const Vec2 field{980, 1742};
  struct Case {
    int w, h;
    Vec2 limit;
    Vec2 canvas;
  };
  // The limit applies after the extension: 600 x 2400 has scale 0.833 and would reach a height of
  // 2880, which is cut to 1742.
  const Case cases[] = {
      {1920, 1080, field, {980, 1280}},       // maximised landscape: bars left and right
      {1200, 1600, field, {960, 1280}},       // within the field: extended as before
      {1080, 2400, field, {720, 1600}},       // a tall phone
      {600, 2400, field, {720, 1742}},        // taller than the field: bars above and below
      {720, 1280, field, {720, 1280}},        // the reference
      {1920, 1080, {600, 900}, {720, 1280}},  // a field smaller than the reference: never below it
  };
  for (const Case& c : cases) {
    // Without the third argument, as in the test above, a landscape window widens the canvas far
    // past this field's 980.
    const Vec2 got = CanvasSizeForWindow(c.w, c.h, c.limit);
    EXPECT_TRUE(got.x == c.canvas.x && got.y == c.canvas.y)
        << "window " << c.w << "x" << c.h << ", field " << c.limit.x << "x" << c.limit.y
        << ": expected " << c.canvas.x << "x" << c.canvas.y << ", got " << got.x << "x" << got.y;
  }
}

}  // namespace
}  // namespace quenby::engine
