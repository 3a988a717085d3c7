/*
 * Splits the comma-separated interstitial and reward IDs of an ad record into lists, without
 * trimming blanks or dropping empty pieces.
 */
#include "framework/config/ad_config.h"

#include <string_view>

namespace KavoGames::Config {
namespace {

std::vector<std::string> split_at_commas(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
    pieces.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  // The text after the last comma is added too, so an empty text gives one empty string, not an
  // empty list.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace

std::vector<std::string> AdConfig::getInterstitialIDs() const { return split_at_commas(interstitialID); }

std::vector<std::string> AdConfig::getRewardIDs() const { return split_at_commas(rewardID); }

}  // namespace KavoGames::Config
