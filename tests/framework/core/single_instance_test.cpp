/*
 * Checks that eight threads racing for the first Sheets::Instance() share one object, and that
 * Release makes the next call build another.
 */
#include "framework/core/single_instance.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

class Sheets : public PhoneWheel::I18::SingleInstance<Sheets> {
 public:
  Sheets() { ++made; }
  static inline int made = 0;
};

TEST(SingleInstanceTest, MadeOnceUnderConcurrentFirstUseAndFreshAfterRelease) {
  std::vector<std::shared_ptr<Sheets>> got(8);
  std::vector<std::thread> threads;
  threads.reserve(got.size());
  // Each thread writes only its own slot, so got needs no lock.
  for (auto& slot : got) threads.emplace_back([&slot] { slot = Sheets::Instance(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(Sheets::made, 1);
  for (const auto& s : got) EXPECT_EQ(s, got.front());
  EXPECT_EQ(Sheets::GetInstance(), got.front());

  Sheets::Release();
  const std::shared_ptr<Sheets> fresh = Sheets::Instance();
  EXPECT_NE(fresh, got.front());
  EXPECT_EQ(Sheets::made, 2);
  // The eight slots are the only owners left, since Release gave up the class's own reference.
  EXPECT_EQ(got.front().use_count(), 8) << "a released instance stays alive for its holders";
}

}  // namespace
