/*
 * Checks that Capitialize changes at most the first character, leaving empty strings, leading
 * digits and multi-byte UTF-8 text as they are.
 */
#include "framework/config/build_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using KavoGames::BuildTools::Config::Utils;

TEST(BuildUtils, CapitializeUpperCasesOnlyTheFirstCharacter) {
  for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{
           {"", ""}, {"a", "A"}, {"debug", "Debug"}, {"Debug", "Debug"}, {"aBC", "ABC"},
           {"1abc", "1abc"}, {"红包", "红包"}}) {
    EXPECT_EQ(Utils::Capitialize(in), out) << in;
  }
}

}  // namespace
