/*
 * Checks how argument lists become options, in two stages. Parsing looks at the text alone and
 * yields either options or an error message, so most tests need no files and can name paths that
 * do not exist. The check of named files runs afterwards on the parsed options and looks at the
 * disk, which is why only the last test builds a temporary folder. Tests assert that options are
 * present before they read them, since reading an empty optional is undefined.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/time/local_date_time.h"
#include "support/temp_dir.h"

namespace {

ParsedCommandLine parse(std::vector<std::string_view> args) { return parse_command_line(args); }

// The options are given together, so the test also shows that they can be combined. The start time
// is left out because it is refused next to --realtime. The repeated --resources must add up in
// the order given instead of the last one winning.
TEST(CommandLineTest, ReadsEveryOption) {
  const ParsedCommandLine parsed =
      parse({"--headless", "--frames", "1200", "--frame-dt", "0.02", "--seed", "42", "--data-dir", "/tmp/d",
             "--resources", "a", "--resources", "b", "--screen", "1536x2048", "--lang", "zh-Hans", "--log", "l.txt",
             "--dump-state", "s.json", "--screenshot", "p.png", "--screenshot-frame", "3", "--quiet", "--realtime",
             "--input", "in.txt"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const Options& o = *parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 1200);
  EXPECT_DOUBLE_EQ(o.frame_dt, 0.02);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.data_dir, "/tmp/d");
  EXPECT_EQ(o.resources, (std::vector<std::filesystem::path>{"a", "b"}));
  EXPECT_EQ(o.screen, glm::ivec2(1536, 2048));
  EXPECT_EQ(o.lang, "zh-Hans");
  EXPECT_EQ(o.screenshot_frame, 3);
  EXPECT_TRUE(o.quiet);
  EXPECT_TRUE(o.realtime);
  EXPECT_EQ(o.input, "in.txt");
}

TEST(CommandLineTest, DefaultsWithNoArguments) {
  const ParsedCommandLine parsed = parse({});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->headless);
  // No frame count is an empty optional, which keeps "no limit given" apart from a count of 0.
  EXPECT_FALSE(parsed.options->frames);
  EXPECT_DOUBLE_EQ(parsed.options->frame_dt, 1.0 / 60.0);
  EXPECT_EQ(parsed.options->screen, glm::ivec2(1080, 1920));
}

TEST(CommandLineTest, RefusesBadOptions) {
  // Each row is meant to fail for a single reason: an unknown name, a missing value, a sign or
  // trailing letter in a number, a zero step or size. The screenshot row lacks the --headless and
  // frame number that accompany it in the accepted list above. The start times fail for a space in
  // place of the T, a 30 February, a run that is not headless, and a clash with --realtime.
  const std::vector<std::vector<std::string_view>> bad{
      {"--bogus"},          {"--frames"},          {"--frames", "-3"},        {"--frames", "12x"},
      {"--frame-dt", "0"},  {"--frame-dt", "nan"}, {"--screen", "1080"},      {"--screen", "0x0"},
      {"--seed", "-1"},     {"--data-dir", ""},    {"--screenshot", "a.png"}, {"headless"},
      {"--headless", "--start-time", "2026-12-24 23:59:30"},
      {"--headless", "--start-time", "2026-02-30T00:00:00"},
      {"--start-time", "2026-12-24T23:59:30"},
      {"--headless", "--realtime", "--start-time", "2026-12-24T23:59:30"},
  };
  for (const auto& args : bad) {
    const ParsedCommandLine parsed = parse(args);
    // The arguments are printed because all rows share this line, and the loop goes on after a
    // failure.
    EXPECT_FALSE(parsed.options) << testing::PrintToString(args);
    EXPECT_FALSE(parsed.error.empty());
  }
}

TEST(CommandLineTest, ScreensWiderThanThreeByFourAreRefusedWithTheReason) {
  struct Case {
    std::string_view screen;
    bool taken;
  };
  // The limit itself is allowed: 768x1024 gives 768*4 = 3072 = 1024*3 and is taken, while one
  // pixel more gives 3076 > 3072 and is refused.
  for (const Case c : {Case{"1080x1920", true}, Case{"1536x2048", true}, Case{"768x1024", true},
                       Case{"769x1024", false}, Case{"1024x1024", false}, Case{"1920x1080", false},
                       Case{"2048x1536", false}}) {
    const ParsedCommandLine parsed = parse({"--screen", c.screen});
    EXPECT_EQ(parsed.options.has_value(), c.taken) << c.screen;
    if (!c.taken) {
      EXPECT_NE(parsed.error.find(std::string(c.screen) + " is wider than 3:4"), std::string::npos) << parsed.error;
    }
  }
}

TEST(CommandLineTest, StartTimeIsLocalTimeOfAHeadlessRun) {
  const ParsedCommandLine parsed = parse({"--headless", "--start-time", "2026-12-24T23:59:30"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  // The expected instant comes from the same local-time conversion, so the test does not depend on
  // the time zone of the machine.
  EXPECT_EQ(parsed.options->start_time, engine::instant_from_iso_local_text("2026-12-24T23:59:30"));
  EXPECT_FALSE(parse({"--headless"}).options->start_time) << "without it the clock starts at the real time";
}

TEST(CommandLineTest, NamedFilesMustBeThere) {
  test_support::TempDir dir;
  std::ofstream(dir / "input.txt") << "1 down 10 10\n";
  std::filesystem::create_directories(dir / "overlay");
  struct Case {
    // The arguments are owned strings because the paths are made at run time; the views passed to
    // parse point into them.
    std::vector<std::string> args;
    bool usable;
  };
  // Existing is not enough, the kind must match too: --input refuses a folder and --resources
  // refuses a file.
  const std::vector<Case> cases{
      {{"--input", (dir / "input.txt").string(), "--resources", (dir / "overlay").string()}, true},
      {{"--input", (dir / "missing.txt").string()}, false},
      {{"--input", dir.path().string()}, false},
      {{"--resources", (dir / "missing").string()}, false},
      {{"--resources", (dir / "input.txt").string()}, false},
  };
  for (const Case& c : cases) {
    const std::vector<std::string_view> args(c.args.begin(), c.args.end());
    const ParsedCommandLine parsed = parse(args);
    // Even the unusable rows must parse; only check_named_files may object, and it returns an
    // empty result when there is nothing to report.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(check_named_files(*parsed.options).empty(), c.usable) << testing::PrintToString(c.args);
  }
}

}  // namespace
