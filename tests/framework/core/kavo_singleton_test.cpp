/*
 * Checks that Instance() hands out one object, whether it is called through Counter or through its
 * base kavo::Singleton<Counter>.
 */
#include "framework/core/kavo_singleton.h"

#include <gtest/gtest.h>

namespace {

class Counter : public kavo::Singleton<Counter> {
 public:
  int value = 0;
};

TEST(KavoSingletonTest, EveryCallReachesTheSameInstance) {
  Counter::Instance().value = 7;
  EXPECT_EQ(Counter::Instance().value, 7);
  EXPECT_EQ(&Counter::Instance(), &kavo::Singleton<Counter>::Instance());
}

}  // namespace
