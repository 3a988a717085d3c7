#pragma once
// The player preference store: strings, 32-bit integers and floats by key, kept durably in one
// SQLite file under the data folder and safe to use from any thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int32_t, float, std::string>;

/// One stored key with its typed value.
struct PrefEntry {
  std::string key;
  PrefValue value;

  bool operator==(const PrefEntry&) const = default;
};

/// The store of one data folder (the app makes one). A missing key, or a key holding another type,
/// reads as the default given. Every write is on disk when the call returns.
class Prefs {
 public:
  /// Opens `<data_dir>/prefs.db`, moving a damaged file aside. A sound file that cannot be written
  /// is kept and read into a store in memory; in memory too when no file can be used.
  explicit Prefs(const std::filesystem::path& data_dir);
  /// A store kept in memory only.
  Prefs();
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  /// The database file name inside the data folder.
  static constexpr const char* kFileName = "prefs.db";

  /// True when `key` holds a value of any type.
  [[nodiscard]] bool has_key(std::string_view key) const;
  /// Removes `key`; a missing key is no error.
  void delete_key(std::string_view key);
  /// Removes every key.
  void delete_all();

  /// Stores `value` under `key`, replacing a value of any type.
  void set_int(std::string_view key, int32_t value);
  /// The int stored under `key`, or `default_value`.
  [[nodiscard]] int32_t get_int(std::string_view key, int32_t default_value = 0) const;
  /// Like set_int; NaN is refused with a logged error (the old value stays).
  void set_float(std::string_view key, float value);
  /// The float stored under `key`, or `default_value` (an int does not read as a float).
  [[nodiscard]] float get_float(std::string_view key, float default_value = 0.0f) const;
  /// Like set_int; any bytes, including NUL and invalid UTF-8, are kept as given.
  void set_string(std::string_view key, std::string_view value);
  /// The string stored under `key`, or `default_value`.
  [[nodiscard]] std::string get_string(std::string_view key, std::string_view default_value = "") const;

  /// Every key with its value, in key order (byte order).
  [[nodiscard]] std::vector<PrefEntry> entries() const;
  /// False when the store fell back to memory and nothing written survives the process.
  [[nodiscard]] bool persistent() const;

  /// The store the game uses: the one installed by the app, else an in-memory one.
  [[nodiscard]] static Prefs& current();
  /// Makes `prefs` the current store (nullptr: none); a store uninstalls itself when destroyed.
  static void install(Prefs* prefs);

 private:
  static Prefs*& installed_store();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
