// Opens nothing: logs which link the game asked for, so scripted runs and tests can see
// it. Refuses anything but http and https addresses, exactly like the desktop opener.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/IUrlOpener.h"

namespace quenby::engine {

class HeadlessUrlOpener : public IUrlOpener {
 public:
  explicit HeadlessUrlOpener(Log& log) : log_(log) {}

  // Logs "Open URL: <url>" for a web address, a warning naming the refused link otherwise.
  void Open(const std::string& url) override;
  // Every address that was accepted, in order.
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  Log& log_;
  std::vector<std::string> opened_;
};

}  // namespace quenby::engine
