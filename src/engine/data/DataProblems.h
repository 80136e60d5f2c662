// The problems found in authored data, each with its file, the place in the file (a JSON
// pointer such as /levels/2/enemies/0/enemyPosition) and what is wrong, in the order they
// were found. A problem that can repeat without end (two plants overlapping, in every
// pair of a crowded level) is added with a kind: the first few of a kind are listed and
// the rest counted, "and 3,998 more", so a broken file costs a few lines and no memory.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenby::engine {

struct DataProblem {
  std::string file;
  std::string place;    // JSON pointer of the value, "" for the whole file
  std::string message;  // what is wrong, e.g. "expected a number, found a string"

  std::string ToString() const;  // "file: place: message"
};

class DataProblems {
 public:
  // Problems of one kind listed before the rest are only counted.
  static constexpr size_t kListedOfAKind = 10;
  // Problems listed in all; beyond this a broken file is only counted.
  static constexpr size_t kListedInAll = 500;

  void Add(std::string file, std::string place, std::string message);
  // A problem that may repeat many times over; `kind` names what repeats in the count's
  // line, e.g. "plants overlapping" gives "levels.json: and 3,998 more plants overlapping".
  void AddRepeated(std::string_view kind, std::string file, std::string place, std::string message);

  // Every problem found, listed or only counted.
  size_t Count() const { return listed_.size() + unlisted_; }
  bool Empty() const { return Count() == 0; }
  // The listed problems.
  const std::vector<DataProblem>& All() const { return listed_; }
  // The listed problems, one a line, then a line per count of the others.
  std::vector<std::string> Lines() const;
  // Lines(), each ended with a line break.
  std::string ToString() const;

 private:
  std::vector<DataProblem> listed_;
  size_t unlisted_ = 0;
  // (file, kind) -> problems of that kind found, listed or not, in first-found order.
  std::map<std::pair<std::string, std::string>, size_t> ofAKind_;
  std::vector<std::pair<std::string, std::string>> kindOrder_;
  std::map<std::string, size_t> beyondAll_;  // file -> problems past kListedInAll
};

// "3,998": counts as people read them.
std::string CountText(size_t n);

}  // namespace quenby::engine
