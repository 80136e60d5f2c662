// The Box2D side of the bullet benchmarks, set up one way for both: the nose a kinematic
// circle sensor, every bullet a dynamic body with a circle sensor (Box2D reports no
// contacts between two kinematic or static sensors), filtered so that bullets meet only
// the nose, as any sensible set-up would.
#pragma once

#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace quenby::bench {

constexpr uint16 kNoseCategory = 0x0001;
constexpr uint16 kBulletCategory = 0x0002;

inline b2Body* CreateNoseSensor(b2World& world, engine::Vec2 at, float radius) {
  b2BodyDef def;
  def.type = b2_kinematicBody;
  def.position.Set(at.x, at.y);
  b2Body* body = world.CreateBody(&def);
  b2CircleShape shape;
  shape.m_radius = radius;
  b2FixtureDef fixture;
  fixture.shape = &shape;
  fixture.isSensor = true;
  fixture.filter.categoryBits = kNoseCategory;
  fixture.filter.maskBits = kBulletCategory;
  body->CreateFixture(&fixture);
  return body;
}

// `shape` is copied into the fixture, so one shape serves every bullet.
inline b2Body* CreateBulletSensor(b2World& world, engine::Vec2 at, const b2CircleShape& shape) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(at.x, at.y);
  b2Body* body = world.CreateBody(&def);
  b2FixtureDef fixture;
  fixture.shape = &shape;
  fixture.isSensor = true;
  fixture.density = 1.0f;
  fixture.filter.categoryBits = kBulletCategory;
  fixture.filter.maskBits = kNoseCategory;
  body->CreateFixture(&fixture);
  return body;
}

}  // namespace quenby::bench
