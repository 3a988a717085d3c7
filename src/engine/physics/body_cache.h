#pragma once
// A physics body found for an object and kept by its component, good while no body has come or
// gone in any world since; it spares a lookup on every read of a velocity.

#include <cstdint>

namespace engine::physics_detail {

class PhysicsBody;

struct BodyCache {
  PhysicsBody* body = nullptr;
  std::uint64_t bodies_version = 0;  // 0: nothing found yet
};

}  // namespace engine::physics_detail
