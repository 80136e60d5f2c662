// The compiled catalogue reader: any bytes are refused with a reason or read into texts
// that each lie inside the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/locale/MoCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  quenby::engine::MoCatalog catalogue;
  std::string error;
  const bool read = quenby::engine::MoCatalog::Parse(bytes, catalogue, error);
  if (!read && error.empty()) std::abort();            // a refusal always says why
  if (!read && catalogue.Size() != 0) std::abort();    // and keeps nothing
  for (const auto& [source, translation] : catalogue.Entries()) {
    if (source.size() + translation.size() > size) std::abort();
  }
  return 0;
}
