#include "engine/fx/ParticleSettings.h"

#include <string>

namespace quenby::engine {

namespace {

std::optional<EmitterShape> ShapeFromName(std::string_view name) {
  if (name == "cone") return EmitterShape::Cone;
  if (name == "circle") return EmitterShape::Circle;
  return std::nullopt;
}

std::string Number(float v) {
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// A [min, max] pair whose min is not above its max (and, with atLeast, not below it).
void ReadRange(DataReader& r, std::string_view field, Vec2& out, std::optional<float> atLeast,
               bool optional = false) {
  Vec2 v = out;
  if (!(optional ? r.ReadOptional(field, v) : r.Read(field, v))) return;
  if (v.x > v.y) {
    r.FieldProblem(field, "the minimum " + Number(v.x) + " is above the maximum " + Number(v.y));
    return;
  }
  if (atLeast && v.x < *atLeast) {
    r.FieldProblem(field, "the minimum " + Number(v.x) + " is below " + Number(*atLeast));
    return;
  }
  out = v;
}

void ReadAtLeast(DataReader& r, std::string_view field, float& out, float min) {
  float v = out;
  if (!r.Read(field, v)) return;
  if (v < min) {
    r.FieldProblem(field, Number(v) + " is below " + Number(min));
    return;
  }
  out = v;
}

}  // namespace

bool ReadParticleSettings(DataReader& reader, ParticleSettings& out) {
  const size_t before = reader.Problems().All().size();
  if (!reader.IsObject()) {
    reader.Problem("expected an object with the particle settings");
    return false;
  }
  reader.Read("texture", out.texture);
  float duration = out.duration;
  if (reader.Read("duration", duration)) {
    if (duration <= 0.0f) {
      reader.FieldProblem("duration", "must be above 0 s, found " + Number(duration));
    } else {
      out.duration = duration;
    }
  }
  reader.Read("looping", out.looping);
  ReadAtLeast(reader, "rate", out.rate, 0.0f);
  out.bursts.clear();
  reader.ReadList(
      "bursts",
      [&](DataReader burst) {
        ParticleBurst b;
        burst.Read("time", b.time);
        burst.Read("count", b.count);
        if (b.time < 0.0f || b.time >= out.duration) {
          burst.FieldProblem("time", "must lie in 0..duration (" + Number(out.duration) +
                                         " s), found " + Number(b.time));
        }
        if (b.count < 0 || b.count > 10000) {
          burst.FieldProblem("count", "must lie in 0..10000, found " + std::to_string(b.count));
        }
        burst.RejectUnknownFields();
        out.bursts.push_back(b);
      },
      /*optional=*/true);
  ReadRange(reader, "lifetime", out.lifetime, 0.001f);
  ReadRange(reader, "startSpeed", out.startSpeed, std::nullopt);

  if (auto shape = reader.Object("shape")) {
    shape->ReadEnum("kind", out.shape, &ShapeFromName, 2);
    if (out.shape == EmitterShape::Cone) {
      shape->Read("direction", out.direction);
      float angle = out.angle;
      if (shape->Read("angle", angle)) {
        if (angle < 0.0f || angle > 180.0f) {
          shape->FieldProblem("angle", "must lie in 0..180 degrees, found " + Number(angle));
        } else {
          out.angle = angle;
        }
      }
      out.radius = 0.0f;
      shape->ReadOptional("radius", out.radius);
    } else {
      shape->Read("radius", out.radius);
    }
    if (out.radius < 0.0f) {
      shape->FieldProblem("radius", "must not be negative, found " + Number(out.radius));
      out.radius = 0.0f;
    }
    shape->RejectUnknownFields();
  }

  reader.Read("gravity", out.gravity);
  ReadAtLeast(reader, "drag", out.drag, 0.0f);
  ReadRange(reader, "startSize", out.startSize, 0.0f);
  ReadAtLeast(reader, "endSize", out.endSize, 0.0f);
  reader.Read("startColor", out.startColor);
  reader.Read("endColor", out.endColor);
  ReadRange(reader, "startRotation", out.startRotation, std::nullopt, /*optional=*/true);
  ReadRange(reader, "angularVelocity", out.angularVelocity, std::nullopt, /*optional=*/true);
  reader.Read("worldSpace", out.worldSpace);
  int maxParticles = out.maxParticles;
  if (reader.Read("maxParticles", maxParticles)) {
    if (maxParticles < 1 || maxParticles > 20000) {
      reader.FieldProblem("maxParticles",
                          "must lie in 1..20000, found " + std::to_string(maxParticles));
    } else {
      out.maxParticles = maxParticles;
    }
  }
  reader.Read("sortingOrder", out.sortingOrder);
  reader.RejectUnknownFields();
  return reader.Problems().All().size() == before;
}

}  // namespace quenby::engine
