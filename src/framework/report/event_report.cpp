/*
 * Posts analytics records through the inherited HttpPost. The constructor builds the endpoint once
 * from the settings, so a later change of eventReportUrl does not reach the existing instance.
 */
#include "framework/report/event_report.h"

#include "framework/config/settings.h"
#include "framework/report/report_frame.h"
#include "framework/report/utf8_text.h"

namespace KavoGames::Net {

EventReport::EventReport() { Init(KavoGames::Config::Settings::Instance().eventReportUrl + "/event"); }

EventReport& EventReport::GetInstance() {
  static EventReport instance;
  return instance;
}

void EventReport::Init(std::string _severUrl) { severUrl = std::move(_severUrl); }

void EventReport::SendEvent(const std::string& condition) {
  const std::string utf8 = ToUtf8(condition);
  // TextBytes only views the string; HttpPost copies it into a frame before returning.
  HttpPost(severUrl, TextBytes(utf8), timeOut);
}

}  // namespace KavoGames::Net
