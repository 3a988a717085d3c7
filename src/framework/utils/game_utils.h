#pragma once
// Static helpers of the trackers, reporters and game: the player's identifiers, times in
// milliseconds, versions, MD5 digests and flat JSON objects.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace KavoGames::Utils {

/// The text encodings MD5Encrypt can hash a text in.
enum class TextEncoding { UTF8, ASCII };

class GameUtils {
 public:
  using MillisTime = std::chrono::sys_time<std::chrono::milliseconds>;

  static constexpr std::string_view CommonUtils_UDID = "__CommonUtils_UDID___";
  static constexpr std::string_view AccountKey = "kavo_account";
  static constexpr std::int64_t DAY_IN_MILLIS = 86400000;
  static constexpr std::int64_t HOUR_IN_MILLIS = 3600000;
  static constexpr std::int64_t MINUTE_IN_MILLIS = 60000;
  static constexpr MillisTime Jan1st1970{};

  /// The preference "userLabel", empty when absent.
  [[nodiscard]] static std::string GetUserLabel();

  /// Milliseconds since 1970-01-01 00:00 UTC, from the wall clock.
  [[nodiscard]] static std::int64_t CurrentTimeMillis();
  /// 1970-01-01 00:00 UTC plus `timeInMillis`.
  [[nodiscard]] static MillisTime ConvertTimeMillis(std::int64_t timeInMillis);
  /// False for 0; otherwise whether `timeInMillis` falls on today's UTC date.
  [[nodiscard]] static bool isSameDay(std::int64_t timeInMillis);
  /// Milliseconds at midnight (UTC) of the date of `timeInMillis`; of today when it is 0.
  [[nodiscard]] static std::int64_t getTodayZeroTime(std::int64_t timeInMillis);
  /// Whole calendar days from the date of `old` to the date of `now` (negative when `old` is later).
  [[nodiscard]] static int GetTimeIntervalDays(MillisTime old, MillisTime now);
  /// "hh:mm:ss" of a millisecond span: 3725000 -> "01:02:05"; hours may pass 99.
  /// A negative span reads as 0.
  [[nodiscard]] static std::string formatLeftTime(std::int64_t leftTime);

  /// A flat JSON object of texts, {"a": "1","b": "x"}, in the order `dict` iterates its text
  /// pairs; keys and values are escaped.
  template <class Dictionary>
  [[nodiscard]] static std::string DictionaryToJson(const Dictionary& dict) {
    std::string json = "{";
    for (const auto& [key, value] : dict) {
      if (json.size() > 1) json += ',';
      json += JsonPair(key, value);
    }
    return json + "}";
  }
  /// One pair of DictionaryToJson: key and value as JSON texts with ": " between them.
  [[nodiscard]] static std::string JsonPair(const std::string& key, const std::string& value);
  /// Each member of the object `jo` as key -> value text (texts as they are, others as JSON);
  /// empty, with a logged error, when `jo` is no object.
  [[nodiscard]] static std::map<std::string, std::string> JsonToDictionary(const nlohmann::json& jo);
  /// `s` with its first character upper-cased ("banner" -> "Banner").
  [[nodiscard]] static std::string Capitialize(std::string s);

  /// Screen width in pixels.
  [[nodiscard]] static float screenBoundsWidth();
  /// Screen height in pixels.
  [[nodiscard]] static float screenBoundsHeight();

  /// The MD5 of the UTF-8 bytes of `input` as 32 lowercase hex digits; empty for an empty input.
  [[nodiscard]] static std::string MD5Encrypt(std::string_view input);
  /// The MD5 of `input` (UTF-8) written in `encode`; ASCII turns each other character into '?'.
  [[nodiscard]] static std::string MD5Encrypt(std::string_view input, TextEncoding encode);
  /// The 16 middle digits (9 to 24) when `length` is 16, all 32 for any other length.
  [[nodiscard]] static std::string MD5Encrypt(std::string_view input, int length);

  /// Runs `action`, then logs "Execute <name>: <ms>ms".
  static void RecordTime(const std::function<void()>& action, std::string_view name);
  /// 1, -1 or 0 comparing dotted versions part by part (a missing part is 0): "1.10" > "1.9".
  /// Throws std::invalid_argument when a part is not a decimal integer.
  [[nodiscard]] static int compareVersion(std::string_view versionOne, std::string_view versionTwo);

  /// Makes `type` known to GetClassByName under `typeName`.
  static void RegisterClass(std::string typeName, std::type_index type);
  /// The type registered under `typeName`; none when there is none.
  [[nodiscard]] static std::optional<std::type_index> GetClassByName(std::string_view typeName);

  /// The generated device ID: a GUID, "-" and the time it was made, stored once.
  [[nodiscard]] static std::string GetUDID();
  /// The account: the Android ID, else the stored or a new 32-digit GUID kept in "kavo_account".
  [[nodiscard]] static std::string GetAccount();
};

}  // namespace KavoGames::Utils
