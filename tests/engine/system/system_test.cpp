/*
 * Checks three process-wide services: mapping locale names to language tags, seeded random draws,
 * and the network state. Random and Network are used through static calls, so what one test sets
 * is still there for the next. The random tests therefore seed before they compare draws, and the
 * network test clears the state it has set.
 */
#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "engine/system/network_reachability.h"
#include "engine/system/random.h"
#include "engine/system/system_language.h"

namespace {

TEST(SystemLanguageTest, LocaleNamesBecomeTags) {
  struct Case {
    const char* locale;
    const char* tag;
  };
  // The encoding after the dot and the modifier after @ do not reach the tag. For Chinese the
  // region picks the script, while a bare zh keeps it open; C, POSIX and an empty name fall back
  // to English.
  for (const Case c : {Case{"zh_CN.UTF-8", "zh-Hans"}, Case{"zh_TW.UTF-8", "zh-Hant"}, Case{"zh_HK", "zh-Hant"},
                       Case{"zh", "zh"}, Case{"en_US.UTF-8", "en"}, Case{"fr_FR@euro", "fr"}, Case{"C", "en"},
                       Case{"POSIX", "en"}, Case{"", "en"}}) {
    EXPECT_EQ(engine::SystemLanguage::from_locale(c.locale), c.tag) << c.locale;
  }
}

TEST(SystemLanguageTest, ChineseTagsAndTheirScript) {
  struct Case {
    const char* tag;
    bool chinese;
    bool traditional;
  };
  // Both - and _ separate the parts of a tag. The rows zhx and ChineseX show that a matching
  // beginning is not enough.
  const std::vector<Case> cases = {
      {"zh", true, false},       {"zh-Hans", true, false}, {"zh-Hant", true, true}, {"zh-TW", true, true},
      {"zh_HK", true, true},     {"zh-Hant-TW", true, true}, {"zh-CN", true, false}, {"zhx", false, false},
      {"en", false, false},      {"fr", false, false},     {"", false, false},
      {"Chinese", true, false},  {"ChineseSimplified", true, false}, {"ChineseTraditional", true, true},
      {"ChineseX", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::SystemLanguage::is_chinese(c.tag), c.chinese) << c.tag;
    EXPECT_EQ(engine::SystemLanguage::is_traditional_chinese(c.tag), c.traditional) << c.tag;
  }
}

TEST(RandomTest, SeedReplaysTheSameDraws) {
  engine::Random::seed(7);
  const int a = engine::Random::int_inclusive(0, 1'000'000);
  const float b = engine::Random::range(0.0f, 0.3f);
  // Seeding again rewinds the sequence, so the draws must be repeated in the same order and with
  // the same bounds to compare equal, the float exactly.
  engine::Random::seed(7);
  EXPECT_EQ(engine::Random::int_inclusive(0, 1'000'000), a);
  EXPECT_EQ(engine::Random::range(0.0f, 0.3f), b);
  EXPECT_EQ(engine::Random::int_inclusive(5, 5), 5);
  EXPECT_EQ(engine::Random::int_inclusive(5, 1), 5) << "an empty range gives its low end";
}

TEST(RandomTest, AsideDrawsNeverShiftTheGameplayDraws) {
  engine::Random::seed(7);
  const int first = engine::Random::int_inclusive(0, 1'000'000);
  const int second = engine::Random::int_inclusive(0, 1'000'000);
  engine::Random::seed(7);
  EXPECT_EQ(engine::Random::int_inclusive(0, 1'000'000), first);
  // Two draws are slipped in between the first and second gameplay numbers, one from the aside
  // source and one GUID. The next gameplay draw must still be `second`.
  const int aside = engine::Random::aside().int_inclusive(0, 1'000'000);
  static_cast<void>(engine::Random::guid());
  EXPECT_EQ(engine::Random::int_inclusive(0, 1'000'000), second) << "an aside draw took a gameplay number";
  engine::Random::seed(7);
  // No gameplay draw comes before this one, unlike the first time, and the value is still the
  // same: the two sources advance independently.
  EXPECT_EQ(engine::Random::aside().int_inclusive(0, 1'000'000), aside)
      << "the seed fixes the aside draws too";
}

TEST(RandomTest, GuidHasTheStandardForm) {
  // The fixed 4 is the version digit of a random UUID, and [89ab] holds its variant bits.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(engine::Random::guid(), form));
  EXPECT_NE(engine::Random::guid(), engine::Random::guid());
}

TEST(NetworkTest, ASetStateHoldsUntilCleared) {
  using engine::Network;
  using engine::NetworkReachability;
  Network::set_reachability(NetworkReachability::NotReachable);
  EXPECT_FALSE(Network::reachable());
  EXPECT_EQ(Network::name(Network::reachability()), "NotReachable");
  Network::set_reachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Network::name(Network::reachability()), "ReachableViaCarrierDataNetwork");
  // An empty optional drops the set state. What is reported afterwards depends on the machine, so
  // the test can only say what it is not.
  Network::set_reachability(std::nullopt);
  EXPECT_NE(Network::reachability(), NetworkReachability::ReachableViaCarrierDataNetwork)
      << "the interfaces of a desktop never report a carrier network";
}

}  // namespace
