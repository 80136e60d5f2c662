// Opens links in the system browser. Callers pass only http and https addresses
// (WebAddress.h holds the rule every opener applies).
#pragma once

#include <string>

namespace quenby::engine {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  virtual void Open(const std::string& url) = 0;
};

}  // namespace quenby::engine
