#pragma once
// The event reporter: posts each analytics record of the maker's own tracker to the event report
// host ("/event" on the host of the settings).

#include <string>

#include "framework/report/http_report.h"

namespace KavoGames::Net {

class EventReport : public HttpReport {
 public:
  /// The single reporter, made on first use with the event endpoint of the settings.
  [[nodiscard]] static EventReport& GetInstance();

  /// Posts `condition` (a TrackData JSON text) as UTF-8 (stray bytes become U+FFFD); returns at once.
  void SendEvent(const std::string& condition);

 private:
  EventReport();
  void Init(std::string _severUrl);
};

}  // namespace KavoGames::Net
