/*
 * Works on a copy and tests the a-z range by hand, so the result never depends on the locale.
 */
#include "framework/config/build_utils.h"

namespace KavoGames::BuildTools::Config {

std::string Utils::Capitialize(std::string_view s) {
  std::string result(s);
  if (!result.empty() && result.front() >= 'a' && result.front() <= 'z') {
    result.front() = static_cast<char>(result.front() - 'a' + 'A');
  }
  return result;
}

}  // namespace KavoGames::BuildTools::Config
