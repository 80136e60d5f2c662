/*
 * Fingerprints a data folder by collecting its JSON file names, sorting them, and mixing each name
 * and its contents into one running hash. A failed walk or a folder without such files gives an
 * empty string.
 */
#include "engine/data/DataHash.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/FileRead.h"

namespace quenby::engine {

namespace {

constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

void Mix(uint64_t& hash, std::string_view bytes) {
  for (const char c : bytes) {
    // The cast keeps bytes above 0x7F from being sign-extended where char is signed, which would
    // change the hash between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= kPrime;
  }
  // A separator, so "ab" + "c" and "a" + "bc" differ.
  hash ^= 0xff;
  hash *= kPrime;
}

}  // namespace

std::string DataHash(const std::string& dataDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") {
      // The generic form uses forward slashes, so a nested file hashes alike everywhere.
      files.push_back(fs::relative(it->path(), dataDir, ec).generic_string());
    }
  }
  if (ec || files.empty()) return "";
  // Directory order is unspecified, and the hash depends on order.
  std::sort(files.begin(), files.end());
  uint64_t hash = kOffset;
  for (const std::string& name : files) {
    std::string text, error;
    // A file that cannot be read counts by its error, so the fingerprint still differs.
    if (!ReadWholeFile((fs::path(dataDir) / name).string(), kDataFile, text, error)) text = error;
    Mix(hash, name);
    Mix(hash, text);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<size_t>(i)] = kHex[hash & 0xf];
  return out;
}

}  // namespace quenby::engine
