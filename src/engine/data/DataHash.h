// A short fingerprint of the authored data a run plays on, written into recordings
// so that a recording that no longer matches can tell "the data changed" from "the game
// behaves differently on the same data".
#pragma once

#include <string>

namespace quenby::engine {

// 16 hex digits of a 64-bit FNV-1a over every .json file under dataDir, each as its path
// relative to dataDir and its bytes, in path order; "" when dataDir cannot be read.
std::string DataHash(const std::string& dataDir);

}  // namespace quenby::engine
