/*
 * Tests how styled runs of text are broken into lines, measured and aligned. The layout asks a
 * font metrics object for widths and heights, and the tests pass an estimate with simple numbers
 * so that each break can be checked by adding up characters. Tables of cases compare the text of
 * the resulting lines, while separate tests look at piece positions, line spacing and the placing
 * of a block in its rect. One test swaps the process-wide metrics and has to put them back.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include "engine/render/estimated_font_metrics.h"

namespace {

// With the estimate at size 10 an ASCII character is 5.5 pixels wide, a CJK one 10, a line 12 high.
const engine::EstimatedFontMetrics kMetrics;
const engine::TextStyle kSmall{.size = 10.0f};

// Joins the pieces of each line, because a line that crosses runs holds one piece per style; the
// break tests care about the text and not the styles.
std::vector<std::string> line_texts(const engine::TextLayout& layout) {
  std::vector<std::string> texts;
  for (const engine::TextLine& line : layout.lines) {
    std::string text;
    for (const engine::TextPiece& piece : line.pieces) text += piece.text;
    texts.push_back(text);
  }
  return texts;
}

struct BreakCase {
  const char* name;
  std::vector<engine::TextRun> runs;
  // Zero means no limit, so only explicit line breaks split the text.
  float max_width;
  std::vector<std::string> lines;
};

TEST(TextLayoutTest, BreaksLinesWhereTextAllows) {
  const engine::TextStyle bold{.size = 10.0f, .bold = true};
  // Widths decide the breaks: "hello" is 27.5 and "hello world" 60.5, so a limit of 40 wraps at
  // the space; three letters take 16.5 and four 22, so a limit of 20 cuts a long word after three.
  // In the case across runs, "xx ab" fits into 30 by itself, but "cd" continues the word, so all
  // of "abcd" moves down.
  const BreakCase cases[] = {
      {"no limit", {{"hello world", kSmall}}, 0.0f, {"hello world"}},
      {"at the space", {{"hello world", kSmall}}, 40.0f, {"hello", "world"}},
      {"several spaces dropped at the wrap", {{"hello   world", kSmall}}, 40.0f, {"hello", "world"}},
      {"between Chinese characters", {{"你好世界", kSmall}}, 25.0f, {"你好", "世界"}},
      {"Chinese after a word", {{"ok你好", kSmall}}, 25.0f, {"ok你", "好"}},
      {"inside a word longer than the line", {{"abcdefghij", kSmall}}, 20.0f, {"abc", "def", "ghi", "j"}},
      {"a word goes on across runs", {{"xx ab", kSmall}, {"cd", bold}}, 30.0f, {"xx", "abcd"}},
      {"line breaks", {{"a\nb", kSmall}}, 0.0f, {"a", "b"}},
      {"a final break opens an empty line", {{"a\n", kSmall}}, 0.0f, {"a", ""}},
      {"carriage returns are ignored", {{"a\r\nb", kSmall}}, 0.0f, {"a", "b"}},
      {"only a break", {{"\n", kSmall}}, 0.0f, {"", ""}},
  };
  for (const BreakCase& c : cases)
    EXPECT_EQ(line_texts(engine::layout_text(c.runs, c.max_width, 1.0f, kMetrics)), c.lines) << c.name;
}

TEST(TextLayoutTest, ChineseLinesNeitherBeginWithAClosingMarkNorEndWithAnOpeningOne) {
  const engine::TextStyle link{.size = 10.0f, .color = {0.2f, 0.5f, 0.6f, 1.0f}};
  // A mark that may not begin a line pulls the character before it down too. With a limit of 25,
  // "你好" takes 20 and the closing mark would make 30, so the break moves back to before "好". An
  // opening mark is the reverse: "你好《" fits exactly into 30, yet "《" moves down to join "世". Where
  // no earlier break exists, as in the case with limit 12, the line runs over its limit instead.
  const BreakCase cases[] = {
      {"a closing title mark goes with the character before it",
       {{"你好》世界", kSmall}},
       25.0f,
       {"你", "好》", "世界"}},
      {"a comma", {{"你好，世界", kSmall}}, 25.0f, {"你", "好，", "世界"}},
      {"a full stop after a word", {{"读ok。好", kSmall}}, 25.0f, {"读", "ok。", "好"}},
      {"marks in a row", {{"你好。」世", kSmall}}, 35.0f, {"你", "好。」", "世"}},
      {"an ellipsis", {{"你好…世", kSmall}}, 25.0f, {"你", "好…", "世"}},
      {"an opening mark goes with the character after it",
       {{"你好《世界》", kSmall}},
       30.0f,
       {"你好", "《世", "界》"}},
      {"an opening bracket", {{"你好（世", kSmall}}, 30.0f, {"你好", "（世"}},
      {"across runs of different styles",
       {{"请阅读", kSmall}, {"《用户协议》", link}, {"，谢谢", kSmall}},
       45.0f,
       {"请阅读", "《用户协", "议》，谢", "谢"}},
      {"a closing mark stays on a line too narrow for its character", {{"你。", kSmall}}, 12.0f, {"你。"}},
      {"a space still allows a break", {{"ok 。", kSmall}}, 15.0f, {"ok", "。"}},
      {"plain characters still break anywhere", {{"你好世界", kSmall}}, 25.0f, {"你好", "世界"}},
  };
  for (const BreakCase& c : cases)
    EXPECT_EQ(line_texts(engine::layout_text(c.runs, c.max_width, 1.0f, kMetrics)), c.lines) << c.name;
}

TEST(TextLayoutTest, InterfaceLayoutUsesTheOpenRenderersFontElseTheEstimate) {
  // Charges 100 per byte, far from the estimate's 5.5 per ASCII character, so the width shows
  // which metrics answered: 200 or 11 for "ab".
  struct WideFont final : engine::FontMetrics {
    float width(std::string_view text, const engine::TextStyle&) const override {
      return 100.0f * static_cast<float>(text.size());
    }
    float line_height(const engine::TextStyle&) const override { return 1.0f; }
    float ascent(const engine::TextStyle&) const override { return 1.0f; }
  };
  const WideFont font;
  EXPECT_FLOAT_EQ(engine::interface_font_metrics().width("ab", kSmall), 11.0f) << "the estimate";
  engine::set_interface_font_metrics(&font);
  EXPECT_FLOAT_EQ(engine::interface_font_metrics().width("ab", kSmall), 200.0f);
  // The setter was given the address of a local, so it must be cleared before the font goes out of
  // scope; other tests would otherwise reach a dead object.
  engine::set_interface_font_metrics(nullptr);
  EXPECT_FLOAT_EQ(engine::interface_font_metrics().width("ab", kSmall), 11.0f) << "the estimate again";
}

TEST(TextLayoutTest, EmptyTextHasNoSize) {
  EXPECT_EQ(engine::layout_text({}, 100.0f, 1.0f, kMetrics).size, glm::vec2(0.0f));
  EXPECT_EQ(engine::layout_text({{"", kSmall}}, 100.0f, 1.0f, kMetrics).size, glm::vec2(0.0f));
}

TEST(TextLayoutTest, PiecesKeepTheirStylesAndPlaces) {
  const engine::TextStyle big{.size = 20.0f, .color = {1, 0, 0, 1}, .bold = true};
  const engine::TextLayout layout =
      engine::layout_text({{"Hel", kSmall}, {"lo", big}, {" 你", kSmall}}, 0.0f, 1.0f, kMetrics);
  ASSERT_EQ(layout.lines.size(), 1u);
  const engine::TextLine& line = layout.lines[0];
  ASSERT_EQ(line.pieces.size(), 3u);
  // "Hel" takes 3 x 5.5 = 16.5, and "lo" at size 20 takes 2 x 11 = 22, so the third piece starts
  // at 38.5. Bold adds no width in the estimate.
  EXPECT_FLOAT_EQ(line.pieces[1].x, 16.5f);
  EXPECT_FLOAT_EQ(line.pieces[1].width, 22.0f);
  EXPECT_TRUE(line.pieces[1].style.bold);
  EXPECT_FLOAT_EQ(line.pieces[2].x, 38.5f);
  EXPECT_FLOAT_EQ(line.width, 38.5f + 5.5f + 10.0f);
  EXPECT_FLOAT_EQ(line.height, 24.0f) << "the tallest style sets the line height";
  EXPECT_EQ(layout.size, glm::vec2(54.0f, 24.0f));
}

TEST(TextLayoutTest, LineSpacingStretchesTheBlock) {
  const engine::TextLayout layout = engine::layout_text({{"a\nbb", kSmall}}, 0.0f, 1.5f, kMetrics);
  ASSERT_EQ(layout.lines.size(), 2u);
  // A line is 12 high and the spacing 1.5 makes each step 18. The last line is stretched too, so
  // the block is 36 high and not 30.
  EXPECT_FLOAT_EQ(layout.lines[1].top, 18.0f);
  EXPECT_EQ(layout.size, glm::vec2(11.0f, 36.0f));
}

struct AlignCase {
  engine::TextAlign align;
  glm::vec2 origin;  // top-left of a 40 x 20 block in the rect (0, 0) .. (100, 60)
};

TEST(TextLayoutTest, AlignmentPlacesTheBlockInItsRect) {
  using A = engine::TextAlign;
  const engine::Rect2D rect{{0, 0}, {100, 60}};
  // With y up, the origin's y is the block's top edge: 60 against the top, 20 against the bottom,
  // and 40 in the middle, where the spare 40 is split evenly. Across, the spare 60 gives 0, 30 or
  // 60.
  const AlignCase cases[] = {
      {A::UpperLeft, {0, 60}},  {A::UpperCenter, {30, 60}},  {A::UpperRight, {60, 60}},
      {A::MiddleLeft, {0, 40}}, {A::MiddleCenter, {30, 40}}, {A::MiddleRight, {60, 40}},
      {A::LowerLeft, {0, 20}},  {A::LowerCenter, {30, 20}},  {A::LowerRight, {60, 20}},
  };
  for (const AlignCase& c : cases) {
    EXPECT_EQ(engine::block_origin(rect, {40, 20}, c.align), c.origin)
        << "alignment " << static_cast<int>(c.align);
    // A line as wide as the block must start at the same x, so text and block cannot drift apart.
    EXPECT_EQ(engine::line_left(rect, 40, c.align), c.origin.x) << "alignment " << static_cast<int>(c.align);
  }
}

}  // namespace
