// A copy of the built data folder with its own level list: each level a JSON object as
// levels.json holds them.
#pragma once

#include <string>
#include <vector>

#include "support/DataCopy.h"

namespace quenby::testing {

class LevelsCopy {
 public:
  explicit LevelsCopy(const std::vector<const char*>& levels) {
    std::string text = "{\"levels\": [";
    for (size_t i = 0; i < levels.size(); ++i) text += std::string(i ? "," : "") + levels[i];
    data_.Write("levels.json", text + "]}");
  }
  std::string Dir() const { return data_.Dir(); }
  const DataCopy& Copy() const { return data_; }

 private:
  DataCopy data_;
};

}  // namespace quenby::testing
