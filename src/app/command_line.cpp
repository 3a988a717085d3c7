/*
 * Turns the argument list into Options, or into a message saying why it cannot. Two tables drive
 * the parser: one for plain flags, one for options that take a value, whose readers both check and
 * store it. Rules that involve several options are tested once all arguments are read, so their
 * order on the command line does not matter. Parsing leaves the disk alone; check_named_files()
 * does the file checks separately.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>

#include "engine/time/local_date_time.h"

namespace {

// Succeeds only if the whole text is one number that fits the type: "12x" stops before the end and
// fails, as do an empty text, a leading space and a plus sign. The result does not depend on the
// locale.
template <class Number>
bool read_number(std::string_view text, Number& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first 'x', so "1080x1920x2" fails because "1920x2" is not a number. Both sides
// must lie within 16 to 16384, bounds included, and `out` is written only on success.
bool read_screen(std::string_view text, glm::ivec2& out) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0;
  int h = 0;
  if (!read_number(text.substr(0, x), w) || !read_number(text.substr(x + 1), h)) return false;
  if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
  out = {w, h};
  return true;
}

using ValueReader = std::function<bool(std::string_view, Options&)>;
using FlagSetter = std::function<void(Options&)>;

// Built on the first call and kept from then on. The keys are views of string literals, which live
// as long as the program.
const std::map<std::string_view, FlagSetter>& flags() {
  static const std::map<std::string_view, FlagSetter> table{
      {"--headless", [](Options& o) { o.headless = true; }},
      {"--realtime", [](Options& o) { o.realtime = true; }},
      {"--autoplay", [](Options& o) { o.autoplay = true; }},
      {"--quiet", [](Options& o) { o.quiet = true; }},
      {"--help", [](Options& o) { o.help = true; }},
  };
  return table;
}

// A reader returns false for a value it rejects. In `(o.frames = n, true)` the comma stores the
// number and yields true, and it is reached only when the checks before it hold. Giving an option
// twice keeps the last value, except for --resources, which appends and so keeps the folders in
// the order given.
const std::map<std::string_view, ValueReader>& valued() {
  static const std::map<std::string_view, ValueReader> table{
      {"--frames", [](std::string_view v, Options& o) {
         std::int64_t n = 0;
         return read_number(v, n) && n >= 0 && (o.frames = n, true);
       }},
      {"--frame-dt", [](std::string_view v, Options& o) {
         double dt = 0.0;
         // from_chars also reads "inf" and "nan"; these are turned away along with zero, negative
         // steps and steps longer than one second.
         return read_number(v, dt) && std::isfinite(dt) && dt > 0.0 && dt <= 1.0 && (o.frame_dt = dt, true);
       }},
      {"--start-time", [](std::string_view v, Options& o) {
         o.start_time = engine::instant_from_iso_local_text(v);
         return o.start_time.has_value();
       }},
      {"--seed", [](std::string_view v, Options& o) {
         std::uint64_t n = 0;
         return read_number(v, n) && (o.seed = n, true);
       }},
      {"--data-dir", [](std::string_view v, Options& o) { return !v.empty() && (o.data_dir = v, true); }},
      {"--resources", [](std::string_view v, Options& o) { return !v.empty() && (o.resources.emplace_back(v), true); }},
      {"--screen", [](std::string_view v, Options& o) { return read_screen(v, o.screen); }},
      {"--lang", [](std::string_view v, Options& o) { return !v.empty() && (o.lang = v, true); }},
      {"--input", [](std::string_view v, Options& o) { return !v.empty() && (o.input = v, true); }},
      {"--dump-state", [](std::string_view v, Options& o) { return !v.empty() && (o.dump_state = v, true); }},
      {"--screenshot", [](std::string_view v, Options& o) { return !v.empty() && (o.screenshot = v, true); }},
      {"--screenshot-frame", [](std::string_view v, Options& o) {
         std::int64_t n = 0;
         return read_number(v, n) && n >= 0 && (o.screenshot_frame = n, true);
       }},
      {"--log", [](std::string_view v, Options& o) { return !v.empty() && (o.log = v, true); }},
  };
  return table;
}

}  // namespace

// Reads from left to right and stops at the first error. --help only sets its flag, so the other
// arguments must still be valid and the caller acts on it. The shape check multiplies out 3:4 to
// stay in integers: 1536x2048 gives 6144 against 6144 and passes, while 1537x2048 gives 6148 and
// is refused.
ParsedCommandLine parse_command_line(const std::vector<std::string_view>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (const auto flag = flags().find(arg); flag != flags().end()) {
      flag->second(options);
      continue;
    }
    const auto reader = valued().find(arg);
    if (reader == valued().end()) return {std::nullopt, "unknown option " + std::string(arg)};
    if (i + 1 >= args.size()) return {std::nullopt, std::string(arg) + " needs a value"};
    // The next argument is taken as the value whatever it looks like: "--log --quiet" logs to a
    // file named "--quiet" and does not set the flag.
    const std::string_view value = args[++i];
    if (!reader->second(value, options))
      return {std::nullopt, "bad value for " + std::string(arg) + ": " + std::string(value)};
  }
  // The game is laid out for phones and tablets held upright; wider screens overlap the corners.
  if (4 * options.screen.x > 3 * options.screen.y)
    return {std::nullopt, "--screen " + std::to_string(options.screen.x) + "x" + std::to_string(options.screen.y) +
                              " is wider than 3:4: the game is laid out for portrait screens no wider than 3:4 "
                              "(e.g. 1080x1920, 1536x2048)"};
  // True when exactly one of the two is given. With a file but no frame this compares false with
  // true, and the pair is refused.
  if (options.screenshot.empty() != !options.screenshot_frame.has_value())
    return {std::nullopt, "--screenshot and --screenshot-frame go together"};
  // Windowed and real-time runs keep the system clock.
  if (options.start_time && (!options.headless || options.realtime))
    return {std::nullopt, "--start-time needs --headless without --realtime"};
  return {options, ""};
}

// An empty result means that the inputs can be used; otherwise it names the first one that cannot.
// The error-code form of is_directory() reports a missing path as false and does not throw.
std::string check_named_files(const Options& options) {
  std::error_code error;
  // The folder test is separate because opening a folder as a stream can succeed on some systems,
  // although there is nothing to read.
  if (!options.input.empty() &&
      (std::filesystem::is_directory(options.input, error) || !std::ifstream(options.input)))
    return "cannot read the input script " + options.input.string();
  for (const std::filesystem::path& folder : options.resources)
    if (!std::filesystem::is_directory(folder, error)) return "no resources folder " + folder.string();
  return {};
}

// Written by hand beside the two tables, so a new option or a changed default in Options has to be
// repeated here.
std::string usage_text() {
  return "usage: zubrolo [options]\n"
         "  --headless             no window, no audio device; frames advance simulated time\n"
         "  --frames N             stop after N frames\n"
         "  --frame-dt S           simulated seconds per headless frame (default 1/60)\n"
         "  --realtime             pace headless frames to the wall clock\n"
         "  --start-time T         headless: the game's clock starts at local time T (2026-12-24T23:59:30)\n"
         "  --seed N               seed of every random draw\n"
         "  --data-dir DIR         the persistent data folder\n"
         "  --resources DIR        a folder searched before the built-in resources (repeatable)\n"
         "  --screen WxH           portrait screen size in pixels, no wider than 3:4 (default 1080x1920)\n"
         "  --lang TAG             system language: zh-Hans, zh-Hant, zh, en, fr, ...\n"
         "  --input FILE           scripted input: lines FRAME down|move|up X Y,\n"
         "                         FRAME text UTF8... (typed into the focused field),\n"
         "                         FRAME key Backspace|Enter\n"
         "  --autoplay             a built-in bot aims and shoots\n"
         "  --dump-state FILE      at exit write a JSON snapshot\n"
         "  --screenshot FILE      save a PNG of the window ...\n"
         "  --screenshot-frame N   ... at frame N\n"
         "  --log FILE             also write the engine log to FILE\n"
         "  --quiet                no progress lines; only warnings and errors on the console\n"
         "  --help                 this text\n";
}
