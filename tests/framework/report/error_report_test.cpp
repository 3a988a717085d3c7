/*
 * Feeds lines to the error reporter and reads its reports back from the message log, where each
 * one appears after the prefix kReported. Some tests call AddError directly; another logs through
 * engine::Log and so also passes the configuration switch. The reporter keeps its throttle time
 * and the texts it has already reported for the whole run, so clocks must move forward from test
 * to test, and each test uses conditions and traces of its own.
 */
#include "framework/report/error_report.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "engine/time/wall_clock.h"
#include "framework/config/app_config.h"
#include "framework/config/game_config.h"
#include "framework/config/game_config_helper.h"
#include "framework/utils/game_utils.h"
#include "platform/android/android_bridge.h"
#include "platform/desktop/desktop_host.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using KavoGames::Config::GameConfigHelper;
using KavoGames::Net::ErrorReport;

constexpr std::string_view kReported = "错误日志汇报:";
constexpr std::int64_t kUtcPlus8 = 8 * 3600;

// Every test starts its clock an hour after the last one's, so a run of all tests in one process
// never sees its clock go back.
engine::WallClock::TimePoint next_start() {
  static engine::WallClock::TimePoint start = std::chrono::sys_days{std::chrono::year{2031} / 3 / 4};
  // The first call gives 01:00 UTC and the second 02:00, so a test must advance its clock by less
  // than an hour.
  start += 1h;
  return start;
}

// The reporter builds its device header once a run, so every test sees the same device.
const std::filesystem::path& device_dir() {
  // Static, so the directory outlives each fixture and the next host starts from the same data.
  static const test_support::TempDir dir;
  return dir.path();
}

class ErrorReportTest : public ::testing::Test {
 protected:
  ErrorReportTest() {
    KavoGames::BuildTools::Config::AppConfig::SetResourceLoader([](std::string_view) {
      return std::optional<std::string>(R"({"applicationID": "com.example.zubrolo", "version": "2.3.4"})");
    });
    // Reads give back the fallback and writes are dropped, so no stored preference affects the
    // result.
    KavoGames::BuildTools::Config::AppConfig::SetPreferenceStore(
        [](std::string_view, std::string_view fallback) { return std::string(fallback); },
        [](std::string_view, std::string_view) {});
    engine::WallClock::install(clock_);
    ErrorReport::DoSomething();
  }
  ~ErrorReportTest() override {
    // Each call undoes a process-wide installation; left in place, this test's configuration,
    // clock or host would reach the next test.
    GameConfigHelper::SetGameConfig(nullptr);
    engine::WallClock::install(nullptr);
    platform::AndroidBridge::install(nullptr);
  }

  static void serve_config(bool openErrorReport) {
    auto config = std::make_shared<GameConfig>();
    config->openErrorReport = openErrorReport;
    GameConfigHelper::SetGameConfig(config);
  }

  // The error texts reported so far, in order.
  [[nodiscard]] std::vector<std::string> reported() const {
    // Log lines may still be waiting for delivery, and log_ sees them only after this.
    engine::Log::deliver_pending();
    std::vector<std::string> texts;
    for (const std::string& line : log_.lines(engine::LogType::Message))
      if (line.starts_with(kReported)) texts.push_back(line.substr(kReported.size()));
    return texts;
  }
  // The ErrorCondition of each reported text.
  [[nodiscard]] std::vector<std::string> reported_conditions() const {
    std::vector<std::string> conditions;
    for (const std::string& text : reported()) {
      // 16 is the length of the marker: a line feed, the 14 letters of ErrorCondition and a colon.
      // The condition runs from there to the line feed before ErrorStackTrace.
      const std::size_t from = text.find("\nErrorCondition:") + 16;
      conditions.push_back(text.substr(from, text.find("\nErrorStackTrace") - from));
    }
    return conditions;
  }

  test_support::LogCapture log_;
  std::shared_ptr<platform::desktop::DesktopHost> host_ =
      platform::desktop::DesktopHost::install({.data_dir = device_dir()});
  std::shared_ptr<engine::FixedWallClock> clock_ = std::make_shared<engine::FixedWallClock>(next_start(), kUtcPlus8);
};

TEST_F(ErrorReportTest, TheTextCarriesTheDeviceHeaderTimeConditionAndTrace) {
  clock_->advance(10s);
  ErrorReport::AddError("NullReference in Ball", "Ball::update\nScene::tick\n");
  const std::vector<std::string> texts = reported();
  ASSERT_EQ(texts.size(), 1u);
  // The report shows local time: the clock's UTC time plus 8 hours, cut to whole seconds.
  const auto local = std::chrono::floor<std::chrono::seconds>(clock_->now() + std::chrono::seconds(kUtcPlus8));
  const std::string android_id = host_->device_ids().android_id;
  // No colon follows ErrorStackTrace, and the text ends in two line feeds, the trace's own and one
  // that the report adds.
  EXPECT_EQ(texts[0], "APPIdentifier:com.example.zubrolo\nAppVersion:2.3.4\nUDID:" +
                          KavoGames::Utils::GameUtils::MD5Encrypt(android_id) + "\nIDFA:" + android_id +
                          "\nIMEI:\nTime:" + fmt::format("{:%Y-%m-%d %H:%M:%S}", local) +
                          "\nErrorCondition:NullReference in Ball\nErrorStackTraceBall::update\nScene::tick\n\n");
}

TEST_F(ErrorReportTest, StrayBytesInALineDoNotCostTheReport) {
  clock_->advance(10s);
  ErrorReport::AddError("Saved game unreadable; the text was \xFF\xFE", "Saver::read\n");
  const std::vector<std::string> conditions = reported_conditions();
  ASSERT_EQ(conditions.size(), 1u);
  // FF and FE can never occur in UTF-8, so each becomes one U+FFFD, written EF BF BD.
  EXPECT_EQ(conditions[0], "Saved game unreadable; the text was \xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(ErrorReportTest, LinesCloserThanATenthOfASecondAreDroppedAndRestartTheWait) {
  clock_->advance(10s);
  ErrorReport::AddError("first", "trace 1");
  clock_->advance(50ms);
  ErrorReport::AddError("second", "trace 2");
  clock_->advance(80ms);
  ErrorReport::AddError("third", "trace 3");
  // Counted from the first line, the calls come at 0, 50, 130 and 230 ms. This one is exactly 100
  // ms after the dropped third, and that is enough.
  clock_->advance(100ms);
  ErrorReport::AddError("fourth", "trace 4");
  clock_->advance(1s);
  ErrorReport::AddError("second", "trace 2");
  EXPECT_EQ(reported_conditions(), (std::vector<std::string>{"first", "fourth", "second"}))
      << "the third comes 130 ms after the first but only 80 ms after the dropped second; a dropped line is "
         "not remembered as reported";
}

TEST_F(ErrorReportTest, AConditionOrStackTraceIsReportedOncePerRun) {
  clock_->advance(10s);
  ErrorReport::AddError("disk full", "Saver::write\n");
  clock_->advance(1s);
  ErrorReport::AddError("disk full", "Saver::flush\n");
  clock_->advance(1s);
  // A new condition does not help here: its trace was already reported with the first line, and
  // either match is enough to drop it.
  ErrorReport::AddError("disk still full", "Saver::write\n");
  clock_->advance(1s);
  ErrorReport::AddError("network down", "Net::send\n");
  EXPECT_EQ(reported_conditions(), (std::vector<std::string>{"disk full", "network down"}));
}

TEST_F(ErrorReportTest, OnlyErrorsAndExceptionsAreReportedAndOnlyWhenTheConfigurationSaysSo) {
  clock_->advance(10s);
  engine::Log::error("before any configuration");
  serve_config(false);
  clock_->advance(1s);
  engine::Log::error("with the switch off");
  serve_config(true);
  clock_->advance(1s);
  engine::Log::message("a plain message");
  engine::Log::warning("a warning");
  clock_->advance(1s);
  engine::Log::error("an error");
  clock_->advance(1s);
  engine::Log::exception(std::runtime_error("an exception"));
  clock_->advance(1s);
  // The clock has moved on a second and the line is delivered below, yet no report is expected for
  // it: the two conditions come from the main thread.
  std::thread([] { engine::Log::error("on a worker"); }).join();
  engine::Log::deliver_pending();
  const std::vector<std::string> conditions = reported_conditions();
  ASSERT_EQ(conditions.size(), 2u);
  EXPECT_EQ(conditions[0], "an error");
  EXPECT_NE(conditions[1].find("an exception"), std::string::npos);
  EXPECT_EQ(log_.error_count(), 4u) << "the reporter's own lines are plain messages";
}

}  // namespace
