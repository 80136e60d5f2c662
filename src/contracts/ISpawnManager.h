// A service that creates one object of type T from its factory. A spawn with arguments
// stores them and then calls the plain Spawn().
#pragma once

namespace quenby {

template <typename T>
class ISpawnManager {
 public:
  virtual ~ISpawnManager() = default;
  // The new object, owned by the scene; nullptr when the factory could not make it (the
  // factory has logged why).
  virtual T* Spawn() = 0;
};

}  // namespace quenby
