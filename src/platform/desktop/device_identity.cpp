/*
 * Loads the device identifiers from a JSON file or makes random ones and stores them for the next
 * start. Failing to read or write the file is logged and does not stop the caller, who gets usable
 * identifiers either way.
 */
#include "platform/desktop/device_identity.h"

#include <fmt/format.h>

#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "engine/log/log.h"

namespace platform::desktop {

namespace {

// Identifiers come from the operating system's randomness, not the game's seeded draws, so that
// making them never shifts a replayed game.
std::string random_hex(std::size_t digits) {
  std::random_device device;
  // Each draw adds 8 digits, zero-padded so that small numbers keep their width, and the surplus
  // is cut: 20 digits take three draws, 24 characters trimmed to 20.
  std::string text;
  while (text.size() < digits) text += fmt::format("{:08x}", device());
  text.resize(digits);
  return text;
}

DeviceIds make_ids() {
  // The 32 digits are split 8-4-4-4-12 into the GUID form; the Android ID comes from a separate
  // draw.
  const std::string hex = random_hex(32);
  const std::string oaid = fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4),
                                       hex.substr(16, 4), hex.substr(20));
  return DeviceIds{random_hex(16), oaid, ""};
}

std::optional<DeviceIds> read_ids(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  // With exceptions turned off, broken JSON parses to a discarded value, which fails the is_object
  // test below. That test must come first, because value() throws on anything but an object.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object() || !json.value("android_id", nlohmann::json()).is_string() ||
      !json.value("oaid", nlohmann::json()).is_string()) {
    engine::Log::error("DesktopHost: unreadable " + file.string() + ", new device identifiers made");
    return std::nullopt;
  }
  // A missing or non-string IMEI does not spoil the file; it reads as empty.
  const nlohmann::json& imei = json.value("imei", nlohmann::json());
  return DeviceIds{json["android_id"], json["oaid"], imei.is_string() ? imei.get<std::string>() : ""};
}

void write_ids(const std::filesystem::path& file, const DeviceIds& ids) {
  const nlohmann::json json = {{"android_id", ids.android_id}, {"oaid", ids.oaid}, {"imei", ids.imei}};
  // Writing beside the target and renaming afterwards keeps a half-written file from ever carrying
  // the real name. The inner block closes the stream before the rename, which Windows needs.
  const std::filesystem::path partial = file.string() + ".part";
  std::error_code error;
  {
    std::ofstream out(partial, std::ios::trunc);
    out << json.dump(2) << '\n';
    if (!out.flush()) {
      engine::Log::error("DesktopHost: cannot write " + partial.string());
      return;
    }
  }
  std::filesystem::rename(partial, file, error);
  if (error) engine::Log::error("DesktopHost: cannot store " + file.string() + ": " + error.message());
}

}  // namespace

DeviceIds DeviceIdentity::load_or_create(const std::filesystem::path& data_dir) {
  if (data_dir.empty()) return make_ids();
  const std::filesystem::path file = data_dir / kFileName;
  if (std::optional<DeviceIds> stored = read_ids(file)) return *stored;
  DeviceIds ids = make_ids();
  if (std::error_code error; !std::filesystem::exists(file, error)) {
    std::filesystem::create_directories(data_dir, error);
  } else {
    // Keep the unreadable file for a look later rather than overwrite it.
    std::filesystem::rename(file, file.string() + ".bad", error);
  }
  // If this fails, the new identifiers still serve this run, but the next start makes others.
  write_ids(file, ids);
  return ids;
}

}  // namespace platform::desktop
