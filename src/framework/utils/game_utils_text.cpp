/*
 * Turns texts into JSON and MD5 digests for the other helpers. Every JSON text written here goes
 * through the library's serializer with replacement of invalid bytes, so malformed UTF-8 cannot
 * make it throw. The MD5 overloads all end in one hashing helper, and an empty result stands for
 * both an empty input and a failed digest.
 */
#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>
#include <cctype>

#include "engine/log/log.h"
#include "framework/utils/game_utils.h"

namespace KavoGames::Utils {

namespace {

/// `text` as a JSON string literal, quotes included; bytes that are no UTF-8 become U+FFFD.
std::string quoted(const std::string& text) {
  // The -1 asks for compact output and `false` leaves non-ASCII characters unescaped. The default
  // error handler would throw on invalid UTF-8.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// Each character that is not ASCII becomes one '?' (its UTF-8 continuation bytes are dropped).
std::string to_ascii(std::string_view input) {
  std::string text;
  for (const char c : input) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of the form 10xxxxxx continue a character and add nothing. For "é", bytes C3 A9, C3
    // gives '?' and A9 is skipped, so one character stays one character.
    if (byte < 0x80)
      text += c;
    else if ((byte & 0xC0) != 0x80)
      text += '?';
  }
  return text;
}

std::string md5_hex(std::string_view bytes) {
  // The buffer has room for the largest digest OpenSSL makes; `size` receives the bytes really
  // written, 16 for MD5, and limits the loop below.
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1) {
    engine::Log::error("MD5Encrypt: the digest failed");
    return {};
  }
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

}  // namespace

std::string GameUtils::JsonPair(const std::string& key, const std::string& value) {
  return quoted(key) + ": " + quoted(value);
}

std::map<std::string, std::string> GameUtils::JsonToDictionary(const nlohmann::json& jo) {
  std::map<std::string, std::string> dict;
  if (!jo.is_object()) {
    engine::Log::error("JsonToDictionary: not a JSON object: " + jo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return dict;
  }
  for (const auto& [key, value] : jo.items())
    dict[key] = value.is_string() ? value.get<std::string>()
                                  : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return dict;
}

std::string GameUtils::Capitialize(std::string s) {
  // toupper is defined only for unsigned char values and EOF, so a negative char must be cast
  // first.
  if (!s.empty()) s.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(s.front())));
  return s;
}

std::string GameUtils::MD5Encrypt(std::string_view input) { return MD5Encrypt(input, TextEncoding::UTF8); }

std::string GameUtils::MD5Encrypt(std::string_view input, TextEncoding encode) {
  if (input.empty()) return {};
  return encode == TextEncoding::ASCII ? md5_hex(to_ascii(input)) : md5_hex(input);
}

std::string GameUtils::MD5Encrypt(std::string_view input, int length) {
  std::string hex = MD5Encrypt(input);
  // The size check matters for an empty digest, where substr(8, 16) would throw std::out_of_range.
  return length == 16 && hex.size() == 32 ? hex.substr(8, 16) : hex;
}

}  // namespace KavoGames::Utils
