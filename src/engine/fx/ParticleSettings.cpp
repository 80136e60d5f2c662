#include "engine/fx/ParticleSettings.h"

#include <string>

namespace quenby::engine {

namespace {

std::optional<EmitterShape> ShapeFromName(std::string_view name) {
  if (name == "cone") return EmitterShape::Cone;
  if (name == "circle") return EmitterShape::Circle;
  return std::nullopt;
}

}  // namespace

bool ReadParticleSettings(DataReader& reader, ParticleSettings& out) {
  const size_t before = reader.Problems().All().size();
  if (!reader.IsObject()) {
    reader.Problem("expected an object with the particle settings");
    return false;
  }
  reader.Read("texture", out.texture);
  reader.ReadAtLeast("duration", out.duration, 0.0f, /*exclusive=*/true, "s");
  reader.Read("looping", out.looping);
  reader.ReadAtLeast("rate", out.rate, 0.0f);
  out.bursts.clear();
  reader.ReadList(
      "bursts",
      [&](DataReader burst) {
        ParticleBurst b;
        burst.Read("time", b.time);
        burst.Read("count", b.count);
        if (b.time < 0.0f || b.time >= out.duration) {
          burst.FieldProblem("time", "must lie in 0..duration (" + NumberText(out.duration) +
                                         " s), found " + NumberText(b.time));
        }
        if (b.count < 0 || b.count > 10000) {
          burst.FieldProblem("count", "must lie in 0..10000, found " + std::to_string(b.count));
        }
        burst.RejectUnknownFields();
        out.bursts.push_back(b);
      },
      /*optional=*/true);
  reader.ReadMinMax("lifetime", out.lifetime, 0.001f);
  reader.ReadMinMax("startSpeed", out.startSpeed);

  if (auto shape = reader.Object("shape")) {
    shape->ReadEnum("kind", out.shape, &ShapeFromName, 2);
    if (out.shape == EmitterShape::Cone) {
      shape->Read("direction", out.direction);
      shape->ReadInRange("angle", out.angle, 0.0f, 180.0f);  // degrees
      out.radius = 0.0f;
      shape->ReadOptional("radius", out.radius);
    } else {
      shape->Read("radius", out.radius);
    }
    if (out.radius < 0.0f) {
      shape->FieldProblem("radius", "must not be negative, found " + NumberText(out.radius));
      out.radius = 0.0f;
    }
    shape->RejectUnknownFields();
  }

  reader.Read("gravity", out.gravity);
  reader.ReadAtLeast("drag", out.drag, 0.0f);
  reader.ReadMinMax("startSize", out.startSize, 0.0f);
  reader.ReadAtLeast("endSize", out.endSize, 0.0f);
  reader.Read("startColor", out.startColor);
  reader.Read("endColor", out.endColor);
  if (reader.Has("startRotation")) reader.ReadMinMax("startRotation", out.startRotation);
  if (reader.Has("angularVelocity")) reader.ReadMinMax("angularVelocity", out.angularVelocity);
  reader.Read("worldSpace", out.worldSpace);
  reader.ReadInRange("maxParticles", out.maxParticles, 1, 20000);
  reader.Read("sortingOrder", out.sortingOrder);
  reader.RejectUnknownFields();
  return reader.Problems().All().size() == before;
}

}  // namespace quenby::engine
