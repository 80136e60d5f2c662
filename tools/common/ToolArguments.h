// Walks a designer tool's command line flag by flag, each flag's value taken from the
// argument after it, with the error a designer reads when that value is missing.
#pragma once

#include <string>

namespace quenby {

class ToolArguments {
 public:
  ToolArguments(int argc, char** argv) : argc_(argc), argv_(argv) {}

  // Moves to the next flag; false after the last one.
  bool Next() {
    if (++at_ >= argc_) return false;
    flag_ = argv_[at_];
    return true;
  }
  const std::string& Flag() const { return flag_; }
  // The current flag's value, which it uses up; false, with `error` set, when none is left.
  bool Value(std::string& out, std::string& error) {
    if (at_ + 1 >= argc_) {
      error = flag_ + " needs a value";
      return false;
    }
    out = argv_[++at_];
    return true;
  }

 private:
  int argc_;
  char** argv_;
  int at_ = 0;
  std::string flag_;
};

}  // namespace quenby
