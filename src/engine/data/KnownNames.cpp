#include "engine/data/KnownNames.h"

#include <algorithm>
#include <cctype>

namespace quenby::engine {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits from a to b: insertions, deletions, changes and swaps of two neighbours
// (optimal string alignment), ignoring case. Names are short, so two rows of a table do.
size_t Edits(std::string_view a, std::string_view b) {
  std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
          Lower(a[i - 2]) == Lower(b[j - 1])) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
    before.swap(previous);
    previous.swap(row);
  }
  return previous[b.size()];
}

}  // namespace

std::string NearestName(std::string_view name, const std::vector<std::string_view>& known) {
  // A slip is a few letters; beyond a third of the name it is another word.
  const size_t allowed = std::max<size_t>(2, name.size() / 3);
  std::string_view best;
  size_t bestEdits = allowed + 1;
  for (std::string_view candidate : known) {
    // Longer names than the limit could reach are not worth the table.
    const size_t gap = candidate.size() > name.size() ? candidate.size() - name.size()
                                                      : name.size() - candidate.size();
    if (gap >= bestEdits) continue;
    const size_t edits = Edits(name, candidate);
    if (edits < bestEdits) {
      bestEdits = edits;
      best = candidate;
    }
  }
  return std::string(best);
}

namespace {
// A name of hostile length is neither printed whole nor compared.
constexpr size_t kLongest = 80;
}  // namespace

std::string KnownNamesNote(std::string_view name, const std::vector<std::string_view>& known) {
  std::string note;
  const std::string nearest = name.size() > kLongest ? std::string() : NearestName(name, known);
  if (!nearest.empty()) note += "; did you mean \"" + nearest + "\"?";
  std::string list;
  for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
  note += known.empty() ? " (none is known here)" : " (known: " + list + ")";
  return note;
}

std::string UnknownNameMessage(std::string_view what, std::string_view name,
                               const std::vector<std::string_view>& known) {
  const bool tooLong = name.size() > kLongest;
  return "unknown " + std::string(what) + " \"" + std::string(name.substr(0, kLongest)) +
         (tooLong ? "...\"" : "\"") + KnownNamesNote(name, known);
}

}  // namespace quenby::engine
