/*
 * Shows rewarded and interstitial ads and runs the game's callback when the ad closes. A rewarded
 * video goes through a close listener into rewardSteps, which pays the reward first, then counts
 * the video and reports it. When no video can be shown, the player gets a tip that depends on how
 * many requests have failed in a row. The video count lives both in the play controller and in the
 * preferences, and countRewardShown keeps the two equal.
 */
#include "game/ads/puzzle_ad_manager.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/life.h"
#include "engine/system/network_reachability.h"
#include "engine/time/wall_clock.h"
#include "framework/ad/ad_manager.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "framework/tracking/data_tracking_manager.h"
#include "game/play/global_setting.h"
#include "game/play/play_controller.h"
#include "game/screens/game_texts.h"
#include "game/screens/tips_manager.h"
#include "phonewheel/phone_wheel_manager.h"

namespace {

using KavoGames::ad::AdManager;
using KavoGames::ad::AdShowListener;

struct Milestone {
  int count;
  const char* event;
};

// Matched by equality in rewardSteps, so counts between the entries send nothing: the fifth video
// sends "new_user_ad_rv_show_5", the sixth no event.
constexpr Milestone kNewUserMilestones[] = {
    {1, "new_user_ad_rv_show"},     {3, "new_user_ad_rv_show_3"},   {5, "new_user_ad_rv_show_5"},
    {10, "new_user_ad_rv_show_10"}, {15, "new_user_ad_rv_show_15"}, {20, "new_user_ad_rv_show_20"},
};

/// Days from 1970-01-01 to the short date "2024/5/3"; nullopt when it is not one.
std::optional<int> daysOfShortDate(const std::string& text) {
  int year = 0, month = 0, day = 0;
  char end = '\0';
  // The final %c catches trailing text: "2024/5/3" fills three fields and passes, "2024/5/3 10:00"
  // fills four and "2024/5" two, and both are refused.
  if (std::sscanf(text.c_str(), "%d/%d/%d%c", &year, &month, &day, &end) != 3) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // Refuses dates that parse but do not exist, such as 2024/2/30. A valid 2024/5/3 gives 19846.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days{date}.time_since_epoch().count();
}

int daysOfLocalToday() {
  const std::tm t = engine::WallClock::current()->local_tm();
  // std::tm counts years from 1900 and months from 0. The local date is converted as plain
  // calendar fields, so it can be subtracted from a stored date without any time zone shift.
  const std::chrono::year_month_day date{std::chrono::year{t.tm_year + 1900},
                                         std::chrono::month{static_cast<unsigned>(t.tm_mon + 1)},
                                         std::chrono::day{static_cast<unsigned>(t.tm_mday)}};
  return std::chrono::sys_days{date}.time_since_epoch().count();
}

/// True when the player's first start, under "newUserCreateTime", is today.
bool isFirstDay() {
  const std::string created = engine::Prefs::current().get_string("newUserCreateTime", "");
  const std::optional<int> first = daysOfShortDate(created);
  if (!first) {
    engine::Log::error("PuzzleADManager: newUserCreateTime \"" + created + "\" is not a date");
    return false;
  }
  return daysOfLocalToday() - *first == 0;
}

/// The finished-video count, one higher, in the play controller and in the store.
int countRewardShown() {
  engine::Prefs& prefs = engine::Prefs::current();
  int count = prefs.get_int("showRewardCount") + 1;
  // A live controller's counter takes precedence over the stored one: with 4 stored and 7 in the
  // controller, both become 8. Without a controller the stored count simply goes up.
  if (PlayController* controller = PlayController::Instance.get()) count = ++controller->showRewardCount;
  prefs.set_int("showRewardCount", count);
  return count;
}

}  // namespace

void PuzzleADManager::ShowRewardVideo(const std::string& position, std::function<void()> callback) {
  AdManager* ads = AdManager::Instance();
  if (ads && ads->canShowRewardAd(true)) {
    // A video that can be shown ends the run of failures, so the tips start over from the mild
    // ones.
    failedShowCount = 0;
    auto listener = std::make_shared<AdShowListener>();
    // The listener may fire long after this call returns, so it holds a Ref instead of a bare
    // `this`. If the Ref gives null by then, none of the reward steps run, the callback included.
    listener->onCloseListener.add(
        [self = engine::Ref<PuzzleADManager>(this), callback = std::move(callback)](const std::string&) {
          if (PuzzleADManager* live = self.get()) live->rewardSteps(callback);
        });
    ads->ShowRewardBasedVideoWithKey(std::move(listener), position);
    return;
  }
  ++failedShowCount;
  const int tipsCount =
      KavoGames::Config::ConfigManager<GameConfig>::Instance().GetConfig()->rewardADTipsCount;
  const GameTexts& texts = gameTexts();
  // With a tips count of 3, the first two failures in a row blame the network or ask to wait, and
  // the third and later ones show the restart text whatever the network state.
  if (failedShowCount >= tipsCount)
    showTip(texts.noVideoRestart);
  else
    showTip(engine::Network::reachable() ? texts.noVideoLater : texts.noNetwork);
}

void PuzzleADManager::rewardSteps(const std::function<void()>& callback) {
  // The reward comes before the counting and tracking, so the callback still sees the old count.
  // An empty std::function would throw when called, hence the test.
  if (callback) callback();
  PhoneWheel::PhoneWheelManager::ADTask();
  const int count = countRewardShown();
  GlobalSetting::trackMLP(MLPKEY::mlp_red_rv_show, false, std::nullopt);
  // The count, the ad task and the MLP event apply on every day; only the milestone events below
  // are limited to the first.
  if (!isFirstDay()) return;
  for (const Milestone& milestone : kNewUserMilestones)
    if (milestone.count == count)
      if (auto* tracking = KavoGames::Tracking::DataTrackingManager::Instance())
        tracking->trackEvent(milestone.event, std::nullopt, std::nullopt);
}

void PuzzleADManager::ShowInterstitialVideo(const std::string& position, std::function<void()> callback) {
  auto listener = std::make_shared<AdShowListener>();
  // This listener captures just the callback, so it does not depend on the manager still existing
  // when the ad closes. Interstitials leave the reward count and the failure count alone.
  listener->onCloseListener.add([callback = std::move(callback)](const std::string&) {
    if (callback) callback();
  });
  // Without an ad manager the listener is dropped and `callback` does not run.
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialWithKey(std::move(listener), position);
}

void PuzzleADManager::showTip(const std::string& text) {
  // Scenes without a tips manager have nowhere to show the text, so it goes to the log.
  if (TipsManager* tips = TipsManager::Instance.get())
    tips->ShowTips(text);
  else
    engine::Log::message("PuzzleADManager tip (no toast in the scene): " + text);
}
