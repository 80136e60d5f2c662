// The game as the application sees it: built once on a running engine from the authored
// data folder, then driven by the engine's frame loop. The dump is what scripted runs
// and scenario tests read instead of pixels.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DataReader.h"
#include "engine/ui/UiLayout.h"
#include "flow/FileDecoders.h"
#include "flow/GameData.h"

namespace quenby {

// What the command line tells the game itself: where its authored data is and whether
// the debug panel shows.
struct GameOptions {
  std::string dataDir;        // folder of settings.json, levels.json, ... ("data")
  bool debugPanel = false;    // show the debug panel (level one only, delete save)
  std::string language = "";  // the run's pick (--lang, QUENBY_LANG), "" for the player's own
  std::vector<std::string> systemLanguages = {};  // the device's preferred languages, first first
  // What decodes the sound and picture files when the data is checked.
  FileDecoders decoders = {};
  // Sound files not there yet are no problem: a page downloads them after the start, and
  // its build checked them with the rest of the data.
  bool soundsArriveLater = false;
};

namespace engine {
class Engine;
}
class GameScene;

class GameApp {
 public:
  // Loads and checks every data file, then builds the scene and registers its hooks on
  // the engine (engine.Start() runs them). With any problem: nullptr, problems filled.
  static std::unique_ptr<GameApp> Create(engine::Engine& engine, const GameOptions& options,
                                         engine::DataProblems& problems);
  // Only Create makes one (the key cannot be made elsewhere).
  class Key {
    friend class GameApp;
    Key() = default;
  };
  GameApp(Key, engine::Engine& engine, std::unique_ptr<GameScene> scene);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Snapshot of the game for the script's "dump": game state, player state, timer, saved
  // values, every widget, the round's pause (its phase, whether the game is held, the
  // count left), nose, face, enemies, bullets (their count, and each one in "bulletList":
  // id, world position, velocity, contact radius), camera, sound.
  nlohmann::json DumpState() const;
  // Where the nose is (world units), or nothing before it is made.
  std::optional<engine::Vec2> NosePosition() const;
  // The field the scene draws (its backdrop) in canvas px, e.g. 980 x 1742: a window's
  // canvas grows with the window up to this size, so nothing is laid out beside the field.
  engine::Vec2 FieldSize() const;
  // Every widget a script can name, one a line with its view, each view in its own order:
  // "prevButton GameView\n...".
  std::string WidgetList() const;
  // Calls fn(name, layout) for every widget drawn now (shown as the dump counts it) that
  // takes room on the screen (layout in canvas px, y down).
  void ForEachShownWidget(
      const std::function<void(const std::string& name, const engine::UiLayout& layout)>& fn) const;
  // The scene itself, for tools that play the game in-process (the autoplayer).
  GameScene& Scene() const { return *scene_; }

 private:
  engine::Engine& engine_;
  std::unique_ptr<GameScene> scene_;
};

// Every problem of the authored data in dataDir (file, place, what), for --check-data:
// what start-up refuses, and what would look wrong on screen (plants on each other, a
// sibling link's touch area over the face).
// `notes`, when given, gets what is worth saying but still plays: each text a language's
// catalogue lacks (the game shows it in English). `decoders` read the sound and picture
// files, as in GameOptions.
engine::DataProblems CheckGameData(const std::string& dataDir,
                                   std::vector<std::string>* notes = nullptr,
                                   const FileDecoders& decoders = {});

// CheckGameData of a folder that differs from `checked` (the same folder, read and found
// clean) in one data-relative file alone: that file's part is read again and checked
// against the rest as it was, and only the pictures and fonts it names are read. A fuzzer
// editing one file a time needs nothing more; a file of no part is checked whole.
engine::DataProblems CheckGameDataEdit(const GameData& checked, const std::string& editedFile,
                                       const FileDecoders& decoders = {});

// The catalogues' template of every text a player reads (--list-texts); "" with problems
// filled when the data cannot be read.
std::string ListTexts(const std::string& dataDir, engine::DataProblems& problems);

// GameApp::WidgetList of the game built from dataDir on an engine of its own, for
// --list-widgets; "" with problems filled when the data cannot build it.
std::string ListWidgets(const std::string& dataDir, engine::DataProblems& problems);

}  // namespace quenby
