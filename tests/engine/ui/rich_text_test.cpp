/*
 * Checks how parse_rich_text splits markup into runs of text that share one style. Bold, size and
 * colour tags change the style in force, starting from a base style passed by the caller, and
 * anything that is not a valid tag stays in the text as typed. Each table row is parsed and
 * compared with the runs expected; a mismatch prints both lists in full.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::TextRun;
using engine::TextStyle;

const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// Written as fractions of 255 to match the hex digits in the markup: 80 in hex is 128, so #808080
// gives 128 / 255 per channel.
const glm::vec4 kGrey{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
const glm::vec4 kTeal{0x29 / 255.0f, 0x7C / 255.0f, 0x98 / 255.0f, 1.0f};
const glm::vec4 kHalfGreen{0.0f, 1.0f, 0.0f, 0x80 / 255.0f};
// The defaults of run() repeat this style, so a run with no extra arguments means text left in the
// base style. Change both together.
const TextStyle kBase{30.0f, kBlack, false};

TextRun run(std::string text, float size = 30.0f, glm::vec4 color = kBlack, bool bold = false) {
  return {std::move(text), {size, color, bold}};
}

struct Case {
  const char* name;
  std::string markup;
  std::vector<TextRun> expected;
};

// Spells out text and style, so a failure in colour or size alone is visible.
std::string describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs)
    out += "[" + r.text + " size=" + std::to_string(r.style.size) +
           " rgba=" + std::to_string(r.style.color.r) + "," + std::to_string(r.style.color.g) + "," +
           std::to_string(r.style.color.b) + "," + std::to_string(r.style.color.a) +
           (r.style.bold ? " bold" : "") + "]";
  return out;
}

// Sizes must match exactly, while colour channels may differ by up to a millionth. The count is
// compared first, which keeps b[i] in range and makes a failure to merge equal neighbours show up.
bool same_runs(const std::vector<TextRun>& a, const std::vector<TextRun>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].text != b[i].text || a[i].style.size != b[i].style.size || a[i].style.bold != b[i].style.bold)
      return false;
    for (int c = 0; c < 4; ++c)
      if (std::abs(a[i].style.color[c] - b[i].style.color[c]) > 1e-6f) return false;
  }
  return true;
}

TEST(RichText, ParsesNestedAndBadMarkup) {
  // The rows rest on a few rules. A closing tag ends its own kind even when another was opened
  // later: in "<b><size=5>x</b>y</size>z" the y loses bold but keeps size 5. Closing an inner size
  // brings back the outer one, so 40, 10, 40. A rejected opening tag opens nothing, so its closing
  // tag is also plain text and the whole string stays one run. Tags without text between them give
  // no run at all.
  const std::vector<Case> cases = {
      {"plain text", "plain", {run("plain")}},
      {"empty", "", {}},
      {"only tags", "<b></b><size=20></size>", {}},
      {"bold then plain", "<b>bold</b> x", {run("bold", 30, kBlack, true), run(" x")}},
      {"colour inside size",
       "<size=20>a<color=#FF0000>b</color></size>c",
       {run("a", 20), run("b", 20, kRed), run("c")}},
      {"size inside colour inside bold",
       "<b><color=#ff0000><size=12>x</size>y</color></b>",
       {run("x", 12, kRed, true), run("y", 30, kRed, true)}},
      {"eight-digit colour", "<color=#00FF0080>x</color>", {run("x", 30, kHalfGreen)}},
      {"inner size wins, outer comes back",
       "<size=40>a<size=10>b</size>c</size>",
       {run("a", 40), run("b", 10), run("c", 40)}},
      {"closed in another order",
       "<b><size=5>x</b>y</size>z",
       {run("x", 5, kBlack, true), run("y", 5), run("z")}},
      {"unclosed tags close at the end", "a<b><color=#FF0000>x", {run("a"), run("x", 30, kRed, true)}},
      {"equal styles merge", "<size=20>a</size><size=20>b</size>", {run("ab", 20)}},
      {"line break stays inside a run", "<b>a\nb</b>", {run("a\nb", 30, kBlack, true)}},
      {"closing tag with nothing open", "a</b>c</size>", {run("a</b>c</size>")}},
      {"size not a number", "<size=abc>x</size>", {run("<size=abc>x</size>")}},
      {"size zero or negative", "<size=0>x<size=-3>y", {run("<size=0>x<size=-3>y")}},
      {"size too large", "<size=100000>x", {run("<size=100000>x")}},
      {"colour too short", "<color=#12>x</color>", {run("<color=#12>x</color>")}},
      {"colour not hex", "<color=#GG0000>x", {run("<color=#GG0000>x")}},
      {"colour without hash", "<color=FF0000>x", {run("<color=FF0000>x")}},
      {"unknown tag", "<i>x</i>", {run("<i>x</i>")}},
      {"spaces inside a tag", "< b >x", {run("< b >x")}},
      {"comparison signs", "1 < 2 > 0", {run("1 < 2 > 0")}},
      {"unclosed bracket", "a<b", {run("a<b")}},
      {"bracket before a tag", "<<b>x", {run("<"), run("x", 30, kBlack, true)}},
      {"Chinese in tags",
       "<size=35><color=#808080>欢迎使用</color><color=#297C98>《用户协议》</color></size>",
       {run("欢迎使用", 35, kGrey), run("《用户协议》", 35, kTeal)}},
  };
  for (const Case& c : cases) {
    const std::vector<TextRun> got = engine::parse_rich_text(c.markup, kBase);
    EXPECT_TRUE(same_runs(got, c.expected))
        << c.name << ": got " << describe(got) << ", expected " << describe(c.expected);
  }
}

TEST(RichText, BoldBaseStaysBoldAfterClosingTags) {
  // The closing tag must return to the base's bold instead of switching bold off. All three
  // letters then share one style and merge into a single run.
  const std::vector<TextRun> got = engine::parse_rich_text("a<b>b</b>c", {30.0f, kBlack, true});
  EXPECT_TRUE(same_runs(got, {run("abc", 30, kBlack, true)})) << describe(got);
}

}  // namespace
