#include "ui/TitleViewBuilder.h"

#include "engine/Engine.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "ui/TextPlayableAsset.h"

namespace quenby {

namespace {

// One timeline per authored typewriter, played once from the start of the game. The
// directors sit on their own node, outside every canvas, so they run whatever is shown.
void BuildTypewriters(engine::Engine& engine, const UiLayout& layout) {
  if (layout.typewriters.empty()) return;
  engine::Node& root = engine.scene.CreateNode("Timelines");
  for (size_t i = 0; i < layout.typewriters.size(); ++i) {
    const UiLayout::Typewriter& t = layout.typewriters[i];
    auto asset = std::make_shared<TextPlayableAsset>();
    asset->charaObj.exposedName = t.target;
    asset->ui = &engine.ui;
    auto timeline = std::make_shared<engine::TimelineAsset>();
    engine::TimelineAsset::Track track;
    track.name = "Text";
    track.clips.push_back({"Type " + t.target, t.delaySeconds, t.durationSeconds, asset});
    timeline->tracks.push_back(std::move(track));
    engine::Node& node = engine.scene.CreateNode("Typewriter" + std::to_string(i), &root);
    auto& director = node.AddComponent<engine::PlayableDirector>(timeline);
    director.extrapolationMode = engine::DirectorWrapMode::None;
    director.playOnAwake = true;
  }
}

}  // namespace

TitleView& CreateTitleView(engine::Engine& engine, const UiLayout& layout) {
  engine::Node& root = BuildViewCanvas(engine, "TitleView", layout.titleView, layout);
  TitleView& view = root.AddComponent<TitleView>(engine, root);
  BuildTypewriters(engine, layout);
  // Registering the view with the scene is what runs its start-up: once, with the other
  // start-up hooks (it only sets what its widgets show, so its place among them is free).
  TitleView* registered = &view;
  engine.hooks.initialize.push_back([registered] { registered->Initialize(); });
  return view;
}

}  // namespace quenby
