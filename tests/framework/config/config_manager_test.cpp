/*
 * Checks that a manager, one per configuration type, gives default records until SetConfig is
 * called and the set one afterwards. The two tests use separate types because a configuration set
 * in one would otherwise make HasConfig() true in the other.
 */
#include "framework/config/config_manager.h"

#include "framework/config/game_config.h"

#include <gtest/gtest.h>

namespace {

using KavoGames::Config::ConfigManager;

// Each test has its own configuration type, so its own manager.
class UnloadedConfig : public GameConfig {};
class LoadedConfig : public GameConfig {};

TEST(ConfigManager, GivesFreshDefaultRecordsUntilAConfigIsSet) {
  auto& manager = ConfigManager<UnloadedConfig>::Instance();
  EXPECT_EQ(&manager, &ConfigManager<UnloadedConfig>::Instance());
  EXPECT_FALSE(manager.HasConfig());
  const auto first = manager.GetConfig();
  const auto second = manager.GetConfig();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second) << "a fresh record on every call";
  EXPECT_EQ(first->getUserLabel(), "UserA");
  EXPECT_EQ(first->cashLimit, 100);
}

TEST(ConfigManager, GivesTheSetConfigAndKeepsRecordsHandedOutBefore) {
  auto& manager = ConfigManager<LoadedConfig>::Instance();
  LoadedConfig chosen;
  chosen.userLabel = "B";
  manager.SetConfig(chosen);
  ASSERT_TRUE(manager.HasConfig());
  const auto before = manager.GetConfig();
  EXPECT_EQ(before, manager.GetConfig()) << "the same record while nothing changes";
  EXPECT_EQ(before->getUserLabel(), "B");

  // The second SetConfig must put a new record in place: writing into the shared one would turn
  // the label seen through `before` from "B" to "C".
  chosen.userLabel = "C";
  manager.SetConfig(chosen);
  EXPECT_EQ(manager.GetConfig()->getUserLabel(), "C");
  EXPECT_EQ(before->getUserLabel(), "B");
}

}  // namespace
