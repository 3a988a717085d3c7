/*
 * Runs a real server on a temporary folder and checks how it hands out the game configuration over
 * HTTP. Tests write the configuration file first and fetch afterwards; the server looks at the
 * file on each request, so edits, damage and repairs show up without a restart. A usable text
 * comes back unchanged, and an unusable one gives status 503 plus a logged reason. Checks of the
 * log send a request of their own.
 */
#include "server/config_endpoint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/log.h"
#include "running_server.h"
#include "support/log_capture.h"
#include "support/paths.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kOneVariant = R"({"configs": [{"userLabel": "A", "labelRatio": 100}]})";

// Binary mode keeps line ends as they are, which the byte-for-byte comparison needs, and
// truncation removes the rest of a longer earlier text.
void write_text(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// Only names the file without creating it, so a test that writes nothing gets the missing-file
// case.
server::ServerOptions options_in(const test_support::TempDir& dir) {
  server::ServerOptions options;
  options.config_file = dir / "GameConfig.json";
  options.data_dir = dir.path();
  return options;
}

class ConfigEndpointTest : public ::testing::Test {
 protected:
  [[nodiscard]] httplib::Result fetch(const std::string& path = "/config/1.0.0?t=123") {
    return server_.client()->Get(path);
  }
  // Whether answering `path` logged an error containing `part`. Lines logged on the server's
  // threads reach a capture only when handed over on this thread.
  [[nodiscard]] bool fetch_logs_error(const std::string& part, const std::string& path = "/config/1.0.0") {
    // Hands over lines left from earlier requests before the capture exists, so that they cannot
    // be mistaken for this request's. The second call below brings in what the server logged for
    // this one.
    engine::Log::deliver_pending();
    const test_support::LogCapture log;
    const httplib::Result result = fetch(path);
    engine::Log::deliver_pending();
    return result && log.has_error(part);
  }

  // The order of the three members matters: the options need the folder's path and the server
  // needs the options. Destruction runs in reverse, so the server goes before its folder.
  test_support::TempDir dir_;
  server::ServerOptions options_ = options_in(dir_);
  server_test::RunningServer server_{options_};
};

TEST_F(ConfigEndpointTest, ServesTheFileTextAsJson) {
  // The spaces and the final newline would be lost if the text were parsed and written out again.
  const std::string text = std::string(kOneVariant) + "\n";
  write_text(options_.config_file, text);
  const httplib::Result result = fetch();
  ASSERT_TRUE(result) << httplib::to_string(result.error());
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, text) << "the file's text is served byte for byte";
  EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
}

TEST_F(ConfigEndpointTest, AnEditedFileIsServedAtTheNextRequest) {
  write_text(options_.config_file, kOneVariant);
  ASSERT_EQ(fetch()->body, kOneVariant);
  const std::string edited = R"({"configs": [{"userLabel": "B", "labelRatio": 30}, {"userLabel": "C"}]})";
  write_text(options_.config_file, edited);
  EXPECT_EQ(fetch("/config/2.0.1?t=124")->body, edited);
}

TEST_F(ConfigEndpointTest, EveryVersionGetsTheSameText) {
  write_text(options_.config_file, kOneVariant);
  // The last part of the path is not interpreted: "x" is no version number and still gets the
  // file.
  for (const char* path : {"/config/1.0.0", "/config/0.9?t=1", "/config/x"}) {
    const httplib::Result result = fetch(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 200) << path;
    EXPECT_EQ(result->body, kOneVariant) << path;
  }
}

TEST_F(ConfigEndpointTest, AMissingFileAnswers503AndIsLogged) {
  const httplib::Result result = fetch();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 503);
  // Sends a second request, and expects the log to name the file that was looked for.
  EXPECT_TRUE(fetch_logs_error(options_.config_file.string()));
}

TEST_F(ConfigEndpointTest, AFolderInPlaceOfTheFileAnswers503) {
  // Something does exist at the path, so testing for existence alone would not catch this.
  std::filesystem::create_directory(options_.config_file);
  EXPECT_EQ(fetch()->status, 503);
  EXPECT_TRUE(fetch_logs_error("is not a readable file"));
}

// A text the game cannot take would end its configuration loading for the whole run, so such a
// text is refused like a missing file and the game keeps asking.
TEST_F(ConfigEndpointTest, ATextTheGameCannotTakeAnswers503) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // The first four texts fail as a configuration: empty, cut short, an array at the top, a ratio
  // that is a string. The last two are well formed but offer no variant to choose, which has its
  // own message.
  const Case cases[] = {
      {"", "is not a game configuration"},
      {"{\"configs\": [", "is not a game configuration"},
      {"[1, 2]", "is not a game configuration"},
      {R"({"configs": [{"labelRatio": "high"}]})", "is not a game configuration"},
      {R"({"configs": []})", "holds no variant"},
      {R"({"enableConfigLoader": false})", "holds no variant"},
  };
  for (const Case& c : cases) {
    write_text(options_.config_file, c.text);
    const httplib::Result result = fetch();
    ASSERT_TRUE(result) << c.text;
    EXPECT_EQ(result->status, 503) << c.text;
    EXPECT_TRUE(fetch_logs_error(c.logged)) << c.text;
  }
  // The same server has just refused six texts; none of those refusals may stick.
  write_text(options_.config_file, kOneVariant);
  EXPECT_EQ(fetch()->status, 200) << "a repaired file is served again at once";
}

TEST_F(ConfigEndpointTest, TheBuiltInConfigurationIsServable) {
  // Guards the shipped configuration against the server's own checks: if these get stricter than
  // the file, this test fails.
  const std::filesystem::path built_in =
      test_support::source_dir() / "resources/Configs/GameConfig/GameConfig.json";
  write_text(options_.config_file, test_support::read_file(built_in));
  const httplib::Result result = fetch();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, test_support::read_file(built_in));
}

TEST_F(ConfigEndpointTest, OtherPathsAndMethodsAnswer404) {
  // With a valid file in place, a refusal can only come from the path or the method.
  write_text(options_.config_file, kOneVariant);
  // Exactly one non-empty part must follow /config/: an empty version and an extra part are both
  // turned down.
  for (const char* path : {"/", "/config", "/config/", "/config/1.0.0/extra", "/configs/1.0.0", "/nothing"}) {
    const httplib::Result result = fetch(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 404) << path;
  }
  const httplib::Result post = server_.client()->Post("/config/1.0.0", "{}", "application/json");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 404);
}

}  // namespace
