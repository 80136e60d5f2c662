// One run of the game inside this process, built the way `quenby --headless` builds it
// (the same engine, data, seed and start-up order, the platform's headless services) and
// fed only through a script player, so every event it records replays in the game itself
// frame for frame. The preference store is in memory and says every level is cleared,
// the way the recordings' preference folder does, so the title's previous button reaches any
// level.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptEvent.h"
#include "app/ScriptPlayer.h"
#include "autoplay/Sight.h"
#include "engine/core/Math.h"
#include "player/PlayerMove.h"

namespace quenby {

namespace engine {
class BulletPool;
class Engine;
class HeadlessHaptics;
class HeadlessUrlOpener;
class MemoryPreferenceStore;
class OfflineRewardedVideo;
}  // namespace engine
class ApplicationControl;
class GameApp;
class GameScene;
class PlayerFacade;
struct GameData;

namespace autoplay {

class Round {
 public:
  struct Options {
    std::string dataDir;
    uint64_t seed = 1;
    bool dragAnywhere = false;  // the player's drag control switched on
  };
  // The game at its first frame; nullptr with `error` when the data cannot be played.
  static std::unique_ptr<Round> Create(const Options& options, std::string& error);
  ~Round();
  Round(const Round&) = delete;
  Round& operator=(const Round&) = delete;

  // Input for the coming frame, in canvas px (origin top left), as script lines.
  void Down(engine::Vec2 canvas);
  void Move(engine::Vec2 canvas);
  void Up();
  // Presses and releases the named widget at its centre.
  void Click(const std::string& widget);
  // Runs the coming frame.
  void Step();

  // On the title: picks level `index` (every level is unlocked; the previous button walks
  // down from the last one) and, once the face has slid in, touches it below the nose,
  // where the finger leaves it in sight; the round is then in play. The finger (canvas
  // px), or nullopt with `error`.
  std::optional<engine::Vec2> EnterLevel(int index, std::string& error);
  // After a hit: lifts the finger, takes the continue offer, lets the video play to its
  // reward and touches the face again, as a player would. The finger, or nullopt with
  // `error` when a step of that never came.
  std::optional<engine::Vec2> TakeContinue(std::string& error);
  // Frames run so far.
  int64_t Frame() const { return frame_; }

  // The game state's name, e.g. "GameStateGame".
  std::string_view GameState() const;
  bool NoseDead() const;
  engine::Vec2 Nose() const;  // world units
  float NoseRadius() const;   // the nose's hit circle, world units
  // Takes the nose's hit circle out of play (or back): a round measured without end, as
  // a run that never needs a continue plays it. Measurement only: no recording is made so.
  void SetNoseUntouchable(bool untouchable);
  bool WidgetShown(std::string_view name) const;
  // Where the nose is drawn on the canvas now (px), through the camera as it is.
  engine::Vec2 NoseOnScreen() const;
  // Half the size of the nose's picture (scaled as drawn), world units: its drawn edge.
  float NoseDrawnRadius() const;
  // The first widget drawn now over any part of the nose's picture, or "" for none.
  std::string WidgetOverNose() const;
  // Whether a fingertip at `finger` (canvas px) is within a fingertip's reach (100 canvas
  // px) of the nose's drawn edge: the finger would hide some of it.
  bool FingerNearNose(engine::Vec2 finger) const;
  // This frame's sight of the nose with the finger at `finger`: one frame, near or not,
  // covered or not.
  Sight SightNow(engine::Vec2 finger) const;
  const engine::BulletPool& Bullets() const;
  // The reference camera at rest: canvas px to world units and back.
  engine::Vec2 CanvasToWorld(engine::Vec2 canvas) const;
  engine::Vec2 WorldToCanvas(engine::Vec2 world) const;
  // Where the nose heads for a finger at a canvas point (margin and field included).
  engine::Vec2 NoseTargetFor(engine::Vec2 canvas) const;
  // The canvas point (whole px) whose nose target is nearest to a world point.
  engine::Vec2 FingerFor(engine::Vec2 noseTarget) const;
  // Where to put a finger now at `finger` (canvas px, unrounded, kept on the canvas) so
  // that the nose heads for `destination` (world): the margin below it when the nose
  // follows the finger; when it is dragged, the finger moved by the way the nose's target
  // has still to go.
  engine::Vec2 FingerToward(engine::Vec2 destination, engine::Vec2 finger,
                            const PlayerMove::Steering& steering) const;
  // How the nose follows the finger (the authored record), and what it carries from one
  // frame to the next now: with PlayerMove::Step, a planner forecasts the nose exactly.
  const PlayerMove::Settings& MoveSettings() const;
  PlayerMove::Steering Steering() const;
  // The nose's field: where its centre can be.
  NoseField Field() const;
  // The widgets drawn now that the nose keeps out from under, as world boxes.
  std::vector<NoseField> WidgetBoxes() const;
  const GameData& Data() const;
  size_t LevelCount() const;
  // Error and warning lines of the game's log so far.
  const std::vector<std::string>& Complaints() const { return complaints_; }

  // Every event so far, as the lines of a script (no header).
  std::string ScriptLines() const;
  // The run time in ms at which an event posted now happens (the coming frame's).
  int64_t NowMs() const;

 private:
  Round() = default;
  void Post(ScriptEvent event);

  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::MemoryPreferenceStore> preferences_;
  std::unique_ptr<engine::OfflineRewardedVideo> video_;
  std::unique_ptr<engine::HeadlessUrlOpener> urls_;
  std::unique_ptr<engine::HeadlessHaptics> haptics_;
  std::unique_ptr<ApplicationControl> application_;
  std::unique_ptr<GameApp> game_;
  std::unique_ptr<ScriptPlayer> script_;
  std::vector<ScriptEvent> events_;
  std::vector<std::string> complaints_;
  int64_t frame_ = 0;
};

}  // namespace autoplay
}  // namespace quenby
