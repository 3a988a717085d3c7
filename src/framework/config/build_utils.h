#pragma once
// Text helpers of the build settings.

#include <string>
#include <string_view>

namespace KavoGames::BuildTools::Config {

class Utils {
 public:
  /// `s` with its first character upper-cased ("debug" -> "Debug"); empty for an empty `s`.
  /// Only an ASCII first letter changes: other scripts have no simple upper case.
  [[nodiscard]] static std::string Capitialize(std::string_view s);
};

}  // namespace KavoGames::BuildTools::Config
