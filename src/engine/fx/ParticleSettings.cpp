/*
 * Fills a ParticleSettings from one data object and checks the values on the way. Once the value
 * is known to be an object, a failed check adds a problem and reading goes on, so one pass can
 * report several mistakes. Duration has to be read before the bursts, and the shape's kind before
 * the fields that depend on it.
 */
#include "engine/fx/ParticleSettings.h"

#include <string>

#include "engine/data/DataBounds.h"

namespace quenby::engine {

namespace {

// The match is exact, so "Cone" with a capital gives nullopt.
std::optional<EmitterShape> ShapeFromName(std::string_view name) {
  if (name == "cone") return EmitterShape::Cone;
  if (name == "circle") return EmitterShape::Circle;
  return std::nullopt;
}

}  // namespace

bool ReadParticleSettings(DataReader& reader, ParticleSettings& out) {
  const size_t before = reader.Problems().Count();
  if (!reader.IsObject()) {
    reader.Problem("expected an object with the particle settings");
    return false;
  }
  reader.Read("texture", out.texture);
  reader.ReadAtLeast("duration", out.duration, 0.0f, /*exclusive=*/true, "s", bounds::kSeconds);
  reader.Read("looping", out.looping);
  reader.ReadAtLeast("rate", out.rate, 0.0f, false, "", 10000.0f);  // per second
  // The list is optional and its callback only appends, so without this a reused `out` would keep
  // its old bursts.
  out.bursts.clear();
  reader.ReadList(
      "bursts",
      [&](DataReader burst) {
        ParticleBurst b;
        burst.Read("time", b.time);
        burst.Read("count", b.count);
        // A cycle runs from 0 up to, but not including, its duration: with 1 s, a burst at 0.99 is
        // accepted and one at 1 is reported.
        if (b.time < 0.0f || b.time >= out.duration) {
          burst.FieldProblem("time", "must lie in 0..duration (" + NumberText(out.duration) +
                                         " s), found " + NumberText(b.time));
        }
        if (b.count < 0 || b.count > 10000) {
          burst.FieldProblem("count", "must lie in 0..10000, found " + std::to_string(b.count));
        }
        burst.RejectUnknownFields();
        // Stored even after a problem; the caller learns of it from the false result.
        out.bursts.push_back(b);
      },
      /*optional=*/true);
  reader.ReadMinMax("lifetime", out.lifetime, 0.001f, bounds::kSeconds);
  reader.ReadMinMax("startSpeed", out.startSpeed, -bounds::kSpeed, bounds::kSpeed);

  if (auto shape = reader.Object("shape")) {
    shape->ReadEnum("kind", out.shape, &ShapeFromName, 2);
    if (out.shape == EmitterShape::Cone) {
      shape->ReadInRange("direction", out.direction, -bounds::kAngle, bounds::kAngle);
      shape->ReadInRange("angle", out.angle, 0.0f, 180.0f);  // degrees
      // A cone may leave its radius out; resetting first makes that mean 0 and not whatever `out`
      // held before.
      out.radius = 0.0f;
      // The range admits negative values so that the check after the branches can report them in
      // its own words, for both shapes.
      shape->ReadOptionalInRange("radius", out.radius, -bounds::kWorldSize, bounds::kWorldSize);
    } else {
      shape->ReadInRange("radius", out.radius, -bounds::kWorldSize, bounds::kWorldSize);
    }
    if (out.radius < 0.0f) {
      shape->FieldProblem("radius", "must not be negative, found " + NumberText(out.radius));
      out.radius = 0.0f;
    }
    shape->RejectUnknownFields();
  }

  reader.ReadInRange("gravity", out.gravity, -bounds::kSpeed, bounds::kSpeed);
  reader.ReadAtLeast("drag", out.drag, 0.0f, false, "", bounds::kSpeed);
  reader.ReadMinMax("startSize", out.startSize, 0.0f, bounds::kWorldSize);
  reader.ReadAtLeast("endSize", out.endSize, 0.0f, false, "world units", bounds::kWorldSize);
  reader.Read("startColor", out.startColor);
  reader.Read("endColor", out.endColor);
  // Without the field, `out` keeps the rotation it came in with, which is [0, 0] in a fresh
  // struct.
  if (reader.Has("startRotation"))
    reader.ReadMinMax("startRotation", out.startRotation, -bounds::kAngle, bounds::kAngle);
  if (reader.Has("angularVelocity"))
    reader.ReadMinMax("angularVelocity", out.angularVelocity, -bounds::kTurn, bounds::kTurn);
  reader.Read("worldSpace", out.worldSpace);
  reader.ReadInRange("maxParticles", out.maxParticles, 1, 20000);
  reader.ReadInRange("sortingOrder", out.sortingOrder, -bounds::kSortingOrder,
                     bounds::kSortingOrder);
  reader.RejectUnknownFields();
  // Compared with the count at entry, so problems the reader already held do not fail this call.
  return reader.Problems().Count() == before;
}

}  // namespace quenby::engine
