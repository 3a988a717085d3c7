/*
 * One left-to-right pass tries to read a placeholder at each position and copies a single
 * character when that fails.
 */
#include "phonewheel/i18n/label_format.h"

#include <charconv>
#include <cstddef>

namespace PhoneWheel::I18 {
namespace {

// The argument index of the placeholder "{N}" at the start of `text`, and its length.
bool placeholder(std::string_view text, std::size_t& index, std::size_t& length) {
  if (text.size() < 3 || text[0] != '{') return false;
  const char* first = text.data() + 1;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, index);
  // A number too big for the index is an error here too. The end test must come before the
  // dereference, or "{12" would read past the text.
  if (error != std::errc() || end == last || *end != '}') return false;
  length = static_cast<std::size_t>(end - text.data()) + 1;
  return true;
}

}  // namespace

std::string FormatLabel(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  std::size_t at = 0;
  while (at < pattern.size()) {
    std::size_t index = 0;
    std::size_t length = 0;
    // With one argument "A", "{0}{1}" becomes "A{1}": index 1 fails the size check, so its brace
    // is copied as text.
    if (placeholder(pattern.substr(at), index, length) && index < args.size()) {
      out += args[index];
      at += length;
    } else {
      out += pattern[at];
      ++at;
    }
  }
  return out;
}

}  // namespace PhoneWheel::I18
