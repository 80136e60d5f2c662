/*
 * Collects problems under two limits, one per kind and file and one for the whole list, and turns
 * the overflow into summary lines. A problem past its kind's limit never reaches Add, so it is
 * counted in its kind's line and not also in the file's general one.
 */
#include "engine/data/DataProblems.h"

namespace quenby::engine {

std::string DataProblem::ToString() const {
  return file + ": " + (place.empty() ? std::string("(file)") : place) + ": " + message;
}

std::string CountText(size_t n) {
  std::string digits = std::to_string(n);
  // Works from the right, so earlier positions stay valid: 1234567 gets a comma at 4, then at 1,
  // giving 1,234,567. The index is signed so that it can fall below zero and end the loop.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<size_t>(at), ",");
  }
  return digits;
}

void DataProblems::Add(std::string file, std::string place, std::string message) {
  if (listed_.size() >= kListedInAll) {
    ++unlisted_;
    ++beyondAll_[file];
    return;
  }
  listed_.push_back({std::move(file), std::move(place), std::move(message)});
}

void DataProblems::AddRepeated(std::string_view kind, std::string file, std::string place,
                               std::string message) {
  auto key = std::make_pair(file, std::string(kind));
  auto [it, first] = ofAKind_.try_emplace(key, 0);
  if (first) kindOrder_.push_back(std::move(key));
  // Counts before comparing, so the tenth of a kind is still passed on and the eleventh is only
  // counted.
  if (++it->second > kListedOfAKind) {
    ++unlisted_;
    return;
  }
  Add(std::move(file), std::move(place), std::move(message));
}

std::vector<std::string> DataProblems::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(listed_.size() + kindOrder_.size() + beyondAll_.size());
  for (const DataProblem& p : listed_) lines.push_back(p.ToString());
  for (const auto& key : kindOrder_) {
    const size_t found = ofAKind_.at(key);
    if (found > kListedOfAKind) {
      lines.push_back(key.first + ": and " + CountText(found - kListedOfAKind) + " more " +
                      key.second);
    }
  }
  for (const auto& [file, count] : beyondAll_) {
    lines.push_back(file + ": and " + CountText(count) + " more problems");
  }
  return lines;
}

std::string DataProblems::ToString() const {
  std::string out;
  for (const std::string& line : Lines()) out += line + "\n";
  return out;
}

}  // namespace quenby::engine
