#pragma once
// Lifetime tokens: a scene object or component owns one, and weak views of it tell borrowers
// (tweens, sequences, references) whether the thing they point at still exists.

#include <memory>

namespace engine {

using LifeToken = std::shared_ptr<const void>;
using LifeView = std::weak_ptr<const void>;

/// Base of everything the scene destroys: holds the token whose expiry marks the end of its life.
class Living {
 public:
  Living() : life_(std::make_shared<char>('\0')) {}
  Living(const Living&) = delete;
  Living& operator=(const Living&) = delete;
  virtual ~Living() = default;

  /// A weak view that expires when this object is freed.
  [[nodiscard]] LifeView life() const noexcept { return life_; }

 private:
  LifeToken life_;
};

/// A borrowed pointer that reads as null once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : life_(target ? target->life() : LifeView{}), target_(target) {}  // NOLINT: implicit like a pointer

  [[nodiscard]] T* get() const noexcept { return life_.expired() ? nullptr : target_; }
  T* operator->() const noexcept { return get(); }
  T& operator*() const noexcept { return *get(); }
  explicit operator bool() const noexcept { return get() != nullptr; }
  bool operator==(const Ref& other) const noexcept { return get() == other.get(); }

 private:
  LifeView life_;
  T* target_ = nullptr;
};

}  // namespace engine
