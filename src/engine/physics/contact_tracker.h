#pragma once
// Finds the pairs of bodies that began touching in the last step: the dispatcher's manifolds with
// at least one contact point, as a sorted pair list compared with the previous step's.

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

class btDispatcher;

namespace engine::physics_detail {

class PhysicsBody;

/// Two bodies touching; `first` has the lower id.
struct Touch {
  PhysicsBody* first = nullptr;
  PhysicsBody* second = nullptr;
  glm::vec3 point{0.0f};   // between the two surfaces at the deepest contact point
  glm::vec3 normal{0.0f};  // from second towards first
};

class ContactTracker {
 public:
  /// The pairs touching now that did not touch after the previous call, ordered by their ids.
  [[nodiscard]] std::vector<Touch> begun(btDispatcher& dispatcher);

 private:
  using Pair = std::pair<std::uint64_t, std::uint64_t>;
  // A manifold with contact points between two bodies, by the bodies' ids.
  struct Seen {
    Pair pair;
    int manifold = 0;
  };

  std::vector<Pair> touching_;  // sorted
  // Kept between calls only so that a step allocates nothing.
  std::vector<Seen> seen_;
  std::vector<Pair> now_;
};

}  // namespace engine::physics_detail
