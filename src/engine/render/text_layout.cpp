#include "engine/render/text_layout.h"

#include <algorithm>
#include <string_view>

#include "engine/render/estimated_font_metrics.h"
#include "engine/render/wide_chars.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

enum class AtomKind { Word, Space, Wide, Break };

// The smallest unit the line breaker moves: a word, a run of spaces, one wide character or a break.
struct Atom {
  std::string text;
  const TextStyle* style = nullptr;
  AtomKind kind = AtomKind::Word;
  char32_t first = 0;
  char32_t last = 0;
};

// Chinese line breaking: no line begins with a closing mark and none ends with an opening one.
constexpr std::u32string_view kClosingMarks = U"》」』）】〉〕〗〙〛］｝，。、！？：；．…‥’”)]},.;:!?";
constexpr std::u32string_view kOpeningMarks = U"《「『（【〈〔〖〘〚［｛‘“([{";

bool is_closing_mark(char32_t c) { return kClosingMarks.find(c) != std::u32string_view::npos; }
bool is_opening_mark(char32_t c) { return kOpeningMarks.find(c) != std::u32string_view::npos; }

bool is_printing(const Atom& atom) { return atom.kind == AtomKind::Word || atom.kind == AtomKind::Wide; }

// Whether no line may break between two neighbouring atoms.
bool held_together(const Atom& before, const Atom& after) {
  if (!is_printing(before) || !is_printing(after)) return false;
  if (before.kind == AtomKind::Word && after.kind == AtomKind::Word) return true;  // one word across runs
  return is_closing_mark(after.first) || is_opening_mark(before.last);
}

AtomKind kind_of(char32_t c) {
  if (c == U'\n') return AtomKind::Break;
  if (c == U' ' || c == U'\t') return AtomKind::Space;
  return is_wide_char(c) ? AtomKind::Wide : AtomKind::Word;
}

std::vector<Atom> split_into_atoms(const std::vector<TextRun>& runs) {
  std::vector<Atom> atoms;
  for (const TextRun& run : runs) {
    bool joinable = false;  // the last atom may grow (a word or spaces of this run)
    std::size_t at = 0;
    char32_t c = 0;
    for (std::size_t begin = at; utf8_next(run.text, at, c); begin = at) {
      if (c == U'\r') continue;
      const AtomKind kind = kind_of(c);
      const std::string_view bytes(run.text.data() + begin, at - begin);
      if (joinable && atoms.back().kind == kind) {
        atoms.back().text += bytes;
        atoms.back().last = c;
        continue;
      }
      atoms.push_back({std::string(bytes), &run.style, kind, c, c});
      joinable = kind == AtomKind::Word || kind == AtomKind::Space;
    }
  }
  return atoms;
}

bool same_style(const TextStyle& a, const TextStyle& b) {
  return a.size == b.size && a.color == b.color && a.bold == b.bold;
}

// Fills lines greedily; a line holds atoms until it is finished into pieces.
class LineBreaker {
 public:
  LineBreaker(float max_width, const FontMetrics& metrics) : max_width_(max_width), metrics_(metrics) {}

  void add(const std::vector<Atom>& atoms) {
    for (std::size_t i = 0; i < atoms.size();) {
      const Atom& atom = atoms[i];
      if (is_printing(atom)) {
        std::size_t end = i + 1;
        while (end < atoms.size() && held_together(atoms[end - 1], atoms[end])) ++end;
        add_unbreakable(atoms, i, end);
        i = end;
        continue;
      }
      if (atom.kind == AtomKind::Break) {
        last_style_ = atom.style;
        finish_line(*atom.style);
        wrapped_ = false;
      } else if (!(line_.empty() && wrapped_)) {
        place(atom);
      }
      ended_with_break_ = atom.kind == AtomKind::Break;
      ++i;
    }
    if (!line_.empty() || ended_with_break_) finish_line(*last_style_);
  }

  [[nodiscard]] std::vector<TextLine> take_lines() { return std::move(lines_); }

 private:
  // Atoms that no line may break between: a word (which may span runs of different styles), or
  // wide characters held to their punctuation.
  void add_unbreakable(const std::vector<Atom>& atoms, std::size_t begin, std::size_t end) {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) width += width_of(atoms[i]);
    if (overflows(width)) wrap();
    if (limited() && width > max_width_) {
      add_by_characters(atoms, begin, end);
    } else {
      for (std::size_t i = begin; i < end; ++i) place(atoms[i]);
    }
    ended_with_break_ = false;
  }

  // Atoms longer than a whole line are broken between their characters; a closing mark still
  // stays on the line it closes, past its end.
  void add_by_characters(const std::vector<Atom>& atoms, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      std::size_t at = 0;
      char32_t c = 0;
      for (std::size_t from = at; utf8_next(atoms[i].text, at, c); from = at) {
        const Atom character{atoms[i].text.substr(from, at - from), atoms[i].style, atoms[i].kind, c, c};
        if (overflows(width_of(character)) && !is_closing_mark(c)) wrap();
        place(character);
      }
    }
  }

  [[nodiscard]] bool limited() const { return max_width_ > 0.0f; }
  [[nodiscard]] bool overflows(float width) const {
    return limited() && x_ > 0.0f && x_ + width > max_width_;
  }
  [[nodiscard]] float width_of(const Atom& atom) const { return metrics_.width(atom.text, *atom.style); }

  void place(const Atom& atom) {
    x_ += width_of(atom);
    line_.push_back(atom);
    last_style_ = atom.style;
  }

  void wrap() {
    while (!line_.empty() && line_.back().kind == AtomKind::Space) line_.pop_back();
    finish_line(*last_style_);
    wrapped_ = true;
  }

  void finish_line(const TextStyle& empty_line_style) {
    TextLine line;
    for (const Atom& atom : line_) {
      if (line.pieces.empty() || !same_style(line.pieces.back().style, *atom.style))
        line.pieces.push_back({"", *atom.style, 0.0f, 0.0f});
      line.pieces.back().text += atom.text;
    }
    for (TextPiece& piece : line.pieces) {
      piece.x = line.width;
      piece.width = metrics_.width(piece.text, piece.style);
      line.width += piece.width;
      line.height = std::max(line.height, metrics_.line_height(piece.style));
      line.ascent = std::max(line.ascent, metrics_.ascent(piece.style));
    }
    if (line.pieces.empty()) {
      line.height = metrics_.line_height(empty_line_style);
      line.ascent = metrics_.ascent(empty_line_style);
    }
    lines_.push_back(std::move(line));
    line_.clear();
    x_ = 0.0f;
  }

  float max_width_;
  const FontMetrics& metrics_;
  std::vector<TextLine> lines_;
  std::vector<Atom> line_;
  float x_ = 0.0f;
  bool wrapped_ = false;                   // the current line began at a wrap: leading spaces are dropped
  bool ended_with_break_ = false;          // a final line break opens an empty last line
  const TextStyle* last_style_ = nullptr;  // of the last atom placed or broken at
};

}  // namespace

TextLayout layout_text(const std::vector<TextRun>& runs, float max_width, float line_spacing,
                       const FontMetrics& metrics) {
  const std::vector<Atom> atoms = split_into_atoms(runs);
  TextLayout layout;
  if (atoms.empty()) return layout;
  LineBreaker breaker(max_width, metrics);
  breaker.add(atoms);
  layout.lines = breaker.take_lines();
  for (TextLine& line : layout.lines) {
    line.top = layout.size.y;
    layout.size.y += line.height * line_spacing;
    layout.size.x = std::max(layout.size.x, line.width);
  }
  return layout;
}

namespace {
const FontMetrics* interface_metrics = nullptr;
}  // namespace

const FontMetrics& interface_font_metrics() {
  static const EstimatedFontMetrics estimate;
  return interface_metrics ? *interface_metrics : estimate;
}

void set_interface_font_metrics(const FontMetrics* metrics) { interface_metrics = metrics; }

glm::vec2 block_origin(const Rect2D& rect, glm::vec2 size, TextAlign align) {
  const float left = line_left(rect, size.x, align);
  switch (align) {
    case TextAlign::UpperLeft:
    case TextAlign::UpperCenter:
    case TextAlign::UpperRight:
      return {left, rect.max.y};
    case TextAlign::MiddleLeft:
    case TextAlign::MiddleCenter:
    case TextAlign::MiddleRight:
      return {left, (rect.min.y + rect.max.y + size.y) * 0.5f};
    case TextAlign::LowerLeft:
    case TextAlign::LowerCenter:
    case TextAlign::LowerRight:
      break;
  }
  return {left, rect.min.y + size.y};
}

float line_left(const Rect2D& rect, float line_width, TextAlign align) {
  switch (align) {
    case TextAlign::UpperLeft:
    case TextAlign::MiddleLeft:
    case TextAlign::LowerLeft:
      return rect.min.x;
    case TextAlign::UpperCenter:
    case TextAlign::MiddleCenter:
    case TextAlign::LowerCenter:
      return (rect.min.x + rect.max.x - line_width) * 0.5f;
    case TextAlign::UpperRight:
    case TextAlign::MiddleRight:
    case TextAlign::LowerRight:
      break;
  }
  return rect.max.x - line_width;
}

}  // namespace engine
