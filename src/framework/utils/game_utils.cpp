/*
 * Makes and keeps the player's identifiers, compares versions, times actions and maps names to
 * types. The identifiers prefer what is already known: a stored device ID is returned unchanged,
 * and an account is generated only when both the Android ID and the stored account are empty. New
 * ones are written to the preferences before they are returned, so later calls give the same text.
 * The name-to-type registry is one shared object, and its lock is taken for every read and write.
 */
#include "framework/utils/game_utils.h"

#include <fmt/format.h>

#include <charconv>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "engine/system/random.h"
#include "framework/utils/device_utils.h"
#include "platform/android/host_value.h"

namespace KavoGames::Utils {

namespace {

// Identifiers come from the non-gameplay stream: making one never shifts a replayed game, and a
// seeded headless run makes the same one again.
std::string random_hex32() {
  std::string hex;
  // Sixteen values of 0 to 255, each padded to two digits, give exactly 32; without the padding a
  // value such as 7 would shorten the text and shift the fixed positions random_guid relies on.
  for (int i = 0; i < 16; ++i) hex += fmt::format("{:02x}", engine::Random::aside().int_inclusive(0, 255));
  return hex;
}

std::string random_guid() {
  std::string hex = random_hex32();
  hex[12] = '4';                                                  // version 4
  // The low two bits of the random digit choose among 8, 9, a and b: a digit c is 12, 12 & 3 is 0,
  // giving 8; f is 15, giving b.
  hex[16] = "89ab"[std::stoi(hex.substr(16, 1), nullptr, 16) & 3];  // RFC 4122 variant
  return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                     hex.substr(20));
}

std::vector<std::string_view> split_dots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    // The parts are views into `text`, which must outlive them. Empty parts are kept: "1." gives
    // "1" and "", and an empty text gives one empty part, which version_part then rejects.
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

std::int64_t version_part(std::string_view part, std::string_view version) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
  // from_chars stops at the first character it cannot use, so the end must be checked too: "3b"
  // reads 3 but leaves "b" and is refused. A number too large for 64 bits sets `error`.
  if (part.empty() || error != std::errc() || end != part.data() + part.size() || number < 0)
    throw std::invalid_argument(fmt::format("compareVersion: \"{}\" of \"{}\" is not a decimal integer", part, version));
  return number;
}

struct ClassRegistry {
  std::mutex lock;
  // The transparent std::less<> lets GetClassByName search with a string_view without building a
  // string.
  std::map<std::string, std::type_index, std::less<>> types;
};

ClassRegistry& class_registry() {
  // Built on first use, so a registration made during static initialization already finds a
  // constructed registry.
  static ClassRegistry registry;
  return registry;
}

}  // namespace

std::string GameUtils::GetUserLabel() { return engine::Prefs::current().get_string("userLabel"); }

float GameUtils::screenBoundsWidth() { return static_cast<float>(engine::Screen::width()); }

float GameUtils::screenBoundsHeight() { return static_cast<float>(engine::Screen::height()); }

void GameUtils::RecordTime(const std::function<void()>& action, std::string_view name) {
  // The steady clock keeps the span right when the wall clock is changed meanwhile. If `action`
  // throws, nothing is logged.
  const auto start = std::chrono::steady_clock::now();
  action();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  engine::Log::message(fmt::format("Execute {}: {}ms", name, elapsed.count()));
}

int GameUtils::compareVersion(std::string_view versionOne, std::string_view versionTwo) {
  const std::vector<std::string_view> one = split_dots(versionOne);
  const std::vector<std::string_view> two = split_dots(versionTwo);
  for (std::size_t i = 0; i < std::max(one.size(), two.size()); ++i) {
    // The shorter version is padded with zeros, so "1.2" equals "1.2.0". Parts are parsed only as
    // they are reached: the first difference decides and later parts are not looked at.
    const std::int64_t a = i < one.size() ? version_part(one[i], versionOne) : 0;
    const std::int64_t b = i < two.size() ? version_part(two[i], versionTwo) : 0;
    if (a != b) return a > b ? 1 : -1;
  }
  return 0;
}

void GameUtils::RegisterClass(std::string typeName, std::type_index type) {
  ClassRegistry& registry = class_registry();
  const std::lock_guard guard(registry.lock);
  // A name registered twice keeps the later type. insert_or_assign is needed because type_index
  // has no default constructor, which operator[] would require.
  registry.types.insert_or_assign(std::move(typeName), type);
}

std::optional<std::type_index> GameUtils::GetClassByName(std::string_view typeName) {
  ClassRegistry& registry = class_registry();
  const std::lock_guard guard(registry.lock);
  const auto found = registry.types.find(typeName);
  if (found == registry.types.end()) return std::nullopt;
  return found->second;
}

std::string GameUtils::GetUDID() {
  engine::Prefs& prefs = engine::Prefs::current();
  if (prefs.has_key(CommonUtils_UDID)) return prefs.get_string(CommonUtils_UDID);
  const std::string udid = random_guid() + "-" + std::to_string(CurrentTimeMillis());
  prefs.set_string(CommonUtils_UDID, udid);
  return udid;
}

std::string GameUtils::GetAccount() {
  std::string account;
  try {
    account = DeviceUtils::getDeviceIdfa();
  } catch (const platform::HostError& e) {
    // The account must exist even when the host cannot tell the Android ID.
    engine::Log::error(std::string("GetAccount: no Android ID: ") + e.what());
  }
  // An Android ID wins over a stored account and is not stored itself, so the preference is
  // touched only when the host gives none.
  if (!account.empty()) return account;
  engine::Prefs& prefs = engine::Prefs::current();
  account = prefs.get_string(AccountKey);
  if (account.empty()) {
    account = random_hex32();
    prefs.set_string(AccountKey, account);
  }
  return account;
}

}  // namespace KavoGames::Utils
