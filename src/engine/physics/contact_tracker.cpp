#include "engine/physics/contact_tracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_body.h"

namespace engine::physics_detail {
namespace {

using Pair = std::pair<std::uint64_t, std::uint64_t>;

Pair key(const Touch& touch) { return {touch.first->id(), touch.second->id()}; }

const btManifoldPoint& deepest(const btPersistentManifold& manifold) {
  int best = 0;
  for (int i = 1; i < manifold.getNumContacts(); ++i)
    if (manifold.getContactPoint(i).getDistance() < manifold.getContactPoint(best).getDistance()) best = i;
  return manifold.getContactPoint(best);
}

PhysicsBody* body_of(const btCollisionObject* object) {
  return static_cast<PhysicsBody*>(object->getUserPointer());
}

std::vector<Touch> touching_now(btDispatcher& dispatcher) {
  std::vector<Touch> touches;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    PhysicsBody* a = body_of(manifold.getBody0());
    PhysicsBody* b = body_of(manifold.getBody1());
    if (manifold.getNumContacts() == 0 || !a || !b || a == b) continue;
    const btManifoldPoint& point = deepest(manifold);
    Touch touch{a, b, (to_glm(point.getPositionWorldOnA()) + to_glm(point.getPositionWorldOnB())) * 0.5f,
                to_glm(point.m_normalWorldOnB)};  // Bullet's normal points from body 1 to body 0
    if (a->id() > b->id()) {
      std::swap(touch.first, touch.second);
      touch.normal = -touch.normal;
    }
    touches.push_back(touch);
  }
  std::stable_sort(touches.begin(), touches.end(),
                   [](const Touch& x, const Touch& y) { return key(x) < key(y); });
  const auto last = std::unique(touches.begin(), touches.end(),
                                [](const Touch& x, const Touch& y) { return key(x) == key(y); });
  touches.erase(last, touches.end());
  return touches;
}

}  // namespace

std::vector<Touch> ContactTracker::begun(btDispatcher& dispatcher) {
  const std::vector<Touch> now = touching_now(dispatcher);
  std::vector<Touch> fresh;
  std::vector<Pair> pairs;
  pairs.reserve(now.size());
  auto previous = touching_.cbegin();
  for (const Touch& touch : now) {
    const Pair pair = key(touch);
    pairs.push_back(pair);
    while (previous != touching_.cend() && *previous < pair) ++previous;
    if (previous == touching_.cend() || *previous != pair) fresh.push_back(touch);
  }
  touching_ = std::move(pairs);
  return fresh;
}

}  // namespace engine::physics_detail
