/*
 * Estimates text sizes and reads picture sizes without a font or a renderer. measure() decodes the
 * runs into code points and passes them one by one to a single Block, which wraps lines and adds
 * up their heights, so a line may continue from one run into the next. picture_size() finds the
 * file through the resources and leaves the reading to png_size(), which looks at no more than the
 * first 24 bytes.
 */
#include "engine/ui/headless_text_measurer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

constexpr float kNarrowWidth = 0.55f;
constexpr float kWideWidth = 1.0f;
constexpr float kLineHeight = 1.2f;

// Lays characters into lines and adds the lines up into the size of the block.
class Block {
 public:
  explicit Block(float max_width) : max_width_(max_width) {}

  void add(char32_t code_point, float size) {
    if (code_point == U'\n') {
      // The break counts towards the line it ends, so an empty line is still as tall as the
      // break's font.
      line_size_ = std::max(line_size_, size);
      end_line();
      // end_line() has just cleared the line size, so the break's size is kept apart for a last
      // line that stays empty.
      break_size_ = size;
      return;
    }
    const float advance = (code_point < 0x80 ? kNarrowWidth : kWideWidth) * size;
    // Lines wrap between any two characters, not at spaces. An empty line never wraps, so a
    // character wider than the limit still gets placed; a limit of zero or less turns wrapping
    // off. At size 20 an ASCII character advances 11, so a limit of 30 holds two and the third
    // starts a new line.
    if (max_width_ > 0.0f && line_width_ > 0.0f && line_width_ + advance > max_width_) end_line();
    line_width_ += advance;
    line_size_ = std::max(line_size_, size);
  }

  // A text that ends with a line break has an empty last line as tall as the break's font.
  [[nodiscard]] glm::vec2 size() const {
    // Both tests fail when nothing was added, so an empty text measures zero by zero.
    const bool last_line = line_width_ > 0.0f || lines_ > 0;
    const float last_size = line_size_ > 0.0f ? line_size_ : break_size_;
    return {std::max(width_, line_width_), height_ + (last_line ? last_size * kLineHeight : 0.0f)};
  }

 private:
  void end_line() {
    width_ = std::max(width_, line_width_);
    height_ += line_size_ * kLineHeight;
    line_width_ = 0.0f;
    line_size_ = 0.0f;
    ++lines_;
  }

  float max_width_;
  float width_ = 0.0f;
  float height_ = 0.0f;
  float line_width_ = 0.0f;
  float line_size_ = 0.0f;
  float break_size_ = 0.0f;
  int lines_ = 0;
};

// The caller keeps at + 3 inside the 24 bytes. The bytes 00 00 01 00 give 256.
[[nodiscard]] std::uint32_t read_big_endian(const std::array<unsigned char, 24>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

}  // namespace

glm::vec2 HeadlessTextMeasurer::measure(const std::vector<TextRun>& runs, float max_width) const {
  Block block(max_width);
  for (const TextRun& run : runs) {
    std::size_t pos = 0;
    char32_t code_point = 0;
    while (utf8_next(run.text, pos, code_point)) block.add(code_point, run.style.size);
  }
  return block.size();
}

std::optional<glm::ivec2> HeadlessTextMeasurer::picture_size(std::string_view picture) const {
  if (!resources_) return std::nullopt;
  const std::optional<std::filesystem::path> file = resources_->find_picture(picture);
  if (!file) return std::nullopt;
  return png_size(*file);
}

std::optional<glm::ivec2> png_size(const std::filesystem::path& path) {
  // Signature, then the IHDR chunk: length, type, width, height (big-endian).
  constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::array<unsigned char, 24> header{};
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(header.data()), header.size());
  // A file that cannot be opened or is shorter than the header gives a smaller count and is
  // refused here.
  const bool is_png = file.gcount() == static_cast<std::streamsize>(header.size()) &&
                      std::equal(kSignature.begin(), kSignature.end(), header.begin()) &&
                      std::equal(header.begin() + 12, header.begin() + 16, "IHDR");
  const std::uint32_t width = is_png ? read_big_endian(header, 16) : 0;
  const std::uint32_t height = is_png ? read_big_endian(header, 20) : 0;
  // Sizes above 0x7FFFFFFF would not fit the signed ints of the result.
  if (!is_png || width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
    Log::error("'" + path.string() + "' is not a PNG picture with a readable size");
    return std::nullopt;
  }
  return glm::ivec2(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace engine
