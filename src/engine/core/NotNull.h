// A pointer that is never null: it is made only from a reference, so the type holds what a
// null check would. It reads like the pointer it holds (->, * and a T* where one is wanted).
//
//   NotNull<Label> countDownText = label;
//   countDownText->text = "3";
#pragma once

namespace quenby::engine {

template <typename T>
class NotNull {
 public:
  // Both implicit, so that a found object binds, and is handed on, as plainly as a pointer.
  NotNull(T& target) : target_(&target) {}

  T* operator->() const { return target_; }
  T& operator*() const { return *target_; }
  operator T*() const { return target_; }
  T* Get() const { return target_; }

 private:
  T* target_;
};

}  // namespace quenby::engine
