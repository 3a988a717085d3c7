/*
 * Runs the wheel from click to request to reply to widget inside one process, with clock, language
 * and texts fixed. A test scripts the server, clicks or calls the manager, and then calls deliver,
 * which waits for the exchanges and ticks the scene so that replies are handled. feed takes the
 * short way and calls a reply's handler directly. The scripts, the recorded requests and the hold
 * flag are shared with the server's threads under one mutex. The constructor replaces process-wide
 * services and the destructor puts them back, so two of these fixtures must not live at once.
 */
#pragma once
// The wheel on bare widgets: a scene with the wheel's network components, a PhoneWheelManager and
// a WheelWindow whose widgets are plain objects (8 slots, 7 days, 2 task rows), texts from a sheet
// whose texts are their keys and arguments ("CONGRATS Phone 5"), and a scripted loopback wheel
// server under "/rp" that records what it is sent and can hold a reply back.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/in_flight.h"
#include "engine/net/loopback_server.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/system_language.h"
#include "engine/time/frame_clock.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/canvas_group.h"
#include "phonewheel/i18n/localization.h"
#include "phonewheel/i18n/read_json.h"
#include "phonewheel/net/phone_wheel_base_network_manager.h"
#include "phonewheel/net/phone_wheel_gc_handler.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"
#include "phonewheel/net/phone_wheel_utils.h"
#include "phonewheel/phone_wheel_manager.h"
#include "phonewheel/wheel_window.h"
#include "support/log_capture.h"

namespace phonewheel_test {

using nlohmann::json;

/// The start-up state the tests begin from: 1 free and 2 paid draws, 40 of 100 fragments, day 3 not
/// signed, 8 slots (the 8th without prize), task 1 (videos) at 2 of 5 and task 2 at 0 of 3.
inline json StartUpState() {
  // Ids count from 1. Slot 2 is the only one with a bonus, so a test can tell a bonus slot from a
  // plain one.
  json slots = json::array();
  for (int i = 1; i <= 8; ++i)
    slots.push_back({{"bonusNum", i == 2 ? 1.0 : 0.0},
                     {"desc", "S" + std::to_string(i)},
                     {"icon", i == 8 ? "Thanks" : "Fragment"},
                     {"id", i}});
  json days = json::array();
  // Day n rewards 10 times n, so day 3 gives 30 and a mixed-up day shows in its number.
  for (int i = 1; i <= 7; ++i) days.push_back({{"id", i}, {"rewardNum", i * 10}, {"sheetName", ""}});
  // A braced list made up only of pairs that begin with a string becomes a JSON object. The
  // elements of the task list are objects themselves, so that list becomes an array.
  return {{"totalRewardNum", 100},
          {"surplusDrawNum", 2},
          {"rewardNum", 40},
          {"totalSignCount", 3},
          {"freeDrawNum", 1},
          {"isSign", false},
          {"tip", "tip"},
          {"phoneModel", "Phone"},
          {"drawTemplate", slots},
          {"taskTemplate",
           {{{"desc", "Watch"},
             {"goalNum", 5},
             {"icon", "TaskVideo"},
             {"taskID", 1},
             {"finishNum", 2},
             {"state", 0}},
            {{"desc", "Open"},
             {"goalNum", 3},
             {"icon", "TaskRedPacket"},
             {"taskID", 2},
             {"finishNum", 0},
             {"state", 0}}}},
          {"signTemplate", days}};
}

/// A draw reply.
inline std::string DrawReply(int free, int paid, int fragments, int areaID) {
  // The paid draws fill both surplusDrawNum and surplusAdNum.
  return json{{"freeDrawNum", free},
              {"surplusDrawNum", paid},
              {"surplusAdNum", paid},
              {"rewardNum", fragments},
              {"areaID", areaID}}
      .dump();
}

class WheelFixture : public ::testing::Test {
 protected:
  struct Request {
    std::string path;
    json body;
  };

  // The services are set before the components are built and the first frame runs, so nothing in
  // this test picks up the clock, language or sheet of an earlier one.
  WheelFixture() {
    engine::Prefs::install(&prefs_);
    engine::WallClock::install(wall_);
    // Kept so that the destructor can restore it.
    previous_language_ = engine::SystemLanguage::get();
    engine::SystemLanguage::set("en");
    PhoneWheel::I18::Localization::Release();
    PhoneWheel::I18::ReadJson::SetResourceLoader(
        [](std::string_view) -> std::optional<std::string> { return Sheet(); });
    // These counts are static and would otherwise carry over from the test before.
    PhoneWheel::PhoneWheelManager::AdTaskCount = 0;
    PhoneWheel::PhoneWheelManager::RedTaskCount = 0;
    PhoneWheel::Net::PhoneWheelNetWorkManager::showTips = [this](const std::string& text) {
      tips_.push_back(text);
    };
    // The route has to exist before any component can send a request.
    serve();
    build_net();
    build_wheel();
    frame();  // the first frame wires the manager's widgets
  }

  ~WheelFixture() override {
    // Must come first: a server thread still held back would never answer, and the wait below
    // would run out after 30 seconds.
    release();
    // EXPECT, because the restoring steps below have to run even when the wait fails. Once the
    // exchanges have ended, they no longer use this test's members.
    EXPECT_TRUE(engine::InFlight::wait_until_idle(std::chrono::seconds(30)));
    PhoneWheel::Net::PhoneWheelNetWorkManager::showTips = {};
    PhoneWheel::I18::Localization::Release();
    // Puts back a loader that reads the built-in resources. They are created at the first call and
    // then kept for later ones.
    PhoneWheel::I18::ReadJson::SetResourceLoader([](std::string_view path) {
      static const engine::Resources built_in{{}};
      return built_in.load_text(path);
    });
    engine::SystemLanguage::set(previous_language_);
    engine::WallClock::install(nullptr);
    engine::Prefs::install(nullptr);
  }

  /// Every key's text is the key followed by its arguments.
  static std::string Sheet() {
    // Three groups by number of arguments: none, one and two. With the language set to "en" the En
    // column is shown, so FREETIME with 1 reads "FREETIME 1". The Zh column has no placeholders,
    // so text taken from the wrong column lacks its arguments.
    json rows = json::array();
    for (const char* key : {"TURN", "TURNWATCH", "THANKS", "SIGNED", "RECEIVED", "FORMATERROR", "DRAWFAILED"})
      rows.push_back({{"Key", key}, {"En", key}, {"Zh", key}});
    for (const char* key : {"FREETIME", "TURNFREETIME", "GETFREE", "FRAGMENTS", "SIGNDAY"})
      rows.push_back({{"Key", key}, {"En", std::string(key) + " {0}"}, {"Zh", key}});
    for (const char* key : {"CONGRATS", "FRAGMENT"})
      rows.push_back({{"Key", key}, {"En", std::string(key) + " {0} {1}"}, {"Zh", key}});
    return json{{"Data", rows}}.dump();
  }

  // ---- the server ----

  /// The server answers `path` (under "/rp/") with `texts` in turn, the last one from then on.
  void reply(const std::string& path, std::vector<std::string> texts) {
    // Replaces the earlier script for this path, including texts that were not sent yet.
    std::lock_guard lock(mutex_);
    replies_[path] = std::deque<std::string>(texts.begin(), texts.end());
  }
  void reply(const std::string& path, const std::string& text) {
    reply(path, std::vector<std::string>{text});
  }
  /// Requests stay unanswered until release().
  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  // The flag changes under the lock, so a waiting thread can't miss it. The notification follows
  // after unlocking, so the threads it wakes can take the mutex at once.
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    released_.notify_all();
  }
  /// The bodies the server was sent at `path`, in order.
  std::vector<json> sent(const std::string& path) {
    // Copies the bodies under the lock, because a server thread may add a request at any moment.
    std::lock_guard lock(mutex_);
    std::vector<json> bodies;
    for (const Request& request : requests_)
      if (request.path == path) bodies.push_back(request.body);
    return bodies;
  }

  // ---- frames ----

  static constexpr double kDt = 1.0 / 60.0;

  // Delivering the log after the tick lets a test see the lines that this frame wrote.
  void frame() {
    scene_.tick(kDt, kDt);
    engine::Log::deliver_pending();
  }
  /// Lets every exchange end and their replies be handled (one a frame).
  void deliver(int replies = 1) {
    // This waits in real time while game time stands still, so no resend timer moves on. A failed
    // ASSERT leaves only this function, and the test goes on.
    ASSERT_TRUE(engine::InFlight::wait_until_idle(std::chrono::seconds(30))) << "an exchange never ended";
    // One frame runs ahead of those counted for the replies: deliver() runs 2 frames and
    // deliver(2) runs 3.
    frame();
    for (int i = 0; i < replies; ++i) frame();
  }
  /// Ticks until `done` holds or `seconds` of game time have passed; false then.
  bool run_until(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each frame, so one that already holds costs no time. The
    // limit is in game time, which a slow machine doesn't shorten.
    const double until = clock_.time() + seconds;
    while (!done()) {
      if (clock_.time() > until) return false;
      frame();
    }
    return true;
  }
  // Runs whole frames only, so it can end slightly after the time asked for.
  void run_for(double seconds) {
    const double until = clock_.time() + seconds;
    while (clock_.time() < until) frame();
  }

  /// The manager asks for the start-up state, which the server answers with `state`; once started,
  /// `state` is handed to the handler as a later start-up reply.
  void start_up(const json& state = StartUpState()) {
    // Init is ignored once the manager has its state, so a later state must go straight to the
    // handler.
    if (manager_->isInit) return feed("PhoneWheelGCData_Draw_Info_List", state.dump());
    // Scripted first, because Init sends the request.
    reply("draw/info/list", state.dump());
    manager_->Init(7, server_.url("/rp"));
    deliver();
  }
  /// Hands the reply `text` of `type` straight to its handler, as the pump would.
  static void feed(const std::string& type, const std::string& text) {
    // No server, queue or frame takes part, so the effect is there on return and an exception from
    // the reader or the handler reaches the test. The handler must already be registered. The
    // record is a temporary that lives until the handler returns.
    const auto reader = PhoneWheel::Utils::PhoneWheelUtils::GetClassByName(type);
    ASSERT_TRUE(reader) << type;
    const auto handler = PhoneWheel::Net::PhoneWheelGCHandler::FindHandler(type);
    ASSERT_TRUE(handler) << type;
    (*handler)(*reader(text));
  }
  /// Clicks start and lets the draw's reply `text` be handled.
  void draw_answered(const std::string& text) {
    // The reply is scripted before the click that sends the request.
    reply("draw/trigger", text);
    window_->StartWheel->click();
    deliver();
  }
  bool landed() { return !window_->spinning(); }

  // ---- widgets ----

  template <class T>
  T& widget(const std::string& name) {
    // Each widget gets an object of its own. Names may repeat, as with the eight slots, since the
    // tests reach widgets through the returned reference and not by name.
    return scene_.create(name).add_component<T>();
  }

  // The order of these members matters: the scene is built on the clock and the server on http_,
  // and destruction in reverse order removes each user before what it uses.
  test_support::LogCapture log_;
  engine::Prefs prefs_;
  // 02:00 UTC plus 8 hours is 10:00 local time on 14 March.
  std::shared_ptr<engine::FixedWallClock> wall_ = std::make_shared<engine::FixedWallClock>(
      std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{2}, 8 * 3600);
  std::string previous_language_;
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
  httplib::Server http_;
  net_test::LoopbackServer server_{http_, "http"};
  // These point at components owned by the scene and are valid only as long as it is.
  PhoneWheel::PhoneWheelManager* manager_ = nullptr;
  PhoneWheel::WheelWindow* window_ = nullptr;
  std::vector<PhoneWheel::WheelItem*> slots_;
  std::vector<PhoneWheel::WheelMissionItem*> days_;
  std::vector<WheelTaskItem*> rows_;
  std::vector<std::string> tips_;
  std::vector<std::string> videos_;
  // Entry i in both lists belongs to entry i of videos_. A test calls one of the two to decide how
  // that video ended.
  std::vector<std::function<void()>> video_closed_, video_failed_;

 private:
  void serve() {
    // Each connection closes after one request, so no server thread stays waiting on an idle
    // connection.
    http_.set_keep_alive_max_count(1);
    // The group in the pattern captures the path after "/rp/", such as "draw/trigger", which is
    // the key used by reply() and sent().
    http_.Post(R"(/rp/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      // Runs on a server thread. The lock is held for the whole answer, except while waiting for
      // release.
      std::unique_lock lock(mutex_);
      // The transport puts four bytes after the JSON, which must go before parsing: {"userID":7}
      // arrives as 16 bytes and 12 are kept. A body shorter than four bytes counts as empty.
      const std::string body =
          request.body.size() >= 4 ? request.body.substr(0, request.body.size() - 4) : "";
      // Recorded before the wait, so sent() already lists a request whose reply is held. With
      // exceptions switched off, an unreadable body is stored as a discarded value instead of
      // throwing on the server thread.
      requests_.push_back({request.matches[1], json::parse(body, nullptr, false)});
      released_.wait(lock, [this] { return !held_; });
      // Looked up after the wait, so a reply scripted during the hold is the one that gets sent.
      auto found = replies_.find(request.matches[1]);
      // A path without a script is answered with an empty body, which brings the manager no reply.
      if (found == replies_.end() || found->second.empty()) return;
      response.set_content(found->second.front(), "text/plain");
      // The last text is never removed, so it answers all later requests.
      if (found->second.size() > 1) found->second.pop_front();
    });
  }

  void build_net() {
    engine::GameObject& net = scene_.create("PhoneWheelNet");
    net.add_component<PhoneWheel::Net::PhoneWheelBaseNetworkManager>();
    net.add_component<PhoneWheel::Net::PhoneWheelNetWorkManager>();
  }

  // The window and its widgets come first and the manager last. All pointers must be set before
  // the constructor runs the first frame, because that frame wires the widgets.
  void build_wheel() {
    window_ = &widget<PhoneWheel::WheelWindow>("WheelWindow");
    build_counts();
    // nodes and slots_ are filled together, so the same index means the same slot in both; the
    // days and the task rows below follow the same rule.
    for (int i = 0; i < 8; ++i) {
      auto& slot = widget<PhoneWheel::WheelItem>("Slot");
      slot.Item = &widget<engine::Image>("Item");
      // The order is plain, Chinese bonus, English bonus; the tests run in English.
      slot.Items = {"UI/Wheel/Plain", "UI/Wheel/Bonus_zh", "UI/Wheel/Bonus_en"};
      slot.Selection = &widget<engine::Image>("Selection");
      slot.describe = &widget<engine::Text>("describe");
      window_->nodes.push_back(&slot);
      slots_.push_back(&slot);
    }
    for (int i = 0; i < 7; ++i) {
      auto& day = widget<PhoneWheel::WheelMissionItem>("Day");
      day.Title = &widget<engine::Text>("Title");
      day.Describe = &widget<engine::Text>("Describe");
      day.Select = &widget<engine::Image>("Select");
      window_->MissionItems.push_back(&day);
      days_.push_back(&day);
    }
    for (int i = 0; i < 2; ++i) {
      auto& row = widget<WheelTaskItem>("Task");
      row.Title = &widget<engine::Image>("Title");
      // The order matches the start-up state: the video task first, then the red packet task.
      row.Titles = {"UI/Wheel/TaskVideo", "UI/Wheel/TaskRedPacket"};
      row.Describe = &widget<engine::Text>("Describe");
      row.ProgressText = &widget<engine::Text>("ProgressText");
      row.Progress = &widget<engine::Image>("Progress");
      row.Receive = &widget<engine::Button>("Receive");
      window_->WheelTaskItems.push_back(&row);
      rows_.push_back(&row);
    }
    build_popups();
    manager_ = &widget<PhoneWheel::PhoneWheelManager>("PhoneWheelManager");
    manager_->PhoneWheelWindow = window_;
    manager_->WheelBtn = &widget<engine::Button>("WheelBtn");
    manager_->redtips = &scene_.create("redtips");
    // No video plays. The request is noted and both callbacks are kept, so the test chooses when
    // the video ends and whether it failed.
    manager_->playDrawVideo = [this](const std::string& position, std::function<void()> closed,
                                     std::function<void()> failed) {
      videos_.push_back(position);
      video_closed_.push_back(std::move(closed));
      video_failed_.push_back(std::move(failed));
    };
  }

  void build_counts() {
    window_->StartWheel = &widget<engine::Button>("StartWheel");
    window_->PhoneModel = &widget<engine::Text>("PhoneModel");
    window_->drawNumText = &widget<engine::Text>("drawNumText");
    window_->surplusDrawNumText = &widget<engine::Text>("surplusDrawNumText");
    window_->rewardNumText = &widget<engine::Text>("rewardNumText");
    window_->Progress = &widget<engine::Image>("Progress");
    window_->SignBtn = &widget<engine::Button>("SignBtn");
    window_->blackWheeClose = &widget<engine::Button>("blackWheeClose");
    // The window is given only the panel object, so the canvas group has to be on that object
    // already.
    engine::GameObject& panel = scene_.create("WheelWindowObj");
    panel.add_component<engine::CanvasGroup>();
    window_->WheelWindowObj = &panel;
    window_->getCashBtn = &scene_.create("getCashBtn");
  }

  void build_popups() {
    window_->RuleBtn = &widget<engine::Button>("RuleBtn");
    window_->CloseRulePopup = &widget<engine::Button>("CloseRulePopup");
    // The field takes the object and not the image on it, as do the two PhoneRewardGet and
    // PhoneRewardCash fields below.
    window_->PhoneRule = &widget<engine::Image>("PhoneRule").game_object();
    window_->popup = &scene_.create("popup");
    window_->closePopup = &widget<engine::Button>("closePopup");
    window_->ExchangePhoneButton = &widget<engine::Button>("ExchangePhoneButton");
    window_->PhoneRewardGetButton = &widget<engine::Button>("PhoneRewardGetButton");
    window_->PhoneRewardGet = &widget<engine::Image>("PhoneRewardGet").game_object();
    window_->PhoneRewardCash = &widget<engine::Image>("PhoneRewardCash").game_object();
    window_->PhoneRewardCashButton = &widget<engine::Button>("PhoneRewardCashButton");
    window_->Back = &widget<engine::Button>("Back");
    window_->Name = &widget<engine::InputField>("Name");
    window_->Number = &widget<engine::InputField>("Number");
    window_->Path = &widget<engine::InputField>("Path");
    window_->CashContent1 = &scene_.create("CashContent1");
    window_->CashContent2 = &scene_.create("CashContent2");
  }

  // Guards the hold flag, the requests and the replies, which the test and the server threads both
  // use. These members are destroyed before http_ and server_, so the destructor has to wait until
  // no exchange is running.
  std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  std::vector<Request> requests_;
  std::map<std::string, std::deque<std::string>> replies_;
};

}  // namespace phonewheel_test
