/*
 * Fills a PlayerPrefab from a data reader, opening a child reader for each nested object and
 * folding every required result into one flag. Each required read stands to the left of `&& ok`,
 * so an earlier failure never short-circuits it and one pass can report several problems. Checks
 * that compare values run after the reads they depend on.
 */
#include "player/PlayerPrefab.h"

#include <algorithm>

#include "engine/data/DataBounds.h"
#include "engine/data/DataReader.h"

namespace quenby {

namespace {

bool ReadSprite(engine::DataReader& reader, PlayerPrefab::Sprite& out) {
  bool ok = reader.Read("texture", out.texture);
  ok = reader.ReadInRange("size", out.size, 0.0f, engine::bounds::kWorldSize) && ok;
  ok = reader.ReadInRange("sortingOrder", out.sortingOrder, -engine::bounds::kSortingOrder,
                          engine::bounds::kSortingOrder) &&
       ok;
  // The range above lets 0 through, so a size of (0.9, 0) passes it and is turned down here.
  if (ok && (out.size.x <= 0.0f || out.size.y <= 0.0f)) {
    reader.FieldProblem("size", "must be more than 0 world units on both axes");
    ok = false;
  }
  reader.RejectUnknownFields();
  return ok;
}

bool ReadHitRing(engine::DataReader& reader, PlayerPrefab::HitRing& out) {
  bool ok = reader.Read("texture", out.texture);
  ok = reader.Read("color", out.color) && ok;
  ok = reader.ReadInRange("sortingOrder", out.sortingOrder, -engine::bounds::kSortingOrder,
                          engine::bounds::kSortingOrder) &&
       ok;
  reader.RejectUnknownFields();
  return ok;
}

}  // namespace

bool ReadPlayerPrefab(engine::DataReader& reader, PlayerPrefab& out) {
  bool ok = reader.Read("name", out.name);
  ok = reader.Read("tag", out.tag) && ok;
  if (auto sprite = reader.Object("sprite")) {
    ok = ReadSprite(*sprite, out.sprite) && ok;
  } else {
    ok = false;
  }
  // The `true` makes the minimum exclusive, so a radius of 0 is refused. The result has its own
  // flag because the fit test below needs a radius that was read, whatever failed before it.
  const bool radiusRead = reader.ReadAtLeast("colliderRadius", out.colliderRadius, 0.0f, true,
                                             "world units", engine::bounds::kWorldSize);
  ok = radiusRead && ok;
  reader.ReadOptionalInRange("colliderOffset", out.colliderOffset, -engine::bounds::kWorld,
                             engine::bounds::kWorld);
  if (radiusRead) {
    // The hit circle must be visible and fair: inside the drawn nose, never bigger.
    const float halfDrawn = std::min(out.sprite.size.x, out.sprite.size.y) * 0.5f;
    // A size of (0.9, 0.6) gives 0.3: a radius of 0.3 passes, 0.35 does not. A size still at zero
    // skips the test, so a missing sprite is not reported again as a radius problem.
    if (halfDrawn > 0.0f && out.colliderRadius > halfDrawn) {
      reader.FieldProblem("colliderRadius",
                          "must fit inside the drawn nose (at most half its size)");
      ok = false;
    }
  }
  if (auto ring = reader.Object("hitRing")) {
    ok = ReadHitRing(*ring, out.hitRing) && ok;
  } else {
    ok = false;
  }
  if (auto trail = reader.Object("trail")) {
    ok = engine::ReadParticleSettings(*trail, out.trail) && ok;
  } else {
    ok = false;
  }
  reader.RejectUnknownFields();
  return ok;
}

}  // namespace quenby
