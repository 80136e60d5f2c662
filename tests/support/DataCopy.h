// A copy of the built data folder in a fresh temporary folder, removed with it, so a test
// can break or replace authored files before the game reads them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempFolder.h"

namespace quenby::testing {

class DataCopy {
 public:
  DataCopy() {
    std::filesystem::copy(QUENBY_DATA_DIR, Dir(), std::filesystem::copy_options::recursive);
  }

  // The copy's folder, as --data or GameOptions take it.
  std::string Dir() const { return folder_.File("data"); }
  // A file of the copy, e.g. File("levels.json").
  std::string File(const std::string& name) const { return Dir() + "/" + name; }

  // Replaces a whole file of the copy.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << text;
  }
  // Replaces the first `from` in a file of the copy; fails the test if it is absent.
  void Edit(const std::string& name, const std::string& from, const std::string& to) const {
    std::ifstream in(File(name), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << name << " has no \"" << from << "\"";
    text.replace(at, from.size(), to);
    Write(name, text);
  }

 private:
  TempFolder folder_;
};

}  // namespace quenby::testing
