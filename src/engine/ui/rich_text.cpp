/*
 * Turns markup with size, colour and bold tags into runs of text with one style each.
 * parse_rich_text() gathers characters in a pending string, and each accepted tag flushes them
 * with the style that held before it, while StyleStack keeps track of the open tags. Text in angle
 * brackets that is no known tag, or that closes something not open, stays in the output as typed.
 * A tag left open holds to the end of the text.
 */
#include "engine/ui/rich_text.h"

#include <charconv>
#include <optional>
#include <string>

namespace engine {
namespace {

enum class TagKind { Size, Color, Bold };

struct Tag {
  TagKind kind = TagKind::Bold;
  bool closing = false;
  float size = 0.0f;
  glm::vec4 color{0.0f};
};

[[nodiscard]] std::optional<float> parse_size(std::string_view value) {
  float size = 0.0f;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The number must take up the whole value: "12px" stops at the p and is refused.
  if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  // The negated test also refuses NaN, which from_chars can read from "nan".
  if (!(size > 0.0f) || size > kMaxFontSize) return std::nullopt;
  return size;
}

[[nodiscard]] std::optional<glm::vec4> parse_color(std::string_view value) {
  // The length test comes first, since front() needs a non-empty value.
  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value.front() != '#') return std::nullopt;
  // Alpha stays 1 when only six digits are given.
  glm::vec4 color{1.0f};
  // Seven characters give three channels and nine give four. "#FF8000" becomes 1, 128/255 and 0.
  for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
    unsigned channel = 0;
    const char* first = value.data() + 1 + i * 2;
    const auto [end, error] = std::from_chars(first, first + 2, channel, 16);
    // A pair such as "FG" parses as F alone, so the end must be checked as well as the error.
    if (error != std::errc{} || end != first + 2) return std::nullopt;
    color[static_cast<glm::length_t>(i)] = static_cast<float>(channel) / 255.0f;
  }
  return color;
}

// Reads the body of a tag ("b", "/size", "color=#FF0000"); nullopt for anything else.
[[nodiscard]] std::optional<Tag> parse_tag(std::string_view body) {
  Tag tag;
  // A default Tag already is an opening bold tag.
  if (body == "b") return tag;
  if (body == "/b" || body == "/size" || body == "/color") {
    tag.closing = true;
    tag.kind = body == "/b" ? TagKind::Bold : body == "/size" ? TagKind::Size : TagKind::Color;
    return tag;
  }
  if (body.starts_with("size=")) {
    const auto size = parse_size(body.substr(5));
    if (!size) return std::nullopt;
    tag.kind = TagKind::Size;
    tag.size = *size;
    return tag;
  }
  if (body.starts_with("color=")) {
    const auto color = parse_color(body.substr(6));
    if (!color) return std::nullopt;
    tag.kind = TagKind::Color;
    tag.color = *color;
    return tag;
  }
  return std::nullopt;
}

// Open tags, one stack per kind so that closing tags may come in any order.
class StyleStack {
 public:
  explicit StyleStack(const TextStyle& base) : base_(base) {}

  // False when the tag closes something that is not open.
  bool apply(const Tag& tag) {
    if (tag.closing) return close(tag.kind);
    if (tag.kind == TagKind::Size)
      sizes_.push_back(tag.size);
    else if (tag.kind == TagKind::Color)
      colors_.push_back(tag.color);
    else
      ++bold_;
    return true;
  }

  [[nodiscard]] TextStyle current() const {
    TextStyle style = base_;
    if (!sizes_.empty()) style.size = sizes_.back();
    if (!colors_.empty()) style.color = colors_.back();
    // Bold in the base style is not counted in bold_, so no closing tag can turn it off.
    style.bold = base_.bold || bold_ > 0;
    return style;
  }

 private:
  bool close(TagKind kind) {
    if (kind == TagKind::Size) return pop(sizes_);
    if (kind == TagKind::Color) return pop(colors_);
    // Bold needs only a count, as it has no value to restore; nested bold tags end when the last
    // one closes.
    if (bold_ == 0) return false;
    --bold_;
    return true;
  }

  template <class T>
  static bool pop(std::vector<T>& open) {
    if (open.empty()) return false;
    open.pop_back();
    return true;
  }

  TextStyle base_;
  std::vector<float> sizes_;
  std::vector<glm::vec4> colors_;
  int bold_ = 0;
};

void append(std::vector<TextRun>& runs, std::string& text, const TextStyle& style) {
  if (text.empty()) return;
  // Joins text whose style did not really change: "a<b></b>c" gives the single run "ac".
  if (!runs.empty() && same_style(runs.back().style, style))
    runs.back().text += text;
  else
    runs.push_back({text, style});
  // Empties the caller's pending string, ready for the next run.
  text.clear();
}

}  // namespace

bool same_style(const TextStyle& a, const TextStyle& b) noexcept {
  return a.size == b.size && a.color == b.color && a.bold == b.bold;
}

std::vector<TextRun> parse_rich_text(std::string_view markup, const TextStyle& base) {
  std::vector<TextRun> runs;
  StyleStack styles(base);
  std::string pending;
  std::size_t pos = 0;
  while (pos < markup.size()) {
    if (markup[pos] == '<') {
      const std::size_t close = markup.find('>', pos + 1);
      const std::size_t next_open = markup.find('<', pos + 1);
      // A '<' that comes before the '>' makes this one plain text, so in "a < b <b>" only the last
      // is tried as a tag. With no further '<', next_open is npos and larger than any position.
      if (close != std::string_view::npos && close < next_open) {
        const auto tag = parse_tag(markup.substr(pos + 1, close - pos - 1));
        // Taken before apply() changes the stack, because the pending text belongs to the old
        // style.
        const TextStyle before = styles.current();
        if (tag && styles.apply(*tag)) {
          append(runs, pending, before);
          pos = close + 1;
          continue;
        }
      }
    }
    // Moves on by a single character, so a '<' right after a refused one still gets its turn.
    pending += markup[pos++];
  }
  append(runs, pending, styles.current());
  return runs;
}

}  // namespace engine
