// The kinds of component that the frame's systems look for on every node: behaviours to
// run, colliders to test, pictures to draw in the world and under a canvas, canvases,
// controls and layout rectangles. A component's kinds are worked out from its type once,
// when it is added to its node, so that no system has to ask a component its type while
// a frame runs (dynamic_cast on every component of every node was most of a frame's cost).
//
// The types are only named here: a type that derives from one of them is complete where
// it is added, and so is its base; for any other type the answer is no.
#pragma once

#include <cstdint>
#include <type_traits>

namespace quenby::engine {

class Behaviour;
class Collider;
class SpriteRenderer;
class IWorldDrawable;
class IUiDrawable;
class Canvas;
class Selectable;
class UiRect;

enum class ComponentKind : uint8_t {
  Behaviour,      // run by the engine every frame
  Collider,       // trigger shapes
  Sprite,         // SpriteRenderer, drawn by the engine
  WorldDrawable,  // draws itself into the world (particles, shatter)
  UiDrawable,     // draws itself under a canvas (labels, images, text fields)
  Canvas,
  Selectable,  // UI controls
  UiRect,
};
inline constexpr int kComponentKindCount = 8;

constexpr uint32_t KindBit(ComponentKind kind) { return uint32_t{1} << static_cast<int>(kind); }

// Every kind T is (a bit set of KindBit values).
template <typename T>
constexpr uint32_t KindsOf() {
  uint32_t kinds = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) kinds |= KindBit(ComponentKind::Behaviour);
  if constexpr (std::is_base_of_v<Collider, T>) kinds |= KindBit(ComponentKind::Collider);
  if constexpr (std::is_base_of_v<SpriteRenderer, T>) kinds |= KindBit(ComponentKind::Sprite);
  if constexpr (std::is_base_of_v<IWorldDrawable, T>) {
    kinds |= KindBit(ComponentKind::WorldDrawable);
  }
  if constexpr (std::is_base_of_v<IUiDrawable, T>) kinds |= KindBit(ComponentKind::UiDrawable);
  if constexpr (std::is_base_of_v<Canvas, T>) kinds |= KindBit(ComponentKind::Canvas);
  if constexpr (std::is_base_of_v<Selectable, T>) kinds |= KindBit(ComponentKind::Selectable);
  if constexpr (std::is_base_of_v<UiRect, T>) kinds |= KindBit(ComponentKind::UiRect);
  return kinds;
}

// The kind whose base type T is exactly (0 for any other type): finding the component of
// such a type needs no dynamic_cast.
template <typename T>
constexpr uint32_t KindNamedBy() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, Behaviour>) return KindBit(ComponentKind::Behaviour);
  if constexpr (std::is_same_v<U, Collider>) return KindBit(ComponentKind::Collider);
  if constexpr (std::is_same_v<U, SpriteRenderer>) return KindBit(ComponentKind::Sprite);
  if constexpr (std::is_same_v<U, Canvas>) return KindBit(ComponentKind::Canvas);
  if constexpr (std::is_same_v<U, Selectable>) return KindBit(ComponentKind::Selectable);
  if constexpr (std::is_same_v<U, UiRect>) return KindBit(ComponentKind::UiRect);
  return 0;
}

}  // namespace quenby::engine
