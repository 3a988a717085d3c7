#pragma once
// The fixed words of the red-packet corner and windows (titles, buttons, field names), in Chinese
// and in English by the system language; what the manager writes into the windows is its own.

#include <string>

struct RedEnvelopeTexts {
  std::string getAD;
  std::string cashRecordBtn;
  std::string open;
  std::string haveOpenTitle;
  std::string haveOpenGetCashTitle;
  std::string withdraw;
  std::string notEnoughTitle;
  std::string gotIt;
  std::string fillInfoTitle;
  std::string name;
  std::string account;
  std::string phone;
  std::string namePlaceholder;
  std::string accountPlaceholder;
  std::string phonePlaceholder;
  std::string submit;
  std::string subInfoTitle;
  std::string subInfoNote;
  std::string recordTitle;
  std::string close;
};

/// The words of the system language in force: Chinese for Chinese languages, else English.
[[nodiscard]] const RedEnvelopeTexts& redEnvelopeTexts();
