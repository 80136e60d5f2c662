/*
 * Builds the game from a data folder, describes the running game as JSON, and checks data folders
 * without running a game. Create loads the data, gives the engine its sound catalog, then moves
 * the data into a GameScene that the app keeps; the later queries read that scene and the engine,
 * which is held by reference and has to outlive the app. DumpState fills one JSON object from
 * both, with the helpers above it shaping texts, pictures, widgets and sound. The data checks add
 * to one problem list and look at the screen layout only while that list is empty.
 */
#include "flow/GameApp.h"

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/platform/HapticPatterns.h"
#include "engine/platform/IAudio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "flow/DataFilesCheck.h"
#include "flow/GameScene.h"
#include "flow/GameTexts.h"
#include "flow/ScreenLayoutCheck.h"
#include "player/PlayerFaceFacade.h"
#include "ui/SettingsView.h"

namespace quenby {

namespace {

// Drops z, so positions in the dump are [x, y] pairs.
nlohmann::json Point(engine::Vec3 p) { return nlohmann::json::array({p.x, p.y}); }

// The switches, the music heard, the output's clock and the last starts (each with the
// output frame it was heard from), so a test can find a sound in a recording.
nlohmann::json Audio(const engine::SoundSystem& sound) {
  // Made an array up front, so that with no recent starts the dump holds [] and not null.
  nlohmann::json starts = nlohmann::json::array();
  for (const engine::SoundSystem::Start& s : sound.RecentStarts()) {
    starts.push_back({{"name", std::string(s.name)},
                      {"kind", s.music ? "music" : "effect"},
                      {"frame", s.frame},
                      {"mixerFrame", s.mixerFrame}});
  }
  // May be null. The rate and frame count are then 0, and "device" tells this apart from a device
  // that has simply mixed nothing yet.
  const engine::IAudio* device = sound.Device();
  return {{"soundOn", sound.SoundOn()},
          {"musicOn", sound.MusicOn()},
          {"music", std::string(sound.CurrentMusic())},
          {"exclusive", sound.Exclusive()},
          {"device", device != nullptr},
          {"sampleRate", device != nullptr ? device->SampleRate() : 0},
          {"framesMixed", device != nullptr ? device->FramesMixed() : 0},
          {"starts", std::move(starts)}};
}

// The screen point comes from the main camera as it stands at the call, so the same world point
// can give another screen point once the camera moves.
nlohmann::json WorldAndScreen(engine::Engine& engine, engine::Vec3 world) {
  const engine::Vec3 screen = engine.MainCamera().WorldToScreen(world);
  return {{"world", Point(world)}, {"screen", Point(screen)}};
}

// A label's text as the player reads it, and where its letters are drawn (from the real
// font when there is a renderer): "textRect" [left, top, width, height] in screen px, and
// "fontSize", below the authored size where the text shrank to fit its box.
void AddLabelText(const engine::Engine& engine, const engine::Node& node,
                  const engine::Label& label, nlohmann::json& out) {
  // Written before the layout is known: when the return below is taken, "text" is the only key
  // added. ShownTexts relies on this and tests for "textRect".
  out["text"] = std::string(engine.ui.Translate(label.text));
  engine::TextRun run;
  const std::optional<engine::UiLayout> layout = engine.ui.LayoutOf(node);
  if (!layout || !label.Style(*layout, run)) return;
  // Style fills the run from the label; the translated text then replaces the run's own, so that
  // the letters measured are the ones the player reads.
  run.text = out["text"].get<std::string>();
  const engine::TextExtent extent = engine.ui.MeasureRun(run);
  // The run's position is the middle of its line vertically, and its left end, centre or right end
  // depending on the alignment. With x 360 and letters 200 px wide, the left edge is 260 centred,
  // 360 left-aligned and 160 right-aligned. With y 100 and a height of 48, the top is 76.
  float left = run.position.x - extent.size.x * 0.5f;
  if (run.align == engine::TextAlign::Left) left = run.position.x;
  if (run.align == engine::TextAlign::Right) left = run.position.x - extent.size.x;
  out["textRect"] = {left, run.position.y - extent.size.y * 0.5f, extent.size.x, extent.size.y};
  out["fontSize"] = extent.sizePx;
  out["authoredFontSize"] = run.sizePx;
  out["rect"] = {layout->topLeft.x, layout->topLeft.y, layout->size.x, layout->size.y};
}

// A drawn thing's name, its view (the root above it) and the nodes it lies within, nearest
// first.
nlohmann::json Placed(const engine::Node& node) {
  // Climbs the parents up to the root. A caption in a button in a menu gives within [button, menu]
  // and view menu. A node without a parent is its own view and has an empty list.
  nlohmann::json within = nlohmann::json::array();
  const engine::Node* root = &node;
  while (root->Parent() != nullptr) {
    root = root->Parent();
    within.push_back(root->Name());
  }
  return {{"name", node.Name()}, {"view", root->Name()}, {"within", std::move(within)}};
}

// Every text drawn on the screen now, widget or not (a button's caption, a switch's name),
// in drawing order, with the view it belongs to, the nodes it lies within (nearest first)
// and its opacity (below 1 while it fades): what the fit check measures.
nlohmann::json ShownTexts(engine::Engine& engine) {
  nlohmann::json texts = nlohmann::json::array();
  engine.scene.ForEachActive([&](engine::Node& node) {
    const auto* label = node.GetComponent<engine::Label>();
    // Opacity is not tested here, while ShownPictures skips a picture with alpha 0; a reader of
    // the dump has to look at "alpha" itself.
    if (label == nullptr || !label->enabled || label->text.empty()) return;
    nlohmann::json entry = Placed(node);
    entry["alpha"] = label->color.a;
    AddLabelText(engine, node, *label, entry);
    // An entry without measured letters is dropped: its node has no canvas above it, or Style gave
    // no run.
    if (entry.contains("textRect")) texts.push_back(std::move(entry));
  });
  return texts;
}

// Every picture drawn on the canvases now (a button's face, an icon), with its view and
// rect: what the fit check holds the texts' letters apart from.
nlohmann::json ShownPictures(engine::Engine& engine) {
  nlohmann::json pictures = nlohmann::json::array();
  engine.scene.ForEachActive([&](engine::Node& node) {
    const auto* image = node.GetComponent<engine::Image>();
    if (image == nullptr || !image->enabled || image->color.a <= 0.0f) return;
    const std::optional<engine::UiLayout> layout = engine.ui.LayoutOf(node);
    // An Image outside every canvas has no layout and is left out.
    if (!layout) return;
    nlohmann::json entry = Placed(node);
    entry["alpha"] = image->color.a;
    entry["rect"] = {layout->topLeft.x, layout->topLeft.y, layout->size.x, layout->size.y};
    pictures.push_back(std::move(entry));
  });
  return pictures;
}

// "rect" is where it is laid out: [left, top, width, height] in screen px.
nlohmann::json Widget(const engine::Engine& engine, const engine::Node& node) {
  // Hidden widgets are described too, with "shown" false, and still get a "rect" because LayoutOf
  // also places inactive nodes.
  const bool shown = ViewWidgets::Drawn(node);
  nlohmann::json out;
  if (const auto* label = node.GetComponent<engine::Label>()) {
    AddLabelText(engine, node, *label, out);
  }
  // Comes after the label, so on a node with both components the typed text replaces the label's
  // under "text".
  if (const auto* field = node.GetComponent<engine::TextField>()) out["text"] = field->Text();
  if (const auto* slider = node.GetComponent<engine::Slider>()) out["value"] = slider->Value();
  if (const auto* toggle = node.GetComponent<engine::Toggle>()) out["isOn"] = toggle->IsOn();
  if (const auto* control = node.GetComponent<engine::Selectable>()) {
    out["interactable"] = control->interactable;
  }
  out["shown"] = shown;
  if (const std::optional<engine::UiLayout> layout = engine.ui.LayoutOf(node)) {
    out["rect"] = {layout->topLeft.x, layout->topLeft.y, layout->size.x, layout->size.y};
  }
  return out;
}

}  // namespace

GameApp::GameApp(Key, engine::Engine& engine, std::unique_ptr<GameScene> scene)
    : engine_(engine), scene_(std::move(scene)) {}

// Defined here, where GameScene is a complete type, as destroying the owned scene requires.
GameApp::~GameApp() = default;

std::unique_ptr<GameApp> GameApp::Create(engine::Engine& engine, const GameOptions& options,
                                         engine::DataProblems& problems) {
  // Compared with the count after loading, so problems the caller already had do not stop the
  // game. A list arriving with 2 entries passes if it still has 2 and fails at 3.
  const size_t before = problems.Count();
  // The count is not read here; it only gives LoadGameData somewhere to count when the sounds may
  // arrive later.
  int soundsNotThere = 0;
  std::unique_ptr<GameData> data =
      LoadGameData(options.dataDir, problems, options.soundsArriveLater ? &soundsNotThere : nullptr,
                   options.decoders.sound);
  if (problems.Count() != before) return nullptr;
  // Has to come before the next line, which moves the data into the scene and leaves this pointer
  // null.
  engine.sound.SetCatalog(data->sounds);
  auto scene = std::make_unique<GameScene>(engine, std::move(data), options);
  return std::make_unique<GameApp>(Key(), engine, std::move(scene));
}

// Passes on only widgets that are drawn and have an area. A widget with no node, or with a zero
// width or height, is skipped.
void GameApp::ForEachShownWidget(
    const std::function<void(const std::string&, const engine::UiLayout&)>& fn) const {
  scene_->ForEachWidget([&](std::string_view, const ViewWidgets::Widget& widget) {
    if (widget.node == nullptr || !ViewWidgets::Drawn(*widget.node)) return;
    const std::optional<engine::UiLayout> layout = engine_.ui.LayoutOf(*widget.node);
    if (layout && layout->size.x > 0.0f && layout->size.y > 0.0f) fn(widget.name, *layout);
  });
}

// Follows the background's size in the data, not the canvas size, which can extend with the
// screen.
engine::Vec2 GameApp::FieldSize() const {
  return scene_->Data().dressing.background.size * engine::kPixelsPerUnit;
}

// One "name view" line per widget, each ended by a newline. Hidden widgets and those without a
// node are listed too.
std::string GameApp::WidgetList() const {
  std::string list;
  scene_->ForEachWidget([&](std::string_view view, const ViewWidgets::Widget& widget) {
    list += widget.name + " " + std::string(view) + "\n";
  });
  return list;
}

// Gives nullopt while the spawn manager has no player facade. The position is in world units,
// without z.
std::optional<engine::Vec2> GameApp::NosePosition() const {
  const PlayerFacade* nose = scene_->Installer().playerSpawnManager.Facade();
  if (nose == nullptr) return std::nullopt;
  const engine::Vec3 p = nose->GetNode().WorldPosition();
  return engine::Vec2{p.x, p.y};
}

nlohmann::json GameApp::DumpState() const {
  engine::Engine& engine = engine_;
  GameInstaller& installer = scene_->Installer();
  nlohmann::json dump;
  dump["timeMs"] = engine.clock.Milliseconds();

  // A missing state is written as the string "NULL", so the key holds a string in either case; the
  // player's state below does the same.
  const IState* gameState = installer.gameStateManager.CurrentState();
  dump["gameState"] = gameState != nullptr ? std::string(gameState->Name()) : "NULL";
  const auto& contexts = installer.playerFacadeFactory.Contexts();
  // Only the first player context is reported, and there may be none before a player is made.
  const IState* playerState =
      contexts.empty() ? nullptr : contexts.front()->StateManager().CurrentState();
  dump["playerState"] = playerState != nullptr ? std::string(playerState->Name()) : "NULL";

  const GameLevelManager& levels = installer.gameLevelManager;
  dump["remainLengthSeconds"] = levels.RemainLengthSeconds();
  dump["isRetryOrStartOver"] = levels.IsRetryOrStartOver();
  PlayerFacade* nose = installer.playerSpawnManager.Facade();
  // False also when there is no player; the "nose" key, written only when there is one, tells the
  // two apart.
  dump["isDead"] = nose != nullptr && nose->IsDead();
  SaveDataManager& save = installer.saveDataManager;
  dump["saved"] = {{"ClearedLevel", save.GetIntData(SaveDataManager::SaveKey::ClearedLevel)},
                   {"SelectLevel", save.GetIntData(SaveDataManager::SaveKey::SelectLevel)}};
  dump["clearedLevel"] = levels.GetClearedLevel();
  dump["selectedLevel"] = levels.GetSelectedLevel();
  dump["isFirstView"] = scene_->Settings().isFirstView;
  dump["language"] = scene_->Language().Current().code;
  const LevelSky& sky = scene_->Sky();
  dump["sky"] = {{"weather", sky.Weather()}, {"look", sky.Look()}, {"texture", sky.Texture()}};
  const RoundPause& pause = installer.roundPause;
  dump["pause"] = {{"phase", std::string(RoundPause::PhaseName(pause.CurrentPhase()))},
                   {"held", engine.Held()},
                   {"countLeft", pause.CountLeft()}};

  // Keyed by widget name, so of two widgets with the same name the later one replaces the earlier.
  // Starting from an object gives {} when there are none.
  nlohmann::json widgets = nlohmann::json::object();
  scene_->ForEachWidget([&](std::string_view, const ViewWidgets::Widget& widget) {
    if (widget.node != nullptr) widgets[widget.name] = Widget(engine, *widget.node);
  });
  dump["widgets"] = std::move(widgets);
  dump["texts"] = ShownTexts(engine);
  dump["pictures"] = ShownPictures(engine);

  if (nose != nullptr) dump["nose"] = WorldAndScreen(engine, nose->GetNode().WorldPosition());
  const engine::Node& face = scene_->Face().GetNode();
  dump["face"] = WorldAndScreen(engine, face.WorldPosition());
  dump["face"]["shown"] = face.ActiveInHierarchy();

  nlohmann::json enemies = nlohmann::json::array();
  for (EnemyFacade* enemy : installer.enemySpawnManager.LiveFacades()) {
    nlohmann::json e = WorldAndScreen(engine, enemy->GetNode().WorldPosition());
    e["type"] = std::string(ToName(enemy->Type()));
    e["direction"] = std::string(ToName(enemy->Direction()));
    // An enemy without an animator lacks the three flags and "speed", so readers must not expect
    // these keys on every entry.
    if (const engine::Animator* anim = enemy->Anim()) {
      for (const char* parameter : {"TransformWood", "Idle", "Dancing"}) {
        e[parameter] = anim->GetBool(parameter);
      }
      e["speed"] = anim->speed;
    }
    enemies.push_back(std::move(e));
  }
  dump["enemies"] = std::move(enemies);
  dump["bullets"] = engine.bullets.LiveCount();
  nlohmann::json bulletList = nlohmann::json::array();
  engine.bullets.ForEachFlight([&bulletList](const engine::BulletPool::Flight& f) {
    bulletList.push_back({{"id", f.id},
                          {"world", {f.position.x, f.position.y}},
                          {"velocity", {f.velocity.x, f.velocity.y}},
                          {"radius", f.radius}});
  });
  dump["bulletList"] = std::move(bulletList);
  dump["camera"] = {{"world", Point(engine.MainCamera().GetNode().WorldPosition())}};
  dump["audio"] = Audio(engine.sound);
  return dump;
}

engine::DataProblems CheckGameData(const std::string& dataDir, std::vector<std::string>* notes,
                                   const FileDecoders& decoders) {
  engine::DataProblems problems;
  // One line for a wrong --data, not one "cannot open" per file it should hold.
  std::error_code ec;
  // The error_code form does not throw: a path that cannot be examined counts as no folder. This
  // early return leaves the notes untouched.
  if (!std::filesystem::is_directory(dataDir, ec)) {
    problems.Add(dataDir, "",
                 std::filesystem::exists(dataDir, ec) ? "is not a folder"
                                                      : "the data folder does not exist");
    return problems;
  }
  // A source data/ folder can be checked before a build: what the build makes is counted.
  const bool source = IsSourceDataFolder(dataDir);
  int notBuiltSounds = 0;
  const std::unique_ptr<GameData> data =
      LoadGameData(dataDir, problems, source ? &notBuiltSounds : nullptr, decoders.sound);
  // Runs even when loading reported problems, so one check lists both the faults in the JSON and
  // those in the picture and font files.
  const DataFilesReport files = CheckDataFiles(dataDir, source, problems, "", decoders.picture);
  if (notes != nullptr) {
    // Which folder was checked comes first: the copy next to a build is easily taken for
    // the source one (or the other way round).
    const std::string folder = std::filesystem::absolute(dataDir, ec).lexically_normal().string();
    std::string what;
    if (source) {
      what = fmt::format(
          "a source data folder: {} pictures come from their SVG drawings and {} sound files and "
          "{} fonts from the build, so those are checked once built",
          files.fromSources, notBuiltSounds, files.fontsToCopy);
    } else {
      // Each music entry counts as one file and each effect as many as it lists: 3 pieces of music
      // and effects with 2 and 4 files make 9.
      size_t sounds = data->sounds.music.size();
      for (const auto& effect : data->sounds.effects) sounds += effect.files.size();
      what = fmt::format("{} pictures, {} fonts and {} sound files read", files.pictures,
                         files.fonts, sounds);
    }
    notes->insert(notes->begin(), "checked " + folder + " (" + what + ")");
  }
  // Overlaps only mean something once every file read cleanly.
  if (problems.Empty()) CheckScreenLayout(*data, problems);
  // Tested again because the layout check may just have added problems. Missing translations
  // become notes, but the call is made even without a notes list, since it can report problems as
  // well.
  if (problems.Empty()) {
    const std::vector<std::string> missing = MissingTranslations(*data, problems);
    if (notes != nullptr) notes->insert(notes->end(), missing.begin(), missing.end());
  }
  // The haptic patterns belong to the platform, not the scene, but ship in the same folder.
  engine::HapticPatterns haptics;
  // Read whatever the outcome so far, and last, so a fault in the haptic patterns does not hold
  // back the layout and translation checks.
  engine::LoadHapticPatterns(dataDir, haptics, problems);
  return problems;
}

engine::DataProblems CheckGameDataEdit(const GameData& checked, const std::string& editedFile,
                                       const FileDecoders& decoders) {
  engine::DataProblems problems;
  const std::optional<GameDataPart> part = PartReading(editedFile);
  // The haptic patterns are not part of GameData, so reading that one file is the whole check.
  if (editedFile == engine::kHapticPatternsFile) {
    engine::HapticPatterns haptics;
    engine::LoadHapticPatterns(checked.dataDir, haptics, problems);
    return problems;
  }
  // A file that belongs to no single part gets the full check of the folder.
  if (!part) return CheckGameData(checked.dataDir, nullptr, decoders);
  // The edited part is read into a copy, which keeps the caller's data as it was even when the
  // edit is broken.
  GameData data = checked;
  GameDataParts clean;
  // The parts not read again count as clean, so `checked` has to come from a load without
  // problems. Only the edited part takes the result of its new reading into the cross-check.
  clean.fill(true);
  clean[static_cast<size_t>(*part)] =
      ReadGameDataPart(*part, data, problems, nullptr, decoders.sound);
  CrossCheckGameData(data, clean, problems);
  // Looks only at the pictures and fonts the edited file names. With the source flag false, a
  // picture not yet built from its SVG is a problem here and is not merely counted.
  CheckDataFiles(data.dataDir, false, problems, editedFile, decoders.picture);
  if (problems.Empty()) CheckScreenLayout(data, problems);
  return problems;
}

std::string ListTexts(const std::string& dataDir, engine::DataProblems& problems) {
  const std::unique_ptr<GameData> data = LoadGameData(dataDir, problems);
  // Unlike Create, this needs the list to be empty, so problems the caller already had also give
  // an empty string.
  return problems.Empty() ? GameTextsTemplate(CollectGameTexts(*data)) : std::string();
}

std::string ListWidgets(const std::string& dataDir, engine::DataProblems& problems) {
  // Built, never started: no service is asked for anything.
  engine::Engine engine(engine::Platform{});
  GameOptions options;
  options.dataDir = dataDir;
  // Declared after the engine and so destroyed before it, which matters because the app refers to
  // the engine. A failed load gives an empty string, with the reasons in `problems`.
  const std::unique_ptr<GameApp> game = GameApp::Create(engine, options, problems);
  return game != nullptr ? game->WidgetList() : std::string();
}

}  // namespace quenby
