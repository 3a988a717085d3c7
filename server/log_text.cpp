/*
 * Turns outside text into one line of printable ASCII, cut near a given length.
 */
#include "server/log_text.h"

#include <fmt/format.h>

namespace server {
namespace {

void append_escaped(std::string& out, unsigned char c) {
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    // Escaped as well, so that a backslash and "n" sent by a client differ from a real line end.
    case '\\':
      out += "\\\\";
      return;
    default:
      break;
  }
  if (c < 0x20 || c >= 0x7f) {
    out += fmt::format("\\x{:02x}", c);
    return;
  }
  out += static_cast<char>(c);
}

}  // namespace

std::string loggable(std::string_view outside, std::size_t most) {
  std::string out;
  for (std::size_t i = 0; i < outside.size(); ++i) {
    // Counts escaped characters and is tested before each byte, so the last escape may overshoot:
    // with `most` 16, 15 characters can grow to 19.
    if (out.size() >= most) {
      out += fmt::format("...[{} bytes]", outside.size());
      break;
    }
    append_escaped(out, static_cast<unsigned char>(outside[i]));
  }
  return out;
}

}  // namespace server
