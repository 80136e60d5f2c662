/*
 * Reads the shatter settings field by field into a struct, collecting range problems in the reader
 * and not stopping at the first. Success means that this call added no problem, whatever the
 * reader held before; after a failure `out` may be partly filled.
 */
#include "engine/fx/ShatterSettings.h"

#include <string>

#include "engine/data/DataBounds.h"

namespace quenby::engine {

bool ReadShatterSettings(DataReader& reader, ShatterSettings& out) {
  const size_t before = reader.Problems().Count();
  if (!reader.IsObject()) {
    reader.Problem("expected an object with the shatter settings");
    return false;
  }
  // Together with the limit on rows this caps the grid at 16 * 16 = 256 pieces.
  reader.ReadInRange("columns", out.columns, 1, 16);
  reader.ReadInRange("rows", out.rows, 1, 16);
  // Beyond half a cell two cut lines could cross and turn a piece inside out.
  reader.ReadInRange("jitter", out.jitter, 0.0f, 0.45f);
  reader.ReadMinMax("speed", out.speed, -bounds::kSpeed, bounds::kSpeed);
  reader.ReadInRange("insideRadiusBoost", out.insideRadiusBoost, 0.0f, 100.0f);
  reader.ReadMinMax("spin", out.spin, -bounds::kTurn, bounds::kTurn);
  reader.ReadInRange("gravity", out.gravity, -bounds::kSpeed, bounds::kSpeed);
  reader.ReadInRange("lifetime", out.lifetime, 0.05f, 60.0f);
  // A fraction of the lifetime: 0.4 of 1.3 s starts the fade at 0.52 s.
  reader.ReadInRange("fadeStart", out.fadeStart, 0.0f, 0.95f);
  reader.ReadInRange("sortingOrder", out.sortingOrder, -bounds::kSortingOrder,
                     bounds::kSortingOrder);
  reader.RejectUnknownFields();
  return reader.Problems().Count() == before;
}

}  // namespace quenby::engine
