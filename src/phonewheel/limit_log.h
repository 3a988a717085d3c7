#pragma once
// Bad start-up data of one kind (a slot out of range, a task without a row, ...) is met again at
// every reply or frame; this logs each kind once.

#include <set>
#include <string>
#include <string_view>

namespace PhoneWheel {

class LimitLog {
 public:
  /// Logs `text` as an error the first time `kind` is reported; later reports of `kind` are quiet.
  void Report(std::string_view kind, std::string_view text);

 private:
  std::set<std::string, std::less<>> reported_;
};

}  // namespace PhoneWheel
