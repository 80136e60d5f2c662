/*
 * Keeps only the addresses that LogOpenRequest accepts; a refused one is not recorded.
 */
#include "engine/backend/headless/HeadlessUrlOpener.h"

#include "engine/platform/WebAddress.h"

namespace quenby::engine {

void HeadlessUrlOpener::Open(const std::string& url) {
  if (LogOpenRequest(url, log_)) opened_.push_back(url);
}

}  // namespace quenby::engine
