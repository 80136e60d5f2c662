/*
 * Composes 2D transforms along the parent chain and moves nodes within the tree. No world value is
 * cached: a world query walks up through Parent(), which resolves a handle in the scene, so a
 * change to an ancestor counts at once. Child and root lists are edited through the scene's Unlink
 * and Link, and a changed active flag or a new component is reported to the scene.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Scene.h"

namespace quenby::engine {

namespace {

Vec2 Scale(Vec2 v, Vec2 s) { return {v.x * s.x, v.y * s.y}; }

}  // namespace

Node::Node(Scene& scene, NodeHandle handle, std::string name)
    : scene_(&scene), handle_(handle), name_(std::move(name)) {}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  scene_->TreeChanged();
}

void Node::ComponentAdded() { scene_->TreeChanged(); }

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n != nullptr; n = n->Parent()) {
    if (!n->active_) return false;
  }
  return true;
}

Node* Node::Parent() const { return scene_->Get(parent_); }

// Scales, rotates, then moves, and passes the result up to the parent. With scale 2, rotation 90
// and position (3, 0), the point (1, 0) goes to (2, 0), (0, 2) and then (3, 2).
Vec3 Node::TransformPoint(Vec3 local) const {
  const Vec2 scaled = Rotate(Scale({local.x, local.y}, localScale_), localRotation_);
  const Vec3 inParent{scaled.x + localPosition_.x, scaled.y + localPosition_.y,
                      local.z + localPosition_.z};
  const Node* parent = Parent();
  return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the outermost ancestor first, then at each node the move, the
// rotation and the scale.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
  const Node* parent = Parent();
  const Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
  const Vec2 offset =
      Rotate({inParent.x - localPosition_.x, inParent.y - localPosition_.y}, -localRotation_);
  // A zero scale cannot be undone; dividing by 1 instead keeps the result finite.
  const float sx = localScale_.x != 0.0f ? localScale_.x : 1.0f;
  const float sy = localScale_.y != 0.0f ? localScale_.y : 1.0f;
  return {offset.x / sx, offset.y / sy, inParent.z - localPosition_.z};
}

Vec3 Node::WorldPosition() const {
  const Node* parent = Parent();
  return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Node::SetWorldPosition(Vec3 p) {
  const Node* parent = Parent();
  localPosition_ = parent != nullptr ? parent->InverseTransformPoint(p) : p;
}

float Node::WorldRotation() const {
  const Node* parent = Parent();
  return localRotation_ + (parent != nullptr ? parent->WorldRotation() : 0.0f);
}

Vec2 Node::WorldScale() const {
  const Node* parent = Parent();
  return parent != nullptr ? Scale(localScale_, parent->WorldScale()) : localScale_;
}

void Node::SetParent(Node* parent, bool keepWorld) {
  // Under itself or one of its descendants the node would close a loop that every
  // transform walk would follow forever: refuse.
  for (const Node* n = parent; n != nullptr; n = n->Parent()) {
    if (n == this) return;
  }
  // Read before Unlink, which clears the parent that these values are composed through.
  const Vec3 worldPosition = WorldPosition();
  const float worldRotation = WorldRotation();
  const Vec2 worldScale = WorldScale();
  // Done even when the parent stays the same, which moves the node to the end of its siblings.
  scene_->Unlink(*this);
  scene_->Link(*this, parent);
  if (!keepWorld) return;
  SetWorldPosition(worldPosition);
  const float parentRotation = parent != nullptr ? parent->WorldRotation() : 0.0f;
  localRotation_ = worldRotation - parentRotation;
  const Vec2 parentScale = parent != nullptr ? parent->WorldScale() : Vec2{1.0f, 1.0f};
  localScale_ = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                 parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y};
}

Node* Node::FindChild(std::string_view name) const {
  for (NodeHandle h : children_) {
    Node* child = scene_->Get(h);
    if (child != nullptr && child->name_ == name) return child;
  }
  return nullptr;
}

}  // namespace quenby::engine
