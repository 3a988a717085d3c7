/*
 * Turns error and exception lines of the game's log into posted reports. A log subscription hands
 * main-thread lines to CSLogErrorHandler, which filters them by type and by the remote
 * configuration; AddError then drops lines that come too close together or repeat a reported one,
 * joins the rest to the device header and posts them. The state lives in one static without a
 * lock, which is why everything after the subscription has to stay on the main thread.
 */
#include "framework/report/error_report.h"

#include <chrono>
#include <exception>
#include <map>

#include "engine/time/local_date_time.h"
#include "engine/time/wall_clock.h"
#include "framework/config/app_config.h"
#include "framework/config/game_config_helper.h"
#include "framework/config/settings.h"
#include "framework/report/http_report.h"
#include "framework/report/report_frame.h"
#include "framework/report/utf8_text.h"
#include "framework/utils/device_utils.h"
#include "framework/utils/game_plugin.h"

namespace KavoGames::Net {
namespace {

using Clock = engine::WallClock;

struct ErrorReportState {
  bool started = false;
  // Moved by every line that reaches AddError, dropped or not; min() means that none has come yet.
  Clock::TimePoint lastPostTime = Clock::TimePoint::min();
  std::map<std::string, std::string> errDic;
  std::string userInfo;
};

ErrorReportState& state() {
  static ErrorReportState instance;
  return instance;
}

std::string device_idfa() {
  try {
    return KavoGames::Utils::DeviceUtils::getDeviceIdfa();
  } catch (const std::exception& e) {
    engine::Log::message(std::string("ErrorReport: no IDFA: ") + e.what());
    return {};
  }
}

bool too_soon(Clock::TimePoint now, Clock::TimePoint last) {
  // min() is only a marker, and subtracting it from a real time could overflow. Otherwise a gap of
  // 0.05 s is too soon and one of 0.25 s is not.
  if (last == Clock::TimePoint::min()) return false;
  return std::chrono::duration<double>(now - last).count() < ErrorReport::messageUpdateSendInterval;
}

bool is_known(const std::map<std::string, std::string>& errDic, const std::string& condition,
              const std::string& stackTrace) {
  if (errDic.contains(condition)) return true;
  // The map is keyed by condition, so traces need a scan. It catches one failing place whose
  // message varies, such as "bad id 7" and then "bad id 8" with the same trace.
  for (const auto& [known_condition, known_trace] : errDic)
    if (known_trace == stackTrace) return true;
  return false;
}

bool error_report_open() {
  // Asked anew for each error, so reporting begins once the remote configuration is loaded,
  // without a new subscription.
  if (!KavoGames::Config::GameConfigHelper::IsRemoteConfigLoaded()) return false;
  const auto config = KavoGames::Config::GameConfigHelper::GetRemoteConfig<KavoGames::Config::IGameConfig>();
  return config && config->shouldOpenErrorReport();
}

}  // namespace

void ErrorReport::DoSomething() {
  if (state().started) return;
  state().started = true;
  // The device header must be complete before the subscription below can deliver a first error.
  Init();
  static_cast<void>(engine::Log::subscribe([](const engine::LogRecord& record) {
    // Only what the game logs on its main thread is reported; workers' lines (a failed post among
    // them) are not.
    if (record.main_thread) CSLogErrorHandler(record.condition, record.stack_trace, record.type);
  }));
  engine::Log::message("错误日志汇报系统初始化");
}

void ErrorReport::Init() {
  const auto& app = KavoGames::BuildTools::Config::AppConfig::Instance();
  state().errDic.clear();
  state().userInfo = "APPIdentifier:" + app.applicationID + "\nAppVersion:" + app.version +
                     "\nUDID:" + KavoGames::Utils::DeviceUtils::getDeviceUDID() + "\nIDFA:" + device_idfa() +
                     "\nIMEI:" + KavoGames::Utils::GamePlugin::GetIMEI();
}

void ErrorReport::CSLogErrorHandler(const std::string& condition, const std::string& stackTrace,
                                    engine::LogType type) {
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  // Checked before AddError, so an error that arrives while reporting is closed is not remembered
  // and can still be reported later.
  if (!error_report_open()) return;
  AddError(condition, stackTrace);
}

void ErrorReport::AddError(const std::string& condition, const std::string& stackTrace) {
  ErrorReportState& s = state();
  const std::shared_ptr<Clock> clock = Clock::current();
  const Clock::TimePoint now = clock->now();
  const bool drop = too_soon(now, s.lastPostTime) || is_known(s.errDic, condition, stackTrace);
  // Set even for a dropped line: with errors at 0, 0.06 and 0.12 s only the first is posted,
  // because the third is measured from the second.
  s.lastPostTime = now;
  if (drop) return;
  // Stray bytes in a line (a quoted corrupt save, say) must not cost the report.
  const std::string text = ToUtf8(s.userInfo + "\nTime:" + engine::local_date_time_text(*clock) +
                                  "\nErrorCondition:" + condition + "\nErrorStackTrace" + stackTrace + "\n");
  // Only accepted errors are remembered, before the post and whatever its outcome, so a failed
  // post is not tried again.
  s.errDic.emplace(condition, stackTrace);
  engine::Log::message("错误日志汇报:" + text);
  HttpPost(KavoGames::Config::Settings::Instance().errorReportUrl + "/MusicError", TextBytes(text), timeOut);
}

void ErrorReport::HttpPost(const std::string& url, std::span<const std::uint8_t> payload, int timeOut) {
  HttpReport::HttpPost(url, payload, timeOut);
}

}  // namespace KavoGames::Net
