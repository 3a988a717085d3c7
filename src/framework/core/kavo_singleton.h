#pragma once
// kavo::Singleton<T>: a plain (non-scene) singleton of the red-packet module.

namespace kavo {

/// One T for the life of the process, made with T's parameterless constructor. It is made on the
/// first call of Instance() rather than with the other statics, whose order of construction
/// across files is unspecified in C++; the construction is thread-safe.
template <class T>
class Singleton {
 public:
  /// The one T.
  [[nodiscard]] static T& Instance() {
    static T instance;
    return instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;
};

}  // namespace kavo
