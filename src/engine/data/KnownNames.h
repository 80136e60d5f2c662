// What a designer reads on a misspelt name: the names that are known, and the nearest of
// them as "did you mean", so "bulletSped" points at "bulletSpeed" without a look at the
// code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenby::engine {

// The known name nearest to `name` by edits (letters added, dropped, changed or swapped,
// case not counted), or "" when none is near enough to be a likely slip.
std::string NearestName(std::string_view name, const std::vector<std::string_view>& known);

// What follows a message about an unknown name: `; did you mean "nearest"? (known: a, b)`,
// the "did you mean" only when one is near.
std::string KnownNamesNote(std::string_view name, const std::vector<std::string_view>& known);

// `unknown <what> "name"; did you mean "nearest"? (known: a, b, c)`, e.g. what = "field";
// the "did you mean" only when one is near.
std::string UnknownNameMessage(std::string_view what, std::string_view name,
                               const std::vector<std::string_view>& known);

}  // namespace quenby::engine
