/*
 * Stores typed preferences through SQLite statements that are prepared once, when the store opens.
 * Opening falls back by the kind of failure: a damaged file is moved aside and replaced, an
 * unwritable one is copied into memory, and the last resort is an empty store in memory or none at
 * all. Reads and writes then take one mutex, run a kept statement and carry any failure text out
 * of the locked scope before logging it. Typed reads turn a missing or unsuitable value into the
 * caller's default.
 */
#include "engine/prefs/prefs.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

#include "engine/log/log.h"
#include "engine/prefs/move_aside.h"
#include "engine/prefs/prefs_database.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<PrefsDatabase> open_in_memory() {
  try {
    return open_prefs_database(":memory:");
  } catch (const PrefsOpenError& e) {
    Log::error(
        fmt::format("prefs: cannot even keep preferences in memory: {}; nothing will be stored", e.what()));
    // A null database is a valid state: lookup(), execute(), entries() and persistent() each test
    // for it.
    return nullptr;
  }
}

// A damaged file is of no more use: it is kept aside and replaced, so the game always has a store.
std::unique_ptr<PrefsDatabase> replace_damaged(const fs::path& file, const std::string& reason) {
  fs::path aside;
  try {
    // The move must come before the reopening, which uses the same path and would otherwise meet
    // the damaged file again.
    aside = move_aside(file);
  } catch (const std::exception& e) {
    Log::error(
        fmt::format("prefs: {} is unreadable ({}) and cannot be moved aside: {}; preferences are kept in "
                    "memory only",
                    file, reason, e.what()));
    return open_in_memory();
  }
  try {
    // The path is free now, so SQLite creates a new file there.
    auto database = open_prefs_database(file.string());
    Log::error(fmt::format("prefs: {} is unreadable ({}); moved it aside to {} and started a fresh store",
                           file, reason, aside));
    return database;
  } catch (const PrefsOpenError& e) {
    Log::error(
        fmt::format("prefs: {} is unreadable ({}); moved it aside to {}, but no new store can be made "
                    "({}); preferences are kept in memory only",
                    file, reason, aside, e.what()));
    return open_in_memory();
  }
}

// A file that only cannot be written (full disk, no permission, busy) holds the player's progress:
// it stays as it is, and what it holds is read into the store in memory.
std::unique_ptr<PrefsDatabase> keep_and_read(const fs::path& file, const std::string& reason) {
  // The error_code overload keeps exists() from throwing; a failed check returns false and is
  // handled like a missing file.
  std::error_code ignored;
  if (!fs::exists(file, ignored)) {
    Log::error(
        fmt::format("prefs: cannot create {} ({}); preferences are kept in memory only", file, reason));
    return open_in_memory();
  }
  try {
    // The result is a separate database in memory, so later writes do not reach the file.
    auto database = read_prefs_into_memory(file.string());
    Log::error(
        fmt::format("prefs: cannot write {} ({}); the file is kept as it is and its preferences were read; "
                    "changes are kept in memory only until the game ends",
                    file, reason));
    return database;
  } catch (const PrefsOpenError& e) {
    Log::error(
        fmt::format("prefs: cannot use {} ({}; reading it: {}); the file is kept as it is and preferences "
                    "are kept in memory only",
                    file, reason, e.what()));
    return open_in_memory();
  }
}

std::unique_ptr<PrefsDatabase> open_store(const fs::path& data_dir) {
  std::error_code error;
  // A folder that already exists is no error here.
  fs::create_directories(data_dir, error);
  if (error) {
    Log::error(fmt::format("prefs: cannot create the data folder {}: {}; preferences are kept in memory only",
                           data_dir, error.message()));
    return open_in_memory();
  }
  const fs::path file = data_dir / Prefs::kFileName;
  try {
    return open_prefs_database(file.string());
  } catch (const PrefsOpenError& e) {
    // Only SQLite's "not a database" and "corrupt" codes count as damage. A failed integrity check
    // carries SQLITE_CORRUPT and leads to replacement; SQLITE_READONLY leads to keeping the file.
    return e.file_is_damaged() ? replace_damaged(file, e.what()) : keep_and_read(file, e.what());
  }
}

// Values written by someone else may not fit our types; those read as absent.
std::optional<PrefValue> decode(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(statement, column);
      // SQLite integers have 64 bits: 3000000000 does not fit int32_t and reads as absent instead
      // of wrapping.
      if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) break;
      return static_cast<int32_t>(value);
    }
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(statement, column);
      // A finite double beyond float's range, such as 1e39, reads as absent because converting it
      // would be undefined. Infinity is let through, so a stored infinite float reads back
      // unchanged.
      if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) break;
      return static_cast<float>(value);
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      // The explicit length keeps embedded NUL bytes. The copy is needed because SQLite's text
      // pointer is no longer valid once the statement is reset.
      return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    }
    // NULL and BLOB values have no matching type.
    default:
      break;
  }
  return std::nullopt;
}

// Matches the exact type without converting: an int 5 read through get_float gives the default.
template <class T>
T value_or(const std::optional<PrefValue>& stored, T default_value) {
  const T* value = stored ? std::get_if<T>(&*stored) : nullptr;
  return value ? *value : default_value;
}

}  // namespace

// Every failure is logged after the lock is released: a log subscriber may use the store itself.
struct Prefs::Impl {
  // Guards the connection and its kept statements, which all callers share; mutable so that const
  // reads can lock it.
  mutable std::mutex mutex;
  std::unique_ptr<PrefsDatabase> database;

  // A key is found even when its value fits none of our types.
  struct Lookup {
    bool found = false;
    std::optional<PrefValue> value;
    std::optional<std::string> failure;
  };

  Lookup lookup(std::string_view key) const {
    Lookup found;
    {
      std::lock_guard lock(mutex);
      if (!database) return found;
      sqlite3_stmt* statement = database->select_value.get();
      // Declared after the lock and so destroyed before it: the statement is reset while the mutex
      // is still held, on every way out.
      StatementUse use(statement);
      use.bind(1, key);
      // A failed bind also shows up here, since step() returns the first bind failure instead of
      // running the statement.
      const int result = use.step();
      found.found = result == SQLITE_ROW;
      if (found.found) found.value = decode(statement, 0);
      // The message belongs to the connection, so it is copied under the lock before another call
      // can replace it.
      if (result != SQLITE_ROW && result != SQLITE_DONE) found.failure = database->error_message();
    }
    if (found.failure) Log::error(fmt::format("prefs: cannot read key '{}': {}", key, *found.failure));
    return found;
  }

  /// Runs one kept statement to completion; returns the failure, if any.
  template <class Bind>
  std::optional<std::string> execute(Statement PrefsDatabase::*which, const Bind& bind) {
    // The statement is passed as a pointer to member, so it is looked up only after the lock is
    // taken and the database is known to exist.
    std::lock_guard lock(mutex);
    if (!database) return "no store could be opened";
    StatementUse use(((*database).*which).get());
    bind(use);
    if (use.step() == SQLITE_DONE) return std::nullopt;
    return database->error_message();
  }

  void write(std::string_view key, const PrefValue& value) {
    const auto failure = execute(&PrefsDatabase::upsert_value, [&](StatementUse& use) {
      use.bind(1, key);
      // Picks the bind overload for the held type. Text is bound without a copy, so key and value
      // must outlive the step; both belong to the caller, which waits for it.
      std::visit([&](const auto& typed) { use.bind(2, typed); }, value);
    });
    if (failure) Log::error(fmt::format("prefs: cannot write key '{}': {}", key, *failure));
  }
};

Prefs::Prefs(const fs::path& data_dir) : impl_(std::make_unique<Impl>()) {
  impl_->database = open_store(data_dir);
}

Prefs::Prefs() : impl_(std::make_unique<Impl>()) { impl_->database = open_in_memory(); }

Prefs::~Prefs() {
  // Destroying a store that is not the installed one leaves the current store in place.
  if (installed_store() == this) installed_store() = nullptr;
}

Prefs*& Prefs::installed_store() {
  static Prefs* store = nullptr;
  return store;
}

Prefs& Prefs::current() {
  if (Prefs* store = installed_store()) return *store;
  // Tests and tools that never installed a store still get one; it lives as long as the process.
  static Prefs fallback;
  // Values written to the fallback are not carried over to a store installed later.
  return fallback;
}

void Prefs::install(Prefs* prefs) { installed_store() = prefs; }

// Can be true while every getter returns its default, as with an integer outside the int32_t
// range.
bool Prefs::has_key(std::string_view key) const { return impl_->lookup(key).found; }

void Prefs::delete_key(std::string_view key) {
  const auto failure =
      impl_->execute(&PrefsDatabase::delete_value, [&](StatementUse& use) { use.bind(1, key); });
  if (failure) Log::error(fmt::format("prefs: cannot delete key '{}': {}", key, *failure));
}

void Prefs::delete_all() {
  const auto failure = impl_->execute(&PrefsDatabase::delete_every_value, [](StatementUse&) {});
  if (failure) Log::error(fmt::format("prefs: cannot delete all keys: {}", *failure));
}

void Prefs::set_int(std::string_view key, int32_t value) { impl_->write(key, value); }

int32_t Prefs::get_int(std::string_view key, int32_t default_value) const {
  return value_or(impl_->lookup(key).value, default_value);
}

void Prefs::set_float(std::string_view key, float value) {
  // SQLite would store NaN as NULL, and no snapshot or comparison can use it.
  if (std::isnan(value)) {
    Log::error(fmt::format("prefs: refused NaN for key '{}'; the stored value is kept", key));
    return;
  }
  // Infinity passes the NaN test and is stored.
  impl_->write(key, value);
}

float Prefs::get_float(std::string_view key, float default_value) const {
  return value_or(impl_->lookup(key).value, default_value);
}

void Prefs::set_string(std::string_view key, std::string_view value) {
  // The temporary string lives until write() returns, which covers the uncopied binding.
  impl_->write(key, std::string(value));
}

std::string Prefs::get_string(std::string_view key, std::string_view default_value) const {
  return value_or(impl_->lookup(key).value, std::string(default_value));
}

std::vector<PrefEntry> Prefs::entries() const {
  std::vector<PrefEntry> entries;
  std::optional<std::string> failure;
  {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->database) return entries;
    sqlite3_stmt* statement = impl_->database->select_every_value.get();
    StatementUse use(statement);
    int result = SQLITE_ROW;
    // Ends on SQLITE_DONE or on an error; after an error the entries read so far are still
    // returned.
    while ((result = use.step()) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      std::string key_text(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
      // Keys whose value fits no supported type are left out of the list.
      if (auto value = decode(statement, 1)) entries.push_back({std::move(key_text), std::move(*value)});
    }
    if (result != SQLITE_DONE) failure = impl_->database->error_message();
  }
  if (failure) Log::error(fmt::format("prefs: cannot list the keys: {}", *failure));
  return entries;
}

// Needs no lock, as the database pointer is set in the constructor and not replaced afterwards.
bool Prefs::persistent() const { return impl_->database && impl_->database->persistent; }

}  // namespace engine
