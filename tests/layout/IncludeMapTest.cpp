// The README's map of the folders is the rule for what each may include: every quoted
// #include of src/ must point at the file's own folder or at one its row names, and the
// folders together must include one another in no circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace quenby {
namespace {

namespace fs = std::filesystem;

// Checks the includes of a source tree against a table in its README, gathering each breach as a
// line of text instead of stopping at the first. ReadMap turns the table into Rows, and
// CheckIncludes walks the files, finds the Row of each with RowOf and tests its quoted includes
// with Matches. The includes between Rows also become edges, which FindCircle searches at the end.
// One test runs this on the real tree, the others on small trees written by MapTree.
struct Row {
  std::string folder;                // below src/, with a trailing slash: "engine/ui/"
  std::vector<std::string> allowed;  // "ui/", "engine/*/", "**"
  std::string holds;                 // what it holds, in words: names the folders it takes in
};

// A file that can't be opened gives an empty string, so a missing README is reported as one
// without a layout section.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rows of the table under "## Layout": | `src/x/` | what it holds | `a/` `b/*/` |
std::vector<Row> ReadMap(const std::string& readme, std::vector<std::string>& problems) {
  std::vector<Row> rows;
  // The newline in front ties the heading to the start of a line, so a mention of it within a
  // sentence is not taken for the section.
  const size_t section = readme.find("\n## Layout");
  if (section == std::string::npos) {
    problems.push_back("README.md: no \"## Layout\" section");
    return rows;
  }
  std::istringstream lines(readme.substr(section + 1));
  std::string line;
  // Has to be read off first: it starts with "## " itself and would end the loop below at once.
  std::getline(lines, line);  // the heading
  // The table's heading and its line of dashes have no `src/...` in the first cell, so they don't
  // match and are skipped. A cell can't contain a "|".
  const std::regex rowPattern(R"(^\|\s*`src/([^`]*)`\s*\|([^|]*)\|([^|]*)\|\s*$)");
  const std::regex entryPattern(R"(`([^`]+)`)");
  // Stops at the next heading of the same level; a "### " heading does not end the section.
  while (std::getline(lines, line) && line.rfind("## ", 0) != 0) {
    std::smatch m;
    if (!std::regex_match(line, m, rowPattern)) continue;
    Row row{m[1].str(), {}, m[2].str()};
    // RowOf compares by prefix and needs the trailing slash. A row for `src/` itself has an empty
    // name here and becomes "/".
    if (row.folder.empty() || row.folder.back() != '/') row.folder += '/';
    const std::string entries = m[3].str();
    // Only what stands in backticks counts; other words in the cell are ignored.
    for (auto it = std::sregex_iterator(entries.begin(), entries.end(), entryPattern);
         it != std::sregex_iterator(); ++it) {
      row.allowed.push_back((*it)[1].str());
    }
    rows.push_back(row);
  }
  if (rows.empty()) problems.push_back("README.md: the layout section has no table of folders");
  return rows;
}

// "*" stands for one folder name, "**" for any path; "engine/*/" matches "engine/ui/".
bool Matches(const std::string& pattern, const std::string& folder) {
  // Holds only when "**" is the whole pattern. Within a longer one, each star stays inside a
  // single folder name.
  if (pattern == "**") return true;
  size_t p = 0;
  size_t f = 0;
  while (p < pattern.size() && f < folder.size()) {
    if (pattern[p] == '*') {
      while (f < folder.size() && folder[f] != '/') ++f;
      ++p;
      continue;
    }
    if (pattern[p] != folder[f]) return false;
    ++p;
    ++f;
  }
  return p == pattern.size() && f == folder.size();
}

// The row a file below src/ belongs to: the one with the longest folder that holds it.
const Row* RowOf(const std::vector<Row>& rows, const std::string& file) {
  // The result points into rows, so the vector must not change while it is in use; it is null when
  // no row holds the file.
  const Row* best = nullptr;
  for (const Row& row : rows) {
    // The slash at the end of the folder keeps "engine/" from claiming "engineering/x.h". The row
    // "/" holds every file but is the shortest, so a more exact row wins.
    const bool inside = row.folder == "/" || file.rfind(row.folder, 0) == 0;
    if (inside && (best == nullptr || row.folder.size() > best->folder.size())) best = &row;
  }
  return best;
}

// A circle among the folders, as "a/ -> b/ -> a/", or "" when there is none.
std::string FindCircle(const std::map<std::string, std::set<std::string>>& edges) {
  // A folder not seen yet reads as 0, since the map's operator[] inserts that value.
  std::map<std::string, int> state;  // 1 on the current path, 2 done
  std::vector<std::string> path;
  std::string circle;
  std::function<bool(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    const auto out = edges.find(node);
    if (out != edges.end()) {
      for (const std::string& next : out->second) {
        // The folder is on the path being walked, so the circle is the path from there on. With
        // the path "low/", "top/" and an edge back to "low/", it reads "low/ -> top/ -> low/".
        if (state[next] == 1) {
          auto from = std::find(path.begin(), path.end(), next);
          for (auto it = from; it != path.end(); ++it) circle += *it + " -> ";
          circle += next;
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    path.pop_back();
    // Done folders are not walked again: no circle can be reached from them.
    state[node] = 2;
    return false;
  };
  // The map is sorted, so the same edges always give the same circle, starting at the same folder.
  // Only the first one found is returned.
  for (const auto& [node, _] : edges) {
    if (state[node] == 0 && visit(node)) return circle;
  }
  return "";
}

// Every way the tree under root/src breaks the map in root/README.md, one line each.
std::vector<std::string> CheckIncludes(const fs::path& root) {
  std::vector<std::string> problems;
  const std::vector<Row> rows = ReadMap(ReadFile(root / "README.md"), problems);
  // Without a map each file would be reported as having no row, burying the one problem that
  // matters.
  if (rows.empty()) return problems;
  const fs::path src = root / "src";
  // Includes in angle brackets don't match. The pattern contains )" itself, so the raw string
  // needs its own delimiter.
  const std::regex includePattern(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::map<std::string, std::set<std::string>> edges;
  std::set<std::string> unnamed;  // folders without a row, each checked once
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // The directory iterator gives no fixed order; sorting keeps the report the same from run to
  // run, which the expected lists below depend on.
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    // Forward slashes on every platform, as in the README's table.
    const std::string file = fs::relative(path, src).generic_string();
    const Row* from = RowOf(rows, file);
    if (from == nullptr) {
      problems.push_back("src/" + file + ": its folder has no row in the README's map");
      continue;
    }
    // A folder inside a row's folder, without a row of its own, is named by that row.
    const std::string folder = fs::path(file).parent_path().generic_string() + "/";
    const std::string inner = folder.substr(from->folder == "/" ? 0 : from->folder.size());
    // The insert comes after the test for a row of its own and succeeds once for each folder, so a
    // folder with many files is reported once. For "top/kinds/" in the row "top/", the text looked
    // for is `kinds/`.
    if (folder != from->folder && !inner.empty() && unnamed.insert(folder).second &&
        from->holds.find("`" + inner + "`") == std::string::npos) {
      problems.push_back("src/" + folder + ": has no row in the README's map, and the row of src/" +
                         from->folder + " does not name `" + inner + "` among what it holds");
    }
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, includePattern)) continue;
      const std::string target = m[1].str();
      const std::string where =
          "src/" + file + ":" + std::to_string(number) + " includes \"" + target + "\"";
      // Looked up from src/, not from the including file's folder, so even a neighbour has to be
      // named by its full path: "top/b.h", not "b.h".
      if (!fs::exists(src / target)) {
        problems.push_back(where + ", which is no file under src/");
        continue;
      }
      const Row* to = RowOf(rows, target);
      // A target without a row is reported when the walk comes to that file. Staying within one
      // row needs no permission and must add no edge, or it would count as a circle.
      if (to == nullptr || to == from) continue;
      // Recorded before the permission is checked, so a forbidden include can close a circle too
      // and is then reported for both.
      edges[from->folder].insert(to->folder);
      const bool allowed =
          std::any_of(from->allowed.begin(), from->allowed.end(),
                      [&](const std::string& p) { return Matches(p, to->folder); });
      if (!allowed) {
        problems.push_back(where + ": src/" + from->folder + " may not include src/" + to->folder);
      }
    }
  }
  const std::string circle = FindCircle(edges);
  if (!circle.empty()) problems.push_back("the folders include one another in a circle: " + circle);
  return problems;
}

// Joined into one text, two lists can be compared with EXPECT_EQ, and a failure prints whole
// lines.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

TEST(IncludeMap, TheSourceTreeKeepsToTheReadmesMap) {
  const std::vector<std::string> problems = CheckIncludes(QUENBY_SOURCE_DIR);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// A small tree of its own: the faults a change could bring, each seeded in one place.
struct MapTree : testing::TempFolder {
  // The stream is a temporary and closes at the end of its statement, so the text is on disk
  // before anything reads it. An existing file is replaced.
  void Put(const std::string& file, const std::string& text) const {
    const fs::path path = fs::path(Path()) / file;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void PutMap(const std::string& table) const {
    Put("README.md",
        "# Tree\n\n## Layout\n\n| folder | holds | may include |\n| --- | --- | --- |\n" + table +
            "\n## After\n\n| `src/late/` | outside the section | `**` |\n");
  }
};

TEST(IncludeMap, ReportsWhatBreaksTheMap) {
  const struct {
    const char* name;
    const char* table;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> expected;
  } cases[] = {
      {"includes that keep to the map",
       "| `src/top/` | | `low/` `base/*/` |\n| `src/low/` | | |\n| `src/base/core/` | | |\n",
       {{"top/a.h", "#include \"top/b.h\"\n#include \"low/c.h\"\n#include \"base/core/d.h\"\n"},
        {"top/b.h", "#include <vector>\n"},
        {"low/c.h", ""},
        {"base/core/d.h", ""}},
       {}},
      {"an include upward",
       "| `src/top/` | | `low/` |\n| `src/low/` | | |\n",
       {{"top/a.h", "#include \"low/c.h\"\n"}, {"low/c.h", "\n#include \"top/a.h\"\n"}},
       {"src/low/c.h:2 includes \"top/a.h\": src/low/ may not include src/top/",
        "the folders include one another in a circle: low/ -> top/ -> low/"}},
      {"a circle the map itself allows",
       "| `src/a/` | | `b/` |\n| `src/b/` | | `a/` |\n",
       {{"a/x.h", "#include \"b/y.h\"\n"}, {"b/y.h", "#include \"a/x.h\"\n"}},
       {"the folders include one another in a circle: a/ -> b/ -> a/"}},
      {"a pattern reaches one folder deep only",
       "| `src/game/` | | `engine/*/` |\n| `src/engine/backend/sdl/` | | |\n| `src/engine/ui/` | | "
       "|\n",
       {{"game/v.h", "#include \"engine/ui/w.h\"\n#include \"engine/backend/sdl/s.h\"\n"},
        {"engine/ui/w.h", ""},
        {"engine/backend/sdl/s.h", ""}},
       {"src/game/v.h:2 includes \"engine/backend/sdl/s.h\": src/game/ may not include "
        "src/engine/backend/sdl/"}},
      {"a folder inside a row's folder, named by that row or not",
       "| `src/top/` | the top, its kinds in `kinds/` | |\n",
       {{"top/a.h", ""}, {"top/kinds/b.h", ""}, {"top/kinds/c.h", ""}, {"top/stray/d.h", ""}},
       {"src/top/stray/: has no row in the README's map, and the row of src/top/ does not name "
        "`stray/` among what it holds"}},
      {"a file outside every row and an include of no file",
       "| `src/top/` | | |\n",
       {{"top/a.h", "#include \"top/gone.h\"\n"}, {"stray/b.h", ""}},
       {"src/stray/b.h: its folder has no row in the README's map",
        "src/top/a.h:1 includes \"top/gone.h\", which is no file under src/"}},
  };
  // A new tree for each case, so no file of an earlier one is walked again.
  for (const auto& c : cases) {
    MapTree tree;
    tree.PutMap(c.table);
    for (const auto& [file, text] : c.files) tree.Put("src/" + file, text);
    // Compares the order as well: problems come by sorted file and then by line, with the circle
    // last.
    EXPECT_EQ(Lines(CheckIncludes(tree.Path())), Lines(c.expected)) << c.name;
  }
}

TEST(IncludeMap, AReadmeWithoutTheMapIsAProblemNotAPass) {
  MapTree tree;
  tree.Put("README.md", "# Tree\n\n## Layout\n\nFolders, in words only.\n");
  tree.Put("src/top/a.h", "");
  // Just this one line, although the tree has a file without a row: the check stops when the map
  // is empty.
  EXPECT_EQ(Lines(CheckIncludes(tree.Path())),
            "README.md: the layout section has no table of folders\n");
  tree.Put("README.md", "# Tree\n");
  EXPECT_EQ(Lines(CheckIncludes(tree.Path())), "README.md: no \"## Layout\" section\n");
}

}  // namespace
}  // namespace quenby
