#pragma once
// A fresh wheel localisation for each test: an in-memory preference store, a chosen system
// language and sheet texts served from memory (the built-in resources again afterwards).

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/system/system_language.h"
#include "phonewheel/i18n/localization.h"
#include "phonewheel/i18n/read_json.h"
#include "support/log_capture.h"

namespace phonewheel_test {

class I18nFixture : public ::testing::Test {
 protected:
  I18nFixture() {
    engine::Prefs::install(&prefs_);
    previous_language_ = engine::SystemLanguage::get();
    PhoneWheel::I18::ReadJson::SetResourceLoader([this](std::string_view path) -> std::optional<std::string> {
      const auto found = files_.find(std::string(path));
      if (found == files_.end()) return std::nullopt;
      return found->second;
    });
  }
  ~I18nFixture() override {
    PhoneWheel::I18::Localization::Release();
    PhoneWheel::I18::ReadJson::SetResourceLoader([](std::string_view path) {
      static const engine::Resources built_in{{}};
      return built_in.load_text(path);
    });
    engine::SystemLanguage::set(previous_language_);
    engine::Prefs::install(nullptr);
  }

  /// The localisation made afresh for system language `tag`.
  std::shared_ptr<PhoneWheel::I18::Localization> localization_for(const std::string& tag) {
    engine::SystemLanguage::set(tag);
    PhoneWheel::I18::Localization::Release();
    return PhoneWheel::I18::Localization::Instance();
  }

  /// Sheet 0 with rows of key, English, Chinese.
  void sheet0(const std::string& rows) { files_["Json/PhoneWheelLocalizationData0"] = R"({"Data":[)" + rows + "]}"; }

  test_support::LogCapture log_;
  engine::Prefs prefs_;
  std::string previous_language_;
  std::map<std::string, std::string> files_;
};

}  // namespace phonewheel_test
