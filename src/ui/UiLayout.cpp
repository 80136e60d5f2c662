/*
 * Parses ui.json into a UiLayout and checks it as a whole. LoadUiLayout opens the file,
 * ReadUiLayout reads the particle looks, the four views, the typewriters and the calm screen, and
 * ReadWidget fills one widget and recurses into its children. A bad value is recorded as a problem
 * and reading goes on, so one run can report many mistakes; success means that no problem was
 * added. Order matters: the typewriter and particle checks look names up in what was read before
 * them, and unknown fields are rejected last.
 */
#include "ui/UiLayout.h"

#include <functional>
#include <set>

#include "engine/data/DataBounds.h"
#include "ui/PlayerSettings.h"
#include "ui/UiWidgetRows.h"

namespace quenby {

namespace {

// The kinds ReadWidget accepts. They have to agree with the branches of BuildWidget in
// UiWidgetFactory.cpp: a kind added here alone would pass the reader but be built as a bare node
// with a rectangle, just like a "group".
const std::set<std::string>& Kinds() {
  static const std::set<std::string> kinds = {"group",     "label",    "image",  "panel",
                                              "button",    "slider",   "toggle", "textField",
                                              "particles", "worldLink"};
  return kinds;
}

// [left, top, right, bottom] in px, each within 0..kPixels.
void ReadSlice(engine::DataReader& r, engine::EdgeInsets& out) {
  // Raw is dereferenced below without a null check, so this test has to come first. Without the
  // field, out keeps what it held.
  if (!r.Has("slice")) return;
  const nlohmann::json& v = *r.Raw("slice");
  if (!v.is_array() || v.size() != 4) {
    r.FieldProblem("slice", "expected [left, top, right, bottom] in px");
    return;
  }
  // The edges are gathered here and handed over only once all four have passed: [12, 12, -1, 12]
  // is reported at its third edge and leaves out untouched.
  float edges[4] = {};
  for (size_t i = 0; i < 4; ++i) {
    // The type test has to stand before get<double>(), which throws on JSON that is not a number.
    if (!v[i].is_number() || v[i].get<double>() < 0.0 ||
        v[i].get<double>() > engine::bounds::kPixels) {
      r.FieldProblem("slice", "each edge is a number of px from 0 to " +
                                  engine::NumberText(engine::bounds::kPixels));
      return;
    }
    edges[i] = v[i].get<float>();
  }
  out = {edges[0], edges[1], edges[2], edges[3]};
}

// What ReadView demands of a view. Both members are bare pointers, so their strings have to
// outlive the call, as string literals do.
struct Required {
  const char* name;
  const char* kind;  // nullptr: any kind
};

// Fills w from one JSON object and recurses through "children". It returns nothing: mistakes go to
// the reader's problem list, and w may then be only partly filled. Checks that compare several
// fields stand after the reads of those fields, so a new field has to be read before any check
// that uses it.
void ReadWidget(engine::DataReader& r, UiWidgetDesc& w) {
  r.Read("kind", w.kind);
  r.Read("name", w.name);
  if (!w.kind.empty() && Kinds().count(w.kind) == 0) {
    r.FieldProblem("kind", engine::UnknownNameMessage("widget kind", w.kind,
                                                      {Kinds().begin(), Kinds().end()}));
  }
  if (r.Has("name") && w.name.empty()) r.FieldProblem("name", "must not be empty");
  r.ReadOptional("active", w.active);
  // Shorthand for an anchor that is a point: [0, 1] sets anchorMin and anchorMax both to (0, 1),
  // the parent's top-left corner. Mixed with the long form, the reads below would overwrite one of
  // the two, so giving both is a problem.
  if (r.Has("anchor")) {
    r.Read("anchor", w.anchorMin);
    w.anchorMax = w.anchorMin;
    if (r.Has("anchorMin") || r.Has("anchorMax")) {
      r.FieldProblem("anchor", "give either \"anchor\" or \"anchorMin\"/\"anchorMax\", not both");
    }
  }
  r.ReadOptionalInRange("anchorMin", w.anchorMin, -engine::bounds::kScale, engine::bounds::kScale);
  r.ReadOptionalInRange("anchorMax", w.anchorMax, -engine::bounds::kScale, engine::bounds::kScale);
  // A negative size turns the widget inside out: drawn nowhere, touched nowhere.
  r.ReadOptionalInRange("size", w.size, 0.0f, engine::bounds::kPixels);
  r.ReadOptionalInRange("pivot", w.pivot, -engine::bounds::kScale, engine::bounds::kScale);
  r.ReadOptionalInRange("position", w.position, -engine::bounds::kPixels, engine::bounds::kPixels);
  r.ReadOptionalInRange("scale", w.scale, -engine::bounds::kScale, engine::bounds::kScale);
  r.ReadOptional("texture", w.texture);
  r.ReadOptional("color", w.color);
  ReadSlice(r, w.slice);
  r.ReadOptional("drawn", w.drawn);
  r.ReadOptional("raycastTarget", w.raycastTarget);
  r.ReadOptional("interactable", w.interactable);
  r.ReadOptional("text", w.text);
  r.ReadOptionalInRange("fontSize", w.fontSize, 0.0f, 512.0f);
  r.ReadOptional("textColor", w.textColor);
  r.ReadOptional("outlineColor", w.outlineColor);
  // The accepted words have to match AlignFromName in UiWidgetFactory.cpp, which turns a word it
  // does not know into centered text without a message.
  if (r.ReadOptional("align", w.align) && w.align != "left" && w.align != "center" &&
      w.align != "right") {
    r.FieldProblem("align",
                   "expected \"left\", \"center\" or \"right\", found \"" + w.align + "\"");
  }
  r.ReadOptionalInRange("wrapWidth", w.wrapWidth, 0.0f, engine::bounds::kPixels);
  r.ReadOptional("fill", w.fill);
  r.ReadOptional("checkmark", w.checkmark);
  r.ReadOptional("isOn", w.isOn);
  r.ReadOptionalInRange("bobOffset", w.bobOffset, -engine::bounds::kPixels,
                        engine::bounds::kPixels);
  // Zero is refused only when the field is given. A widget that does not bob leaves it out and
  // keeps the default of 0.
  if (r.Has("bobSeconds")) {
    r.ReadAtLeast("bobSeconds", w.bobSeconds, 0.0f, /*exclusive=*/true, "seconds",
                  engine::bounds::kSeconds);
  }
  r.ReadOptional("showWith", w.showWith);
  r.ReadOptional("showWhileEmpty", w.showWhileEmpty);
  // Each of the two decides by itself when the node is shown, so a widget with both would have two
  // rules steering one active flag.
  if (!w.showWith.empty() && !w.showWhileEmpty.empty()) {
    r.FieldProblem("showWhileEmpty", "give either \"showWith\" or \"showWhileEmpty\", not both");
  }
  r.ReadOptional("particles", w.particles);
  r.ReadOptionalInRange("worldPosition", w.worldPosition, -engine::bounds::kWorld,
                        engine::bounds::kWorld);
  r.ReadOptionalInRange("worldSize", w.worldSize, 0.0f, engine::bounds::kWorldSize);
  r.ReadOptionalInRange("touchSize", w.touchSize, 0.0f, engine::bounds::kWorldSize);
  r.ReadOptional("tag", w.tag);
  r.ReadOptionalInRange("sortingOrder", w.sortingOrder, -engine::bounds::kSortingOrder,
                        engine::bounds::kSortingOrder);
  // The default font size is 0, so this also catches a label or text field that leaves the field
  // out.
  if ((w.kind == "label" || w.kind == "textField") && w.fontSize <= 0.0f) {
    r.FieldProblem("fontSize", "a " + w.kind + " needs a font size greater than 0");
  }
  // Only the presence of a name is checked here. Whether the look exists is left to
  // CheckParticleNames, which has the whole layout at hand.
  if (w.kind == "particles" && w.particles.empty()) {
    r.FieldProblem("particles", "a particles widget names its look");
  }
  // Both sides have to be positive: 1.5 x 0 is reported as well, since a box without area could
  // not be hit.
  if (w.kind == "worldLink" && (w.touchSize.x <= 0.0f || w.touchSize.y <= 0.0f)) {
    r.FieldProblem("touchSize", "a worldLink needs a touch area larger than 0 x 0");
  }
  r.ReadList(
      "children",
      [&](engine::DataReader child) {
        // Each child is read into its own description by the same function, so nested widgets get
        // the same checks at any depth, and it is added even when it had problems.
        UiWidgetDesc c;
        ReadWidget(child, c);
        w.children.push_back(std::move(c));
      },
      true);
  // ReadWidget is passed along so that rows can be read with the same rules as other widgets. The
  // call has to stay ahead of the child checks and of RejectUnknownFields, which judge w.children
  // and the fields read so far.
  ReadWidgetRows(r, w, &ReadWidget);
  // A slider's fill and a toggle's checkmark are its own children.
  auto checkChild = [&](const char* field, const std::string& childName) {
    // An empty name means the widget has no such part. Only direct children count: a fill nested
    // one level deeper, inside a group, is reported.
    if (childName.empty()) return;
    for (const auto& c : w.children) {
      if (c.name == childName) return;
    }
    r.FieldProblem(field, "\"" + childName + "\" is not a child of \"" + w.name + "\"");
  };
  checkChild("fill", w.fill);
  checkChild("checkmark", w.checkmark);
  // Has to be the last step: it is given no list of names, so a field read after it would count as
  // unknown.
  r.RejectUnknownFields();
}

// Reads one view's canvas order and widget trees, then checks that the widgets named in required
// are there. When the view's object is not available it returns at once, without also listing each
// required widget as missing.
void ReadView(engine::DataReader& root, const char* field, UiViewLayout& out,
              const std::vector<Required>& required) {
  auto view = root.Object(field);
  if (!view) return;
  view->ReadInRange("sortingOrder", out.sortingOrder, -engine::bounds::kSortingOrder,
                    engine::bounds::kSortingOrder);
  view->ReadList("widgets", [&](engine::DataReader w) {
    UiWidgetDesc desc;
    ReadWidget(w, desc);
    out.widgets.push_back(std::move(desc));
  });
  // The search covers the whole tree, so a required widget may sit at any depth, for example
  // inside a panel. The kind is compared on the first match only; a second widget of the same name
  // is reported by ReadUiLayout.
  for (const Required& need : required) {
    const UiWidgetDesc* found = FindWidget(out.widgets, need.name);
    if (found == nullptr) {
      view->FieldProblem("widgets", std::string("needs a widget named \"") + need.name + "\"" +
                                        (need.kind ? std::string(" of kind ") + need.kind : ""));
    } else if (need.kind != nullptr && found->kind != need.kind) {
      view->FieldProblem("widgets", std::string("widget \"") + need.name + "\" must be a " +
                                        need.kind + ", found a " + found->kind);
    }
  }
  view->RejectUnknownFields();
}

// Appends the names parent first, then its children. Unnamed widgets add an empty string, which
// the duplicate check skips.
void CollectNames(const std::vector<UiWidgetDesc>& widgets, std::vector<std::string>& out) {
  for (const auto& w : widgets) {
    out.push_back(w.name);
    CollectNames(w.children, out);
  }
}

// Checks any widget that names a look, whatever its kind. Needs layout.particles to be filled
// already, or valid names would be reported as undefined.
void CheckParticleNames(const std::vector<UiWidgetDesc>& widgets, const UiLayout& layout,
                        engine::DataReader& root) {
  for (const auto& w : widgets) {
    if (!w.particles.empty() && layout.particles.count(w.particles) == 0) {
      root.FieldProblem("particles", "widget \"" + w.name + "\" uses the particle look \"" +
                                         w.particles + "\", which is not defined here");
    }
    CheckParticleNames(w.children, layout, root);
  }
}

// A switch on the settings card that no preference keeps would forget itself at every
// start: each needs its line among the player's settings.
void CheckSwitchesKeepTheirState(const UiViewLayout& view, engine::DataReader& root) {
  // Covers one direction: every toggle directly on the card needs a row in kSwitchRows. The other
  // direction, a widget for every row, is covered by the required list that ReadUiLayout passes
  // for the settings view. Toggles nested deeper in the card are not looked at, and without a card
  // there is nothing to check.
  const UiWidgetDesc* card = FindWidget(view.widgets, "settingsPanel");
  if (card == nullptr) return;
  for (const UiWidgetDesc& row : card->children) {
    if (row.kind != "toggle") continue;
    bool kept = false;
    for (const PlayerSettings::SwitchRow& known : PlayerSettings::kSwitchRows) {
      kept = kept || known.widget == row.name;
    }
    if (!kept) {
      root.FieldProblem("settingsView", "the switch \"" + row.name +
                                            "\" keeps no preference: the game has no switch "
                                            "of that name (PlayerSettings::kSwitchRows)");
    }
  }
}

}  // namespace

// Looks at a widget, then at everything below it, before moving on to its next sibling, so a match
// nested in the first tree wins over a top-level match in the second. The pointer leads into the
// given vectors and is valid only until they are changed or destroyed.
const UiWidgetDesc* FindWidget(const std::vector<UiWidgetDesc>& widgets, const std::string& name) {
  for (const auto& w : widgets) {
    if (w.name == name) return &w;
    if (const UiWidgetDesc* found = FindWidget(w.children, name)) return found;
  }
  return nullptr;
}

// Returns true when this call added no problem. The output is filled as far as possible even on
// failure, so a caller has to look at the result before using it.
bool ReadUiLayout(engine::DataReader& root, UiLayout& out) {
  // The list may already hold problems from elsewhere. Comparing counts judges this file alone: 3
  // before and 3 after is a success, 3 before and 4 after is not.
  const size_t before = root.Problems().Count();
  out.file = root.File();
  if (auto particles = root.Object("particles")) {
    for (const auto& [name, value] : particles->Value().items()) {
      // The keys under "particles" are names chosen by the author, not fixed fields, so each entry
      // gets its own reader, with its name added to the place that messages show.
      engine::DataReader look(value, root.File(), root.Problems(), particles->Place() + "/" + name);
      engine::ParticleSettings settings;
      engine::ReadParticleSettings(look, settings);
      out.particles[name] = settings;
    }
  }
  // A nullptr kind asks only that the widget exists. Renaming a widget in ui.json means changing
  // its entry here and the code that finds it by that name.
  ReadView(root, "gameView", out.gameView, {{"countDownText", "label"},
                                            {"continueButton", "button"},
                                            {"skipButton", "button"},
                                            {"progressBar", "slider"},
                                            {"blackScreen", "button"},
                                            {"continueText", "label"},
                                            {"currentLevelText", "label"},
                                            {"nextLevelText", "label"},
                                            {"clearedParticles", "particles"},
                                            {"fingerPointer", nullptr},
                                            {"levelText", "label"},
                                            {"prevButton", "button"},
                                            {"nextButton", "button"},
                                            {"reviewButton", "button"},
                                            {"backButton", "button"},
                                            {"pauseButton", "button"},
                                            {"pauseMenu", nullptr},
                                            {"resumeButton", "button"},
                                            {"pauseTitleButton", "button"},
                                            {"resumeHint", "label"},
                                            {"resumeCountText", "label"},
                                            {"nextLevelButton", "button"},
                                            {"clearedRecord", nullptr},
                                            {"clearedContinuesCount", "label"},
                                            {"clearedMedal", nullptr},
                                            {"clearedNewMedal", nullptr},
                                            {"levelMedal", nullptr},
                                            {"levelMedalSlot", nullptr},
                                            {"levelBanner", nullptr},
                                            {"levelBannerNumber", "label"},
                                            {"levelBannerName", "label"}});
  std::vector<Required> settingsWidgets = {
      {"settingsButton", "button"},   {"twitterButton", "button"},    {"vantleButton", "worldLink"},
      {"skerrowButton", "worldLink"}, {"statsButton", "button"},      {"statsPanel", nullptr},
      {"statsCloseButton", "button"}, {"statsLevelsValue", "label"},  {"statsMedalsValue", "label"},
      {"statsRoundsValue", "label"},  {"statsSneezesValue", "label"}, {"statsTimeValue", "label"}};
  // One required toggle for each stored preference, so a new row in kSwitchRows makes the layout
  // fail to load until its switch is authored.
  for (const PlayerSettings::SwitchRow& row : PlayerSettings::kSwitchRows) {
    // Only the pointer is kept and it is later read as a C string, so the names in kSwitchRows
    // have to be null-terminated and outlive this call.
    settingsWidgets.push_back({row.widget.data(), "toggle"});
  }
  ReadView(root, "settingsView", out.settingsView, settingsWidgets);
  // Reads the view filled by the line above, so the two cannot change places.
  CheckSwitchesKeepTheirState(out.settingsView, root);
  ReadView(root, "titleView", out.titleView,
           {{"nameLabel", "textField"},
            {"playButton", "button"},
            {"playNowButton", "button"},
            {"progressLabel", "label"}});
  ReadView(root, "debugView", out.debugView,
           {{"levelOneOnly", "toggle"}, {"deleteButton", "button"}});

  root.ReadList(
      "typewriters",
      [&](engine::DataReader r) {
        UiLayout::Typewriter t;
        r.Read("target", t.target);
        r.ReadAtLeast("delaySeconds", t.delaySeconds, 0.0f, /*exclusive=*/false, "seconds",
                      engine::bounds::kSeconds);
        r.ReadAtLeast("durationSeconds", t.durationSeconds, 0.0f, /*exclusive=*/true, "seconds",
                      engine::bounds::kSeconds);
        // The target may be in any of the four views, which is why the typewriters are read after
        // all of them. The first match decides: if it is a button, the clip is reported.
        const UiWidgetDesc* target = nullptr;
        for (const UiViewLayout* view :
             {&out.gameView, &out.settingsView, &out.titleView, &out.debugView}) {
          if (target == nullptr) target = FindWidget(view->widgets, t.target);
        }
        if (!t.target.empty() && (target == nullptr || target->kind != "label")) {
          r.FieldProblem("target", "\"" + t.target + "\" is not a label of any view");
        }
        r.RejectUnknownFields();
        out.typewriters.push_back(t);
      },
      true);

  // If the object is not there, calmShakeScale keeps its default of 0.25, which is also the
  // highest value allowed.
  if (auto calm = root.Object("calmScreen")) {
    // The player's calm screen promises shakes at a quarter of their strength at most.
    calm->ReadInRange("shakeStrengthScale", out.calmShakeScale, 0.0f, 0.25f);
    calm->RejectUnknownFields();
  }

  // Scripts and the views find widgets by name: two widgets may not share one.
  std::vector<std::string> names;
  // All four views go into one list, so names have to be unique across views: a "backButton" in
  // the debug view would clash with the one in the game view.
  for (const UiViewLayout* view :
       {&out.gameView, &out.settingsView, &out.titleView, &out.debugView}) {
    CollectNames(view->widgets, names);
    CheckParticleNames(view->widgets, out, root);
  }
  std::set<std::string> seen;
  for (const auto& name : names) {
    // insert reports false for a name already in the set, so each repeat gives a message of its
    // own: three widgets with one name give two problems. Unnamed widgets may repeat freely.
    if (!name.empty() && !seen.insert(name).second) {
      root.Problem("two widgets are named \"" + name + "\"; names must be unique");
    }
  }
  root.RejectUnknownFields();
  return root.Problems().Count() == before;
}

// The result is that of the callback, provided the file could be read and parsed; problems are
// added to the caller's list.
bool LoadUiLayout(const std::string& dataDir, UiLayout& out, engine::DataProblems& problems) {
  return engine::ReadDataFile(dataDir + "/ui.json", problems, [&](engine::DataReader& root) {
    // A file whose top level is, say, an array gets this one message and stops, instead of a
    // string of messages about absent views.
    if (!root.IsObject()) {
      root.Problem("expected an object with gameView, settingsView, titleView and debugView");
      return false;
    }
    return ReadUiLayout(root, out);
  });
}

}  // namespace quenby
