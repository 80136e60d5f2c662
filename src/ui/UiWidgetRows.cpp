/*
 * Expands a card's "rows" into ordinary child widgets. The templates are read first and kept as
 * raw JSON; each list entry then picks one, fills a copy with its own words, writes its place over
 * the copy and passes it through the caller's readWidget like any authored widget. While the list
 * is read, the lowest reach of the rows is gathered, and the card's size is changed only after the
 * last one. Nothing here keeps state between cards.
 */
#include "ui/UiWidgetRows.h"

#include <algorithm>
#include <map>

#include "engine/data/DataBounds.h"

namespace quenby {

namespace {

struct RowWords {
  std::string name;
  std::string icon;
  std::string text;
};

// The search goes on behind the inserted text, so a replacement that itself contains the pattern
// is not expanded again and the loop ends. The pattern must not be empty, since an empty one
// matches at every position.
void ReplaceAll(std::string& s, std::string_view from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

// Every string of the copy with the row's own words in place of the placeholders.
void Fill(nlohmann::json& value, const RowWords& words) {
  if (value.is_string()) {
    std::string s = value.get<std::string>();
    ReplaceAll(s, "{name}", words.name);
    ReplaceAll(s, "{icon}", words.icon);
    ReplaceAll(s, "{text}", words.text);
    value = std::move(s);
  } else if (value.is_array() || value.is_object()) {
    // Iterating a JSON object this way yields its values, so placeholders in keys stay as they
    // are.
    for (auto& item : value) Fill(item, words);
  }
}

}  // namespace

void ReadWidgetRows(engine::DataReader& card, UiWidgetDesc& out,
                    void (*readWidget)(engine::DataReader&, UiWidgetDesc&)) {
  if (!card.Has("rows")) return;
  std::optional<engine::DataReader> rows = card.Object("rows");
  if (!rows) return;
  float top = 0, pitch = 0, bottom = 0, columnPitch = 0;
  int columns = 1;
  rows->ReadInRange("top", top, 0.0f, engine::bounds::kPixels);
  rows->ReadInRange("pitch", pitch, 0.0f, engine::bounds::kPixels);
  rows->ReadInRange("bottom", bottom, 0.0f, engine::bounds::kPixels);
  rows->ReadOptionalInRange("columns", columns, 1, 8);
  // With one column the pitch stays 0, which makes both the sideways offset and the extra width
  // below come out as 0.
  if (columns > 1) rows->ReadInRange("columnPitch", columnPitch, 0.0f, engine::bounds::kPixels);

  // Each template read once where it is written, so a fault in it is reported once.
  std::map<std::string, nlohmann::json> templates;
  if (std::optional<engine::DataReader> all = rows->Object("templates")) {
    for (const auto& [kind, value] : all->Value().items()) {
      engine::DataReader look(value, card.File(), card.Problems(), all->Place() + "/" + kind);
      if (!look.RequireObject()) continue;
      for (const char* placed : {"anchor", "anchorMin", "anchorMax", "pivot", "position"}) {
        if (look.Has(placed)) {
          look.FieldProblem(placed,
                            "a row is placed by its card: leave out anchor, pivot and "
                            "position");
        }
      }
      // This widget is thrown away: the reading is done for the problems it reports. The raw JSON
      // is what is kept, because the placeholders have to be filled before a row can be read for
      // good.
      UiWidgetDesc checked;
      readWidget(look, checked);
      templates[kind] = value;
    }
  }

  // Counts the entries that got a slot. An entry refused below returns before the increment, so
  // the next good one takes its place and no gap is left.
  size_t index = 0;
  float cardHeight = 0;
  rows->ReadList("list", [&](engine::DataReader entry) {
    if (!entry.RequireObject()) return;
    const nlohmann::json* look = nullptr;
    RowWords words;
    for (const auto& [kind, value] : templates) {
      if (!entry.Has(kind)) continue;
      if (look != nullptr) {
        entry.Problem("a row takes one template; this one names two");
        return;
      }
      look = &value;
      entry.Read(kind, words.name);
    }
    if (look == nullptr) {
      std::string known;
      for (const auto& item : templates)
        known += (known.empty() ? "\"" : ", \"") + item.first + "\"";
      entry.Problem("names no template (" + (known.empty() ? std::string("none given") : known) +
                    ")");
      return;
    }
    // A missing name is reported, but the row is still laid out, so the rows after it keep their
    // slots.
    if (words.name.empty()) entry.Problem("a row needs a name");
    entry.ReadOptional("icon", words.icon);
    entry.ReadOptional("text", words.text);
    entry.RejectUnknownFields();

    const int column = static_cast<int>(index % static_cast<size_t>(columns));
    const int line = static_cast<int>(index / static_cast<size_t>(columns));
    ++index;
    nlohmann::json row = *look;
    Fill(row, words);
    // Top centre on top centre, written over whatever the template holds; the distance down from
    // the card's top edge is therefore negated in the position.
    row["anchor"] = {0.5, 1.0};
    row["pivot"] = {0.5, 1.0};
    // Centres the columns on the card: 2 columns at a pitch of 450 sit at -225 and 225, and 3 at a
    // pitch of 100 sit at -100, 0 and 100.
    const float x =
        (static_cast<float>(column) - static_cast<float>(columns - 1) / 2.0f) * columnPitch;
    const float rowTop = top + static_cast<float>(line) * pitch;
    row["position"] = {x, -rowTop};
    // The template's faults were told where it is written; a copy only repeats them.
    engine::DataProblems repeated;
    engine::DataReader rowReader(row, card.File(), repeated, entry.Place());
    UiWidgetDesc desc;
    readWidget(rowReader, desc);
    cardHeight = std::max(cardHeight, rowTop + desc.size.y + bottom);
    out.children.push_back(std::move(desc));
  });
  rows->RejectUnknownFields();
  // Without a single laid out row the card keeps its authored size.
  if (index == 0) return;
  out.size.y = cardHeight;
  // The authored width counts as that of one column, and each further column adds one pitch.
  out.size.x += static_cast<float>(columns - 1) * columnPitch;
}

}  // namespace quenby
