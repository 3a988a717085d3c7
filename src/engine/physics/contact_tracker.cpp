/*
 * Reduces the dispatcher's manifolds to one id pair for two touching bodies, sorts the pairs, and
 * walks them beside the sorted pairs of the previous call. Those found in the new list alone
 * become touches, measured at their deepest point. The answer rests on what the last call left
 * behind, so a second call without a step between them finds nothing new.
 */
#include "engine/physics/contact_tracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_body.h"

namespace engine::physics_detail {
namespace {

// Distance is negative where surfaces overlap, so the smallest is the deepest. The manifold must
// hold at least one point, which begun() checks first.
const btManifoldPoint& deepest(const btPersistentManifold& manifold) {
  int best = 0;
  for (int i = 1; i < manifold.getNumContacts(); ++i)
    if (manifold.getContactPoint(i).getDistance() < manifold.getContactPoint(best).getDistance()) best = i;
  return manifold.getContactPoint(best);
}

PhysicsBody* body_of(const btCollisionObject* object) {
  return static_cast<PhysicsBody*>(object->getUserPointer());
}

Touch touch_of(const btPersistentManifold& manifold) {
  const btManifoldPoint& point = deepest(manifold);
  Touch touch{body_of(manifold.getBody0()), body_of(manifold.getBody1()),
              (to_glm(point.getPositionWorldOnA()) + to_glm(point.getPositionWorldOnB())) * 0.5f,
              to_glm(point.m_normalWorldOnB)};  // Bullet's normal points from body 1 to body 0
  if (touch.first->id() > touch.second->id()) {
    std::swap(touch.first, touch.second);
    touch.normal = -touch.normal;
  }
  return touch;
}

}  // namespace

std::vector<Touch> ContactTracker::begun(btDispatcher& dispatcher) {
  seen_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const PhysicsBody* a = body_of(manifold.getBody0());
    const PhysicsBody* b = body_of(manifold.getBody1());
    // Near bodies can have a manifold without points, which is no touch yet.
    if (manifold.getNumContacts() == 0 || !a || !b || a == b) continue;
    const std::uint64_t x = a->id();
    const std::uint64_t y = b->id();
    seen_.push_back({{std::min(x, y), std::max(x, y)}, i});
  }
  // Of two manifolds between the same bodies, the earlier one counts.
  std::sort(seen_.begin(), seen_.end(), [](const Seen& x, const Seen& y) {
    return x.pair != y.pair ? x.pair < y.pair : x.manifold < y.manifold;
  });
  std::vector<Touch> fresh;
  now_.clear();
  auto previous = touching_.cbegin();
  // With (1,2) and (1,4) from before and (1,2), (1,3), (1,4) now, only (1,3) is fresh. Both lists
  // are sorted, so one forward pass is enough.
  for (const Seen& seen : seen_) {
    if (!now_.empty() && now_.back() == seen.pair) continue;
    now_.push_back(seen.pair);
    while (previous != touching_.cend() && *previous < seen.pair) ++previous;
    if (previous == touching_.cend() || *previous != seen.pair)
      fresh.push_back(touch_of(*dispatcher.getManifoldByIndexInternal(seen.manifold)));
  }
  touching_.swap(now_);
  return fresh;
}

}  // namespace engine::physics_detail
