// Custom analytics events by name ("Clear Level 3"); nothing leaves the device.
#pragma once

#include <string>

namespace quenby::engine {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void CustomEvent(const std::string& name) = 0;
};

}  // namespace quenby::engine
