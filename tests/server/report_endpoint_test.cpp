/*
 * Runs the report endpoints in this process and checks what reaches the database. A report is
 * framed, posted over loopback HTTP to a server on its own thread, and read back through the same
 * storage object that the server writes to. The direct tests read the storage once the reply is
 * in, whereas the test of the game's own reporters polls, since it sees no reply. The last test
 * closes the server and opens its database file again.
 */
#include "server/report_endpoint.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "framework/config/settings.h"
#include "framework/report/error_report.h"
#include "framework/report/event_report.h"
#include "framework/report/report_frame.h"
#include "server/storage/sqlite_storage.h"
#include "server/zubrolo_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using KavoGames::Net::FrameReport;
using KavoGames::Net::TextBytes;

// Long enough for any loaded machine; only a report that never arrives waits this out.
constexpr auto kPatience = std::chrono::seconds(30);

std::string framed(std::string_view text) {
  const std::vector<std::uint8_t> frame = FrameReport(TextBytes(text));
  return {frame.begin(), frame.end()};
}

// A report server with its database, in this process on a free port.
class ReportServer {
 public:
  explicit ReportServer(const test_support::TempDir& dir, bool with_storage = true)
      : storage_(with_storage ? server::SqliteStorage::open(dir / "reports.db") : nullptr),
        http_(options(dir), storage_.get()),
        port_(http_.bind("127.0.0.1", 0)) {
    // Throwing here, before the thread exists, matters: the destructor does not run for a
    // half-built object, and destroying a joinable thread would end the process.
    if (port_ <= 0 || (with_storage && !storage_)) throw std::runtime_error("report server cannot start");
    thread_ = std::thread([this] { http_.listen(); });
  }
  ~ReportServer() {
    // Stopping makes listen() return, so the join can finish; joining first would wait forever.
    http_.stop();
    thread_.join();
  }
  ReportServer(const ReportServer&) = delete;
  ReportServer& operator=(const ReportServer&) = delete;

  [[nodiscard]] std::string base_url() const { return server::server_base_url("127.0.0.1", port_); }
  // Must not be called on a server built with with_storage false, where storage_ is null; the same
  // holds for wait_for.
  [[nodiscard]] server::Storage& storage() { return *storage_; }
  // Sends the body unchanged, so callers frame it themselves or pass a broken frame on purpose.
  // The result is false when no response came.
  [[nodiscard]] httplib::Result post(const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client.Post(path, body, "application/octet-stream");
  }
  // The stored reports of `kind` once there are `count` of them (or after a long wait).
  [[nodiscard]] std::vector<server::StoredReport> wait_for(std::string_view kind, std::size_t count) {
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    std::vector<server::StoredReport> reports = storage_->reports(kind);
    // Polls every 10 ms and returns what is there at the deadline, so a missing report shows up as
    // a failed comparison in the caller.
    while (reports.size() < count && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      reports = storage_->reports(kind);
    }
    return reports;
  }

 private:
  static server::ServerOptions options(const test_support::TempDir& dir) {
    server::ServerOptions options;
    options.data_dir = dir.path();
    options.config_file = dir / "GameConfig.json";
    return options;
  }

  // Declared before http_, which is given its raw pointer: members are built in this order and
  // destroyed in reverse, so the storage outlives the server.
  std::unique_ptr<server::SqliteStorage> storage_;
  server::ZubroloServer http_;
  int port_ = -1;
  std::thread thread_;
};

std::vector<std::string> texts_of(const std::vector<server::StoredReport>& reports) {
  std::vector<std::string> texts;
  for (const auto& report : reports) texts.push_back(report.text);
  return texts;
}

class ReportEndpointTest : public ::testing::Test {
 protected:
  // Has to come before server_, whose initializer uses this directory.
  test_support::TempDir dir_;
  ReportServer server_{dir_};
};

TEST_F(ReportEndpointTest, BothFrameFormsAreStoredAsTextUnderTheirKind) {
  const std::string event = R"({"event":"KavoDataTracker_Init","ts":1})";
  // The text is 40022 bytes long, 16 for the ASCII start and newline, 6 for the two Chinese
  // characters and 40000 for the filler, which makes it take the long frame form.
  const std::string error = "ErrorCondition:错误\n" + std::string(40000, 'x');
  const auto stored_event = server_.post("/event", framed(event));
  const auto stored_error = server_.post("/MusicError", framed(error));
  ASSERT_TRUE(stored_event && stored_error);
  EXPECT_EQ(stored_event->status, 200);
  EXPECT_EQ(stored_error->status, 200) << "a long frame: " << stored_error->body;
  EXPECT_EQ(texts_of(server_.storage().reports("event")), std::vector<std::string>{event});
  EXPECT_EQ(texts_of(server_.storage().reports("error")), std::vector<std::string>{error});
}

TEST_F(ReportEndpointTest, MalformedBodiesAre400AndStoredNowhere) {
  std::string wrong_length = framed(std::string(40000, 'x'));
  // Alters the declared length of a long frame and leaves the text and its size as they were.
  wrong_length[5] = '\x47';
  // The last four rows are properly framed, so only the UTF-8 check can refuse them: c0 af is a
  // two-byte form of "/", ed a0 80 encodes U+D800, and e9 94 lacks its third byte. The three-zero
  // body needs an explicit size, as a plain literal would end at its first zero.
  const std::pair<std::string, std::string> cases[] = {
      {"empty body", ""},
      {"shorter than a frame", std::string("\0\0\0", 3)},
      {"no zero trailer", "plain text"},
      {"declared length disagrees", wrong_length},
      {"long frame cut short", framed(std::string(40000, 'x')).substr(0, 39000)},
      {"invalid UTF-8 byte", framed("bad \xff byte")},
      {"overlong UTF-8", framed("\xc0\xaf")},
      {"UTF-16 surrogate", framed("\xed\xa0\x80")},
      {"truncated sequence", framed("\xe9\x94")},
  };
  for (const auto& [name, body] : cases) {
    for (const std::string path : {"/event", "/MusicError"}) {
      const auto result = server_.post(path, body);
      ASSERT_TRUE(result) << name;
      EXPECT_EQ(result->status, 400) << name << " at " << path;
    }
  }
  EXPECT_TRUE(server_.storage().reports("event").empty());
  EXPECT_TRUE(server_.storage().reports("error").empty());
}

// The body is well framed, so the 503 comes from the absent storage and not from the input.
TEST_F(ReportEndpointTest, WithoutAStorageReportsAreRefused) {
  test_support::TempDir other;
  ReportServer bare(other, false);
  const auto result = bare.post("/event", framed("{}"));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 503);
}

TEST_F(ReportEndpointTest, TheGameReportersReachARunningServer) {
  KavoGames::Config::Settings settings;
  settings.eventReportUrl = server_.base_url();
  settings.errorReportUrl = server_.base_url();
  // The reporters are handed no address in the calls below, so the settings have to be installed
  // first.
  KavoGames::Config::Settings::Install(settings);
  const std::string event = R"({"eventName":"OpenMLP","properties":{"n":"\u4e2d"}})";
  KavoGames::Net::EventReport::GetInstance().SendEvent(event);
  KavoGames::Net::ErrorReport::AddError("the real post", "Test::body\n");

  EXPECT_EQ(texts_of(server_.wait_for("event", 1)), std::vector<std::string>{event});
  const std::vector<server::StoredReport> errors = server_.wait_for("error", 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find("\nErrorCondition:the real post\nErrorStackTraceTest::body\n"), std::string::npos);
}

TEST(ReportDatabaseTest, ReportsSurviveReopeningTheDatabase) {
  test_support::TempDir dir;
  {
    // The inner block ends the server and closes its database before the file is opened again.
    ReportServer server(dir);
    const auto result = server.post("/event", framed("kept"));
    ASSERT_TRUE(result && result->status == 200);
  }
  const auto storage = server::SqliteStorage::open(dir / "reports.db");
  ASSERT_TRUE(storage);
  EXPECT_EQ(storage->database().schema_version(), server::server_migrations().back().version);
  EXPECT_EQ(texts_of(storage->reports("event")), std::vector<std::string>{"kept"});
}

}  // namespace
