// A rewarded-video SDK that needs no network: after Init it "loads" for LoadSeconds of
// game time and then has a video ready. Showing it plays a full-screen house video of
// the studio's sibling products (slides with a slow pan and zoom, crossfades, a progress
// bar, a close button top right) and pays the reward only when watched to the end;
// closing early pays nothing. While it shows, only its jingle is heard. After each show
// it loads again. Scripts and tests steer it (SetAvailable, ForceReward, ForceClose,
// ForceFail). A real ad network's SDK sits behind the same interface on a phone build.
//
// Events are raised on the main thread, from the calls below and from Advance, which the
// node made by Attach calls every frame on game time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/IRewardedVideoSdk.h"
#include "engine/scene/Node.h"

namespace quenby::engine {

class Engine;
class Button;
class Image;

class OfflineRewardedVideo : public IRewardedVideoSdk {
 public:
  // One picture of the house video.
  struct Slide {
    std::string texture;  // data-relative, e.g. "art/vantle_promo.png"
    float seconds = 0;    // time on screen, e.g. 3
    float zoomFrom = 1;   // scale at the slide's start (1 = fills the screen's width)
    float zoomTo = 1;     // scale at its end, e.g. 1.08 for a gentle push in
    Vec2 panFrom;         // offset of the picture's centre at the start, canvas px
    Vec2 panTo;           // offset at the end, canvas px
    // The slide's line of words, drawn over the picture and moving with it, in the
    // player's language (the UI translates it); "" for none.
    std::string caption = "";
    Vec2 captionPosition = {};  // its centre from the picture's centre, px at zoom 1, y up
    float captionSize = 38;     // px
    Color captionColor = Color::White();
    Color captionOutline{0, 0, 0, 0};  // drawn behind the words when its alpha > 0
  };
  // How the house video looks; authored with the ad configuration.
  struct Look {
    std::vector<Slide> slides;
    float crossfadeSeconds = 0;  // overlap of two slides, e.g. 0.5
    Vec2 pictureSizePx;          // drawn size of a slide at zoom 1, e.g. 720 x 1280
    Color backdrop;              // behind the pictures
    std::string closeTexture;    // e.g. "art/icon_close.png"
    float closeSizePx = 0;       // e.g. 72
    Vec2 closeMarginPx;          // from the top-right corner to the button's centre
    std::string progressFrameTexture;
    std::string progressFillTexture;
    Vec2 progressSizePx;         // e.g. 560 x 24
    float progressBottomPx = 0;  // from the bottom edge to the bar's centre
    int sortingOrder = 0;        // canvas order; above every game canvas
    std::string jingle;          // the music played while it shows ("" for silence)
  };

  explicit OfflineRewardedVideo(Log& log);
  ~OfflineRewardedVideo() override;

  // IRewardedVideoSdk
  void SetEvents(Events events) override;
  void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
  bool IsRewardedVideoAvailable() const override { return available_; }
  void ShowRewardedVideo(const std::string& placementName) override;
  void ValidateIntegration() override;
  void OnApplicationPause(bool paused) override;

  // Builds the video's canvas in the engine's scene (hidden until a show) and the node
  // that advances it every frame. Call once, after the engine exists.
  void Attach(Engine& engine);
  // Replaces the look (before or after Attach; applied at the next show; ignored while
  // a video shows).
  void SetLook(Look look);
  const Look& GetLook() const { return look_; }

  // Moves the SDK on by `seconds` of game time (1/60 s a frame): loading, playback.
  void Advance(double seconds);

  // Script controls.
  // true: a video is ready at once; false: none is, and none loads until true again.
  void SetAvailable(bool available);
  // Ends the video being shown as if watched to the end (reward paid).
  void ForceReward();
  // Closes the video being shown early (no reward).
  void ForceClose();
  // Fails the video being shown, or else the next show, with showFailed.
  void ForceFail();

  bool IsShowing() const { return showing_; }
  // Game time the current video has played, seconds.
  double PlayedSeconds() const { return played_; }
  // Length of one video, seconds (the slides without their crossfade overlaps).
  double VideoSeconds() const;

  // Game time between Init (or the end of a show) and a video being ready, seconds.
  float LoadSeconds = 1.5f;

 private:
  void SetAvailability(bool available);
  void StartLoading();
  void Finish(bool rewarded);
  void Fail(const std::string& error);
  void BuildUi();
  void ShowUi(bool shown);
  void UpdateUi();

  Log& log_;
  Events events_;
  Look look_;
  bool initialized_ = false;
  std::string appKey_;
  std::vector<std::string> adUnits_;
  bool available_ = false;
  bool loading_ = false;
  bool heldUnavailable_ = false;
  bool failNextShow_ = false;
  double loadRemaining_ = 0;
  bool showing_ = false;
  double played_ = 0;
  std::string placement_;

  Engine* engine_ = nullptr;
  // Shared with the node that advances the SDK; cleared when the SDK goes away first.
  std::shared_ptr<OfflineRewardedVideo*> self_;
  NodeHandle root_;
  NodeHandle ticker_;
  std::vector<NodeHandle> slideNodes_;
  NodeHandle progressFill_;
  Button* closeButton_ = nullptr;
  bool uiBuilt_ = false;
};

}  // namespace quenby::engine
