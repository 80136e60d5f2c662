/*
 * Plays a local slideshow in place of a rewarded advert and reports its progress through the
 * callbacks given to SetEvents. Init starts a loading countdown. Once that runs out a video is
 * available, and ShowRewardedVideo uses it up until Finish or Fail ends the show and a new
 * countdown may begin. Attach adds a scene component that drives Advance with game time, and
 * Advance moves either playback or loading, not both. Without an engine the same states and events
 * still work, but there is no screen, sound or ticker.
 */
#include "engine/services/OfflineRewardedVideo.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/rx/DisposeOnDestroy.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

namespace quenby::engine {

namespace {

const char* const kRewardedVideoAdUnit = "rewardedVideo";

// Runs the SDK on game time: loading and playback advance only while the game runs.
class OfflineRewardedVideoTicker : public Behaviour {
 public:
  // Shares the holder of the service's pointer, not the service itself. The scene node may outlive
  // the service, whose destructor clears the pointer inside the holder.
  explicit OfflineRewardedVideoTicker(std::shared_ptr<OfflineRewardedVideo*> sdk)
      : sdk_(std::move(sdk)) {}
  void Update(float deltaSeconds) override {
    if (*sdk_ != nullptr) (*sdk_)->Advance(deltaSeconds);
  }

 private:
  std::shared_ptr<OfflineRewardedVideo*> sdk_;
};

// Accepts exactly eight hex digits in either case: "1a2B3c4D" passes, "1a2B3c4" (seven) and
// "1a2B3c4G" do not.
bool IsAppKey(const std::string& key) {
  return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

}  // namespace

OfflineRewardedVideo::OfflineRewardedVideo(Log& log)
    : log_(log), self_(std::make_shared<OfflineRewardedVideo*>(this)) {}

// The ticker and the close button's handler reach the service through this shared pointer, so
// clearing it turns their later calls into no-ops.
OfflineRewardedVideo::~OfflineRewardedVideo() { *self_ = nullptr; }

void OfflineRewardedVideo::SetEvents(Events events) { events_ = std::move(events); }

void OfflineRewardedVideo::Init(const std::string& appKey,
                                const std::vector<std::string>& adUnits) {
  if (initialized_) {
    log_.Warning("OfflineRewardedVideo: Init called again, ignored");
    return;
  }
  initialized_ = true;
  std::string units;
  for (const auto& unit : adUnits) units += (units.empty() ? "" : ", ") + unit;
  // The application key stays out of the log, like any credential.
  log_.Info("OfflineRewardedVideo: init for [{0}] with a {1}-character app key", units,
            appKey.size());
  appKey_ = appKey;
  adUnits_ = adUnits;
  // After SetAvailable(false) the hold outlasts Init, and loading waits for SetAvailable(true).
  if (!heldUnavailable_) StartLoading();
}

// Gathers the problems first and logs one warning for each, so a single call shows them all.
// Before Init the key and ad unit checks are skipped, as there is nothing yet to check.
void OfflineRewardedVideo::ValidateIntegration() {
  std::vector<std::string> problems;
  if (!initialized_) problems.push_back("not initialised");
  if (initialized_ && !IsAppKey(appKey_)) {
    problems.push_back("app key \"" + appKey_ + "\" is not 8 hexadecimal digits");
  }
  if (initialized_ &&
      std::find(adUnits_.begin(), adUnits_.end(), kRewardedVideoAdUnit) == adUnits_.end()) {
    problems.push_back("the rewardedVideo ad unit was not asked for");
  }
  if (look_.slides.empty()) problems.push_back("the house video has no slides");
  if (engine_ == nullptr) problems.push_back("not attached to the engine (no video screen)");
  if (problems.empty()) {
    log_.Info("OfflineRewardedVideo: integration OK");
    return;
  }
  for (const auto& problem : problems) {
    log_.Warning("OfflineRewardedVideo: integration problem: {0}", problem);
  }
}

void OfflineRewardedVideo::OnApplicationPause(bool paused) {
  // Loading and playback run on game time, which stops while the app is away; nothing
  // else needs to happen here.
  log_.Info("OfflineRewardedVideo: application paused : {0}", Log::BoolText(paused));
}

// Reports changes only: setting the current value again raises no event. The flag is stored before
// the callback, so a handler that asks for the same state again returns at once instead of
// recursing.
void OfflineRewardedVideo::SetAvailability(bool available) {
  if (available == available_) return;
  available_ = available;
  if (events_.availabilityChanged) events_.availabilityChanged(available);
}

void OfflineRewardedVideo::StartLoading() {
  loading_ = true;
  loadRemaining_ = LoadSeconds;
  // A zero loading time means a video is ready at once.
  if (loadRemaining_ <= 0.0) {
    loading_ = false;
    SetAvailability(true);
  }
}

// Neighbouring slides overlap by one crossfade, so n slides lose n - 1 of them. Three slides of 3
// s with a 0.5 s crossfade last 9 - 2 * 0.5 = 8 s. UpdateUi lays the slides out by the same rule,
// and the two must stay in step.
double OfflineRewardedVideo::VideoSeconds() const {
  double total = 0.0;
  for (const Slide& slide : look_.slides) total += slide.seconds;
  if (look_.slides.size() > 1) {
    total -=
        static_cast<double>(look_.crossfadeSeconds) * static_cast<double>(look_.slides.size() - 1);
  }
  return std::max(total, 0.0);
}

void OfflineRewardedVideo::ShowRewardedVideo(const std::string& placementName) {
  if (showing_) {
    log_.Warning("OfflineRewardedVideo: a video is already showing; \"{0}\" ignored",
                 placementName);
    return;
  }
  // The forced failure is used up before availability is looked at, so a ready video stays ready
  // for the following show.
  if (failNextShow_) {
    failNextShow_ = false;
    Fail("Forced failure");
    return;
  }
  if (!available_) {
    Fail("No video available");
    return;
  }
  // A video of no length is refused here; otherwise the first Advance would end it and grant the
  // reward.
  if (look_.slides.empty() || VideoSeconds() <= 0.0) {
    Fail("The house video has no slides");
    return;
  }
  placement_ = placementName;
  showing_ = true;
  // Reset before ShowUi, which draws the first frame from this position.
  played_ = 0.0;
  log_.Info("OfflineRewardedVideo: showing the house video for \"{0}\"", placementName);
  ShowUi(true);
  // The video is all the player hears while it shows: its own jingle.
  if (engine_ != nullptr) engine_->sound.BeginExclusive(look_.jingle);
  if (events_.opened) events_.opened();
  // The video counts as used once it opens, so the game hears opened, then the loss of
  // availability, then started.
  SetAvailability(false);
  if (events_.started) events_.started();
}

void OfflineRewardedVideo::Advance(double seconds) {
  if (showing_) {
    played_ += seconds;
    // A tiny tolerance: the frames' summed game time must reach a whole-second video.
    if (played_ + 1e-9 >= VideoSeconds()) {
      // Any time left over from a long step is dropped; the next loading starts from its full
      // length.
      played_ = VideoSeconds();
      Finish(true);
      return;
    }
    UpdateUi();
    return;
  }
  if (loading_) {
    loadRemaining_ -= seconds;
    // The same tolerance as for playback, so rounding in the summed steps does not cost an extra
    // frame.
    if (loadRemaining_ <= 1e-9) {
      loading_ = false;
      SetAvailability(true);
    }
  }
}

// Ends a show for both outcomes: rewarded and ended are raised only for a full watch, closed for
// either. The showing flag is cleared first, so handlers already see the show as over.
void OfflineRewardedVideo::Finish(bool rewarded) {
  showing_ = false;
  ShowUi(false);
  // The game's sound is back before the events, which may play some (the reward).
  if (engine_ != nullptr) engine_->sound.EndExclusive();
  // Copied because a handler may start another show, which overwrites placement_.
  const std::string placement = placement_;
  if (rewarded) {
    log_.Info("OfflineRewardedVideo: watched to the end, reward for \"{0}\"", placement);
    if (events_.rewarded) events_.rewarded(placement);
    if (events_.ended) events_.ended();
  } else {
    log_.Info("OfflineRewardedVideo: closed early, no reward");
  }
  if (events_.closed) events_.closed();
  // A handler may have started a new show by now; that one starts loading itself when it finishes.
  if (!heldUnavailable_ && !showing_) StartLoading();
}

// Serves both a refused show and one broken off midway. Only the latter has a screen and exclusive
// sound to undo. Neither raises closed.
void OfflineRewardedVideo::Fail(const std::string& error) {
  if (showing_) {
    showing_ = false;
    ShowUi(false);
    if (engine_ != nullptr) engine_->sound.EndExclusive();
  }
  log_.Info("OfflineRewardedVideo: show failed: {0}", error);
  if (events_.showFailed) events_.showFailed(error);
  // A video that is still ready needs no loading, and a countdown already running must not start
  // over: a show asked for with 2 s left fails, and the 2 s carry on.
  if (initialized_ && !heldUnavailable_ && !available_ && !loading_) StartLoading();
}

// Overrides the loading cycle. False stops the countdown and keeps Init, Finish and Fail from
// starting one; true lifts that hold and makes a video available at once.
void OfflineRewardedVideo::SetAvailable(bool available) {
  heldUnavailable_ = !available;
  loading_ = false;
  if (available && !initialized_) {
    log_.Warning("OfflineRewardedVideo: made available before Init");
  }
  SetAvailability(available);
}

void OfflineRewardedVideo::ForceReward() {
  if (!showing_) {
    log_.Warning("OfflineRewardedVideo: no video is showing; forced reward ignored");
    return;
  }
  // Moves the position to the end, so the show finishes as if watched through.
  played_ = VideoSeconds();
  Finish(true);
}

void OfflineRewardedVideo::ForceClose() {
  if (!showing_) {
    log_.Warning("OfflineRewardedVideo: no video is showing; forced close ignored");
    return;
  }
  Finish(false);
}

void OfflineRewardedVideo::ForceFail() {
  if (showing_) {
    Fail("Forced failure");
    return;
  }
  // Nothing is showing: a failure now would reach a game that asked for nothing, so it
  // waits for the next show.
  failNextShow_ = true;
  log_.Info("OfflineRewardedVideo: the next show will fail");
}

void OfflineRewardedVideo::SetLook(Look look) {
  if (showing_) {
    // The video on screen keeps the look it started with.
    log_.Warning("OfflineRewardedVideo: a new look while a video shows is ignored");
    return;
  }
  look_ = std::move(look);
  // The nodes were built from the old look, so they are destroyed and the next show builds new
  // ones. The handles and the button pointer into them are dropped too.
  if (uiBuilt_ && engine_ != nullptr) {
    engine_->scene.Destroy(root_);
    uiBuilt_ = false;
    slideNodes_.clear();
    closeButton_ = nullptr;
  }
}

// Works once per service. The engine is kept as a plain pointer and not owned, so it must stay
// alive while the service uses it.
void OfflineRewardedVideo::Attach(Engine& engine) {
  if (engine_ != nullptr) {
    log_.Warning("OfflineRewardedVideo: already attached");
    return;
  }
  engine_ = &engine;
  Node& ticker = engine.scene.CreateNode("OfflineRewardedVideo");
  ticker.AddComponent<OfflineRewardedVideoTicker>(self_);
  ticker_ = ticker.Handle();
}

// Builds the screen at the first show and keeps it, hidden between shows, until SetLook discards
// it. The slides are created in playing order, and slideNodes_ keeps the same indices as
// look_.slides.
void OfflineRewardedVideo::BuildUi() {
  if (engine_ == nullptr || uiBuilt_) return;
  Scene& scene = engine_->scene;
  Node& root = scene.CreateNode("HouseVideo");
  root.AddComponent<Canvas>().sortingOrder = look_.sortingOrder;
  root.SetActive(false);
  root_ = root.Handle();

  // Full-screen and pressable: every touch while the video shows lands here, so nothing
  // reaches the game behind it.
  Node& backdrop = scene.CreateNode("HouseVideoBackdrop", &root);
  auto& backdropRect = backdrop.AddComponent<UiRect>();
  backdropRect.anchorMin = {0.0f, 0.0f};
  backdropRect.anchorMax = {1.0f, 1.0f};
  backdropRect.size = {0.0f, 0.0f};
  backdrop.AddComponent<Image>(std::string(), look_.backdrop);
  backdrop.AddComponent<Button>();

  slideNodes_.clear();
  for (size_t i = 0; i < look_.slides.size(); ++i) {
    Node& slide = scene.CreateNode("HouseVideoSlide" + std::to_string(i), &root);
    slide.AddComponent<UiRect>(Vec2{0.5f, 0.5f}, look_.pictureSizePx);
    slide.AddComponent<Image>(look_.slides[i].texture, Color::White()).raycastTarget = false;
    if (const Slide& s = look_.slides[i]; !s.caption.empty()) {
      // The caption is a child of its slide, so it follows the slide's pan and zoom. Its box is
      // 1.5 times the font size high: 60 for a size of 40.
      Node& words = scene.CreateNode("HouseVideoCaption" + std::to_string(i), &slide);
      words.AddComponent<UiRect>(Vec2{0.5f, 0.5f},
                                 Vec2{look_.pictureSizePx.x - 40.0f, s.captionSize * 1.5f});
      words.SetLocalPosition({s.captionPosition.x, s.captionPosition.y, 0.0f});
      auto& label = words.AddComponent<Label>(s.caption);
      label.fontSize = s.captionSize;
      label.color = s.captionColor;
      label.outlineColor = s.captionOutline;
    }
    slide.SetActive(false);
    slideNodes_.push_back(slide.Handle());
  }

  Node& bar = scene.CreateNode("HouseVideoProgress", &root);
  bar.AddComponent<UiRect>(Vec2{0.5f, 0.0f}, look_.progressSizePx);
  bar.SetLocalPosition({0.0f, look_.progressBottomPx, 0.0f});
  bar.AddComponent<Image>(look_.progressFrameTexture, Color::White());
  Node& fill = scene.CreateNode("HouseVideoProgressFill", &bar);
  auto& fillRect = fill.AddComponent<UiRect>();
  fillRect.anchorMin = {0.0f, 0.0f};
  fillRect.anchorMax = {1.0f, 1.0f};
  fillRect.size = {0.0f, 0.0f};
  fill.AddComponent<Image>(look_.progressFillTexture, Color::White()).raycastTarget = false;
  auto& slider = bar.AddComponent<Slider>(&fill);
  slider.interactable = false;
  // Holds the bar's handle, not the fill's, because UpdateUi looks for the Slider there.
  progressFill_ = bar.Handle();

  Node& close = scene.CreateNode("HouseVideoClose", &root);
  close.AddComponent<UiRect>(Vec2{1.0f, 1.0f}, Vec2{look_.closeSizePx, look_.closeSizePx});
  // Offsets from the top right corner are negative to move inwards: a margin of (20, 30) gives
  // (-20, -30).
  close.SetLocalPosition({-look_.closeMarginPx.x, -look_.closeMarginPx.y, 0.0f});
  close.AddComponent<Image>(look_.closeTexture, Color::White());
  closeButton_ = &close.AddComponent<Button>();
  // The handler holds the service weakly. The lock can still succeed after the service is gone,
  // since the ticker shares the holder, hence the second check for null.
  std::weak_ptr<OfflineRewardedVideo*> self = self_;
  AddTo(closeButton_->OnClick().Subscribe([self](const Unit&) {
    auto sdk = self.lock();
    if (sdk && *sdk != nullptr && (*sdk)->showing_) (*sdk)->ForceClose();
  }),
        close);
  uiBuilt_ = true;
}

void OfflineRewardedVideo::ShowUi(bool shown) {
  if (engine_ == nullptr) return;
  if (shown) BuildUi();
  // Looked up after BuildUi, which sets the handle on the first show.
  if (Node* root = engine_->scene.Get(root_)) {
    root->SetActive(shown);
    if (shown) UpdateUi();
  }
}

// Derives the whole picture from played_, with nothing carried over between frames. With three 3 s
// slides and a 0.5 s crossfade they cover 0 to 3, 2.5 to 5.5 and 5 to 8 s; at 2.75 s the first two
// are visible and the second has alpha 0.25 / 0.5 = 0.5.
void OfflineRewardedVideo::UpdateUi() {
  if (engine_ == nullptr || !uiBuilt_) return;
  Scene& scene = engine_->scene;
  const double fade = look_.crossfadeSeconds;
  double start = 0.0;
  for (size_t i = 0; i < look_.slides.size() && i < slideNodes_.size(); ++i) {
    const Slide& slide = look_.slides[i];
    Node* node = scene.Get(slideNodes_[i]);
    const double end = start + slide.seconds;
    if (node != nullptr) {
      const bool visible = played_ >= start && played_ < end;
      node->SetActive(visible);
      if (visible) {
        // Being visible implies a length above zero, so this division is sound.
        const float t = static_cast<float>((played_ - start) / slide.seconds);
        const float zoom = Lerp(slide.zoomFrom, slide.zoomTo, t);
        node->SetLocalScale({zoom, zoom});
        node->SetLocalPosition({Lerp(slide.panFrom.x, slide.panTo.x, t),
                                Lerp(slide.panFrom.y, slide.panTo.y, t), 0.0f});
        // Each later slide fades in over the one before it, which stays opaque beneath.
        float alpha = 1.0f;
        if (i > 0 && fade > 0.0) alpha = Clamp01(static_cast<float>((played_ - start) / fade));
        if (auto* image = node->GetComponent<Image>()) image->color.a = alpha;
        if (auto* words = node->GetComponentInChildren<Label>()) {
          // Scales the alpha set in the look, not the label's current one, which would shrink
          // further every frame. A caption of alpha 0.8 halfway through the fade gets 0.4.
          words->color.a = alpha * slide.captionColor.a;
          words->outlineColor.a = alpha * slide.captionOutline.a;
        }
      }
    }
    // The next slide starts one crossfade before this one ends.
    start = end - fade;
  }
  if (Node* bar = scene.Get(progressFill_)) {
    if (auto* slider = bar->GetComponent<Slider>()) {
      const double total = VideoSeconds();
      slider->SetValue(total > 0.0 ? static_cast<float>(played_ / total) : 0.0f);
    }
  }
}

}  // namespace quenby::engine
