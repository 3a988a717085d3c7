/*
 * Tests a typed key-value store kept in an SQLite file: reads and writes, survival across
 * reopening and a killed process, and what happens when the file cannot be used. Most tests write
 * through one Prefs in an inner scope, which closes it, and then open another on the same folder
 * to see what reached the disk. The failure tests expect exactly one error line and tell two
 * outcomes apart. A damaged file is moved aside and replaced by a fresh one, while one that is
 * locked, blocked or not a file stays in place and the store runs in memory.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefEntry;
using engine::Prefs;
using engine::PrefValue;

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Lists the copies left by earlier moves. Companions are skipped so that one moved database counts
// once, even when its log and index went with it.
std::vector<fs::path> moved_aside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with("prefs.db.corrupt-") && !companion) found.push_back(entry.path());
  }
  return found;
}

// Gathers log records through a subscription, so a test can check both how many errors a store
// reported and what they say.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::set_main_thread();
    subscription_ = engine::Log::subscribe([this](const engine::LogRecord& r) { logged_.push_back(r); });
  }
  // The subscriber captures this fixture, so it has to go before logged_ is destroyed.
  void TearDown() override { engine::Log::unsubscribe(subscription_); }

  // Hands over waiting records first, since an error still queued would be missing from the
  // result. It does not empty logged_, so a second call returns the earlier errors again; tests
  // that loop over cases clear the list themselves.
  [[nodiscard]] std::vector<std::string> errors() {
    engine::Log::deliver_pending();
    std::vector<std::string> lines;
    for (const auto& record : logged_) {
      if (record.type == engine::LogType::Error) lines.push_back(record.condition);
    }
    return lines;
  }

  test_support::TempDir temp_;
  // Built from temp_, which must therefore stay declared above it. Nothing in the fixture creates
  // this folder, so a store opened on it has to do so.
  fs::path data_ = temp_.path() / "data";
  engine::LogSubscriptionId subscription_ = 0;
  std::vector<engine::LogRecord> logged_;
};

// What each getter must return for a key that holds `expected` (nullopt: no key at all).
void expect_reads(const Prefs& prefs, const std::string& key, const std::optional<PrefValue>& expected,
                  const std::string& where) {
  // At most one of these three pointers is set, because get_if gives null for a type the variant
  // does not hold. With an expected 42, get_int must return 42, while get_float must return -7.5
  // and get_string "fallback". With no expected value all three getters must return their
  // fallbacks.
  const auto* as_int = expected ? std::get_if<int32_t>(&*expected) : nullptr;
  const auto* as_float = expected ? std::get_if<float>(&*expected) : nullptr;
  const auto* as_string = expected ? std::get_if<std::string>(&*expected) : nullptr;
  EXPECT_EQ(prefs.has_key(key), expected.has_value()) << where;
  EXPECT_EQ(prefs.get_int(key, -7), as_int ? *as_int : -7) << where;
  EXPECT_EQ(prefs.get_float(key, -7.5f), as_float ? *as_float : -7.5f) << where;
  EXPECT_EQ(prefs.get_string(key, "fallback"), as_string ? *as_string : "fallback") << where;
}

TEST_F(PrefsTest, EachTypeReadsBackAndOtherTypesReadAsTheDefault) {
  // One row of the table: write runs on an emptied store, and expected is what must be read back
  // both before and after reopening.
  struct Case {
    const char* name;
    std::string key;
    std::function<void(Prefs&, const std::string&)> write;
    std::optional<PrefValue> expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"missing key", "k", [](Prefs&, const std::string&) {}, std::nullopt},
      {"int", "k", [](Prefs& p, const std::string& k) { p.set_int(k, 42); }, 42},
      {"int minimum", "k", [](Prefs& p, const std::string& k) { p.set_int(k, INT32_MIN); }, INT32_MIN},
      {"int maximum", "k", [](Prefs& p, const std::string& k) { p.set_int(k, INT32_MAX); }, INT32_MAX},
      {"float", "k", [](Prefs& p, const std::string& k) { p.set_float(k, 2.5f); }, 2.5f},
      {"whole float stays a float", "k", [](Prefs& p, const std::string& k) { p.set_float(k, 2.0f); }, 2.0f},
      {"largest float", "k", [](Prefs& p, const std::string& k) { p.set_float(k, FLT_MAX); }, FLT_MAX},
      {"smallest float", "k",
       [](Prefs& p, const std::string& k) { p.set_float(k, std::numeric_limits<float>::denorm_min()); },
       std::numeric_limits<float>::denorm_min()},
      {"infinity", "k", [](Prefs& p, const std::string& k) { p.set_float(k, INFINITY); }, INFINITY},
      {"NaN is refused and the old value stays", "k",
       [nan](Prefs& p, const std::string& k) {
         // A valid value goes in first, so that a refused NaN can be told from one that was stored
         // or that erased the key.
         p.set_float(k, 1.5f);
         p.set_float(k, nan);
       },
       1.5f},
      {"string", "k", [](Prefs& p, const std::string& k) { p.set_string(k, "hello"); }, std::string("hello")},
      {"empty string is a value, not the default", "k",
       [](Prefs& p, const std::string& k) { p.set_string(k, ""); }, std::string()},
      {"empty view is an empty string", "k",
       [](Prefs& p, const std::string& k) { p.set_string(k, std::string_view()); }, std::string()},
      {"digits stay a string", "k", [](Prefs& p, const std::string& k) { p.set_string(k, "42"); },
       std::string("42")},
      {"UTF-8 text", "k", [](Prefs& p, const std::string& k) { p.set_string(k, "红包 €"); },
       std::string("红包 €")},
      {"text with a NUL byte", "k",
       [](Prefs& p, const std::string& k) { p.set_string(k, std::string_view("a\0b", 3)); },
       std::string("a\0b", 3)},
      {"bytes that are not UTF-8", "k", [](Prefs& p, const std::string& k) { p.set_string(k, "\xff\xfe"); },
       std::string("\xff\xfe")},
      {"another type replaces the old value", "k",
       [](Prefs& p, const std::string& k) {
         // After the second write get_int must give its fallback, which shows that the text
         // replaced the number and was not stored beside it.
         p.set_int(k, 1);
         p.set_string(k, "now text");
       },
       std::string("now text")},
      {"deleted key is missing", "k",
       [](Prefs& p, const std::string& k) {
         p.set_int(k, 1);
         p.delete_key(k);
       },
       std::nullopt},
      {"empty key", "", [](Prefs& p, const std::string& k) { p.set_int(k, 5); }, 5},
      {"key that looks like SQL", "k'); DROP TABLE prefs; --",
       [](Prefs& p, const std::string& k) { p.set_string(k, "v'\""); }, std::string("v'\"")},
      {"non-ASCII key", "玩家等级", [](Prefs& p, const std::string& k) { p.set_int(k, 3); }, 3},
  };
  for (const Case& c : cases) {
    {
      Prefs prefs(data_);
      // All cases share one folder and nearly all use the key "k", so a value left by the previous
      // case could otherwise pass for this one's result.
      prefs.delete_all();
      c.write(prefs, c.key);
      expect_reads(prefs, c.key, c.expected, std::string(c.name) + " (open)");
    }
    // The writing store was closed at the end of its scope, so these values come from the file.
    // This is where a type lost on disk would show, for example 2.0f coming back as the integer 2.
    const Prefs reopened(data_);
    expect_reads(reopened, c.key, c.expected, std::string(c.name) + " (reopened)");
  }
  const Prefs prefs(data_);
  EXPECT_EQ(prefs.get_int("absent"), 0);
  EXPECT_EQ(prefs.get_float("absent"), 0.0f);
  EXPECT_EQ(prefs.get_string("absent"), "");
}

TEST_F(PrefsTest, EntriesSurviveReopeningInKeyOrder) {
  {
    Prefs prefs(data_);
    EXPECT_TRUE(prefs.persistent());
    prefs.set_int("Score", 3);
    prefs.set_string("gameData", "{\"level\":2}");
    prefs.set_float("volume", 0.25f);
    prefs.set_int("B", 1);
    prefs.set_int("gone", 9);
    prefs.delete_key("gone");
  }
  const Prefs prefs(data_);
  // The order is by byte value, so capitals come before small letters: "B", "Score", "gameData",
  // "volume". The keys were written in another order, with "B" last, so returning them as inserted
  // would fail. The deleted "gone" must not reappear.
  const std::vector<PrefEntry> expected = {
      {"B", 1}, {"Score", 3}, {"gameData", std::string("{\"level\":2}")}, {"volume", 0.25f}};
  EXPECT_EQ(prefs.entries(), expected);
  EXPECT_TRUE(fs::exists(data_ / Prefs::kFileName));
}

TEST_F(PrefsTest, DeleteAllLastsAcrossReopening) {
  {
    Prefs prefs(data_);
    prefs.set_int("a", 1);
    prefs.set_string("b", "x");
    prefs.delete_all();
    // A write after the clearing shows that the store stays usable and that only the older entries
    // are gone.
    prefs.set_int("after", 2);
  }
  const Prefs prefs(data_);
  EXPECT_EQ(prefs.entries(), (std::vector<PrefEntry>{{"after", 2}}));
}

TEST_F(PrefsTest, WritesSurviveTheProcessBeingKilled) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The child opens the store itself, after the fork, because an SQLite connection must not be
    // carried from a parent into its child.
    Prefs prefs(data_);
    for (int i = 0; i < 100; ++i) prefs.set_int("key" + std::to_string(i), i);
    prefs.set_float("volume", 0.5f);
    prefs.set_string("gameData", "last write");
    // SIGKILL cannot be caught, so no destructor runs and the store is never closed. Only what the
    // writes had already handed to the system can survive.
    raise(SIGKILL);
    // Reached only if the signal failed; it keeps the child from returning into the test runner
    // and running the remaining tests a second time.
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  // SQLite normally deletes the log when the last connection closes, so a log still present shows
  // that the child ended without a clean close.
  EXPECT_TRUE(fs::exists(data_ / "prefs.db-wal")) << "the child must die before closing the store";

  const Prefs prefs(data_);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(prefs.get_int("key" + std::to_string(i), -1), i) << i;
  EXPECT_EQ(prefs.get_float("volume"), 0.5f);
  EXPECT_EQ(prefs.get_string("gameData"), "last write");
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const std::vector<Case> cases = {
      {"garbage bytes",
       [](const fs::path& file) { write_file(file, std::string(5000, 'x') + "not a database"); }},
      {"damaged table page",
       [](const fs::path& file) {
         {
           // A real database comes first, and the inner scope closes it before its bytes are
           // overwritten.
           Prefs prefs(file.parent_path());
           for (int i = 0; i < 20; ++i) prefs.set_string("key" + std::to_string(i), "value");
         }
         // Opening for both reading and writing keeps the existing content; output mode alone
         // would cut the file to nothing.
         std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
         // Overwrites bytes 4096 to 8191 and leaves the first 4096, which hold the SQLite header.
         // The file still looks like a database from its start, unlike the garbage case.
         out.seekp(4096);
         out << std::string(4096, '\xA5');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir temp;
    const fs::path file = temp.path() / Prefs::kFileName;
    c.damage(file);
    // Taken after the damage and before the store opens, so it is the exact content that the copy
    // must have.
    const std::string old_bytes = read_file(file);
    // The fixture's list outlives each case, so the error of the previous case would break the
    // count of one below.
    logged_.clear();

    {
      Prefs prefs(temp.path());
      EXPECT_TRUE(prefs.persistent());
      EXPECT_TRUE(prefs.entries().empty());
      prefs.set_int("fresh", 1);
    }
    const std::vector<std::string> lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved it aside"), std::string::npos) << lines[0];

    const std::vector<fs::path> aside = moved_aside(temp.path());
    ASSERT_EQ(aside.size(), 1u) << "the old file must be kept";
    EXPECT_NE(lines[0].find(aside[0].filename().string()), std::string::npos) << "the line names the copy";
    EXPECT_EQ(read_file(aside[0]), old_bytes) << "the copy must be untouched";

    const Prefs reopened(temp.path());
    EXPECT_EQ(reopened.get_int("fresh"), 1) << "the fresh store must be a real file";
  }
}

// The obstacles are real ones that hold for root too, whom permission bits do not stop.
using Obstacle = std::shared_ptr<void>;

// A folder where SQLite must create a companion file ("-wal" or "-shm").
Obstacle folder_in_place_of(const fs::path& file, const std::string& suffix) {
  // A folder under this name stops SQLite from opening a file there.
  const fs::path taken = file.string() + suffix;
  fs::create_directory(taken);
  // A shared_ptr made from nullptr and a deleter still calls that deleter when its last owner lets
  // go. The obstacle can therefore carry an undo step without owning any object.
  return Obstacle(nullptr, [taken](void*) { fs::remove(taken); });
}

// No file of the process may grow past its size now, as on a full disk.
Obstacle full_disk(const fs::path& file) {
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit limit = old_limit;
  // The limit applies to each file separately: the database cannot grow, and any other file can
  // reach only the same size. Just the soft limit is lowered, so the old one can be put back
  // without special rights.
  limit.rlim_cur = fs::file_size(file);
  // The write fails with EFBIG instead of the signal killing the test.
  const sighandler_t old_handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limit);
  // The old settings are captured by copy, because the locals are gone by the time the undo step
  // runs. The limit and the handler belong to the whole process, so both must be restored or later
  // tests would inherit them.
  return Obstacle(nullptr, [old_limit, old_handler](void*) {
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
  });
}

TEST_F(PrefsTest, SoundFileThatCannotBeWrittenIsKeptAndReadIntoMemory) {
  struct Case {
    const char* name;
    std::function<Obstacle(const fs::path&)> obstruct;
  };
  const std::vector<Case> cases = {
      {"the log file cannot be made", [](const fs::path& file) { return folder_in_place_of(file, "-wal"); }},
      {"the shared index can only be read",
       [](const fs::path& file) { return folder_in_place_of(file, "-shm"); }},
      {"the disk is full", full_disk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir temp;
    // Characters that mean something in a URI, for the read that needs one.
    const fs::path data = temp.path() / "data #1?%";
    const fs::path file = data / Prefs::kFileName;
    {
      Prefs prefs(data);
      prefs.set_int("Score", 5);
      prefs.set_string("gameData", "{\"level\":2}");
    }
    // Read after the first store has closed, so its own closing work cannot count as a change to
    // the file.
    const std::string old_bytes = read_file(file);
    logged_.clear();

    {
      Obstacle obstacle = c.obstruct(file);
      Prefs prefs(data);
      // The obstacle stands only while the store opens. From here on the file could be written
      // again, yet the store must stay in memory.
      obstacle.reset();
      EXPECT_FALSE(prefs.persistent());
      EXPECT_EQ(prefs.get_int("Score", -1), 5) << "the player's progress must still be read";
      EXPECT_EQ(prefs.get_string("gameData"), "{\"level\":2}");
      prefs.set_int("Score", 6);
      EXPECT_EQ(prefs.get_int("Score"), 6) << "writes go on in memory";
    }
    const std::vector<std::string> lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("in memory"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("fresh"), std::string::npos) << "no fresh store was started: " << lines[0];
    EXPECT_TRUE(moved_aside(data).empty()) << "a sound file must never be moved aside";
    // Compared before the next line opens the store again, since that opening may itself touch the
    // file. Testing the equality as a bool keeps a mismatch from printing two whole databases.
    EXPECT_TRUE(read_file(file) == old_bytes) << "the file must be untouched";
    // The in-memory store had Score at 6, so a 5 here shows that nothing was written back when it
    // closed.
    EXPECT_EQ(Prefs(data).get_int("Score"), 5) << "in-memory writes must not reach the file";
  }
}

TEST_F(PrefsTest, FolderInTheFilesPlaceIsLeftAlone) {
  // The entry inside makes the folder non-empty, so a plain remove could not clear it away, and a
  // rename would show in the checks below.
  fs::create_directories(data_ / Prefs::kFileName / "inside");

  Prefs prefs(data_);

  const std::vector<std::string> lines = errors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("in memory"), std::string::npos) << lines[0];
  EXPECT_FALSE(prefs.persistent());
  EXPECT_TRUE(moved_aside(data_).empty()) << "only a file SQLite finds damaged is moved aside";
  EXPECT_TRUE(fs::exists(data_ / Prefs::kFileName / "inside"));
  prefs.set_int("Score", 8);
  EXPECT_EQ(prefs.get_int("Score"), 8);
}

TEST_F(PrefsTest, FileLockedByAnotherProcessIsLeftAloneAndTheStoreRunsInMemory) {
  {
    Prefs prefs(data_);
    prefs.set_int("Score", 5);
  }
  sqlite3* raw = nullptr;
  // The lock is held by a second connection within this process; SQLite keeps connections apart
  // here just as it does between processes.
  ASSERT_EQ(sqlite3_open((data_ / Prefs::kFileName).c_str(), &raw), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> holder(raw, &sqlite3_close);
  // In WAL mode BEGIN EXCLUSIVE alone still lets readers in. Setting the exclusive locking mode
  // before the first access is what shuts them out too.
  ASSERT_EQ(sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);

  Prefs prefs(data_);

  const std::vector<std::string> lines = errors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("in memory"), std::string::npos) << lines[0];
  EXPECT_FALSE(prefs.persistent());
  EXPECT_TRUE(moved_aside(data_).empty()) << "a sound file that is only busy must not be replaced";
  prefs.set_int("Score", 6);
  EXPECT_EQ(prefs.get_int("Score"), 6);

  // Closing the connection releases the lock, so the store opened next can read the file and must
  // find the old 5 rather than the 6 written in memory.
  holder.reset();
  EXPECT_EQ(Prefs(data_).get_int("Score"), 5);
}

TEST_F(PrefsTest, UnusableDataFolderKeepsWorkingInMemory) {
  // An ordinary file stands where the data folder should be, so no database can be created beneath
  // it.
  const fs::path not_a_folder = temp_.path() / "plain-file";
  write_file(not_a_folder, "x");

  Prefs prefs(not_a_folder);

  const std::vector<std::string> lines = errors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("in memory"), std::string::npos) << lines[0];
  EXPECT_FALSE(prefs.persistent());
  prefs.set_int("Score", 8);
  prefs.set_string("name", "n");
  EXPECT_EQ(prefs.get_int("Score"), 8);
  EXPECT_EQ(prefs.entries(), (std::vector<PrefEntry>{{"Score", 8}, {"name", std::string("n")}}));
}

TEST_F(PrefsTest, ConcurrentWritesFromSeveralThreadsAreAllKept) {
  constexpr int kThreads = 8;
  constexpr int kWrites = 200;
  {
    Prefs prefs(data_);
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&prefs, t] {
        for (int i = 0; i < kWrites; ++i) {
          // Keys such as "t3/17" belong to one thread, so the read below must return exactly what
          // this thread wrote. The key "shared" is written by all threads at once.
          const std::string key = "t" + std::to_string(t) + "/" + std::to_string(i);
          prefs.set_int(key, i);
          prefs.set_string("shared", key);
          EXPECT_EQ(prefs.get_int(key, -1), i);
          // Runs for i = 0, 50, 100 and 150, mixing full listings with the writes. The listing
          // cannot be empty, because this thread has just stored a key.
          if (i % 50 == 0) {
            EXPECT_FALSE(prefs.entries().empty());
          }
        }
      });
    }
    // The threads hold a reference to prefs, so they must end before it goes out of scope.
    for (std::thread& thread : threads) thread.join();
  }
  EXPECT_TRUE(errors().empty());
  const Prefs prefs(data_);
  // 8 threads with 200 writes each make 1600 separate keys, and "shared" adds one, so 1601 entries
  // are expected.
  EXPECT_EQ(prefs.entries().size(), static_cast<size_t>(kThreads * kWrites + 1));
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kWrites; ++i) {
      ASSERT_EQ(prefs.get_int("t" + std::to_string(t) + "/" + std::to_string(i), -1), i) << t << "/" << i;
    }
  }
  // Which thread wrote last is not fixed, so only the start of the value can be checked.
  EXPECT_TRUE(prefs.get_string("shared").starts_with("t"));
}

TEST_F(PrefsTest, LogSubscriberMayUseTheStoreWhileItReportsAnError) {
  Prefs prefs(data_);
  // The subscriber reads and writes the very store that is reporting. If the store held a
  // non-recursive lock while logging, this would hang.
  const auto id = engine::Log::subscribe([&prefs](const engine::LogRecord& record) {
    if (record.type == engine::LogType::Error) prefs.set_int("errors", prefs.get_int("errors") + 1);
  });
  prefs.set_float("volume", std::numeric_limits<float>::quiet_NaN());
  // The subscriber refers to prefs, so it is removed while prefs still exists.
  engine::Log::unsubscribe(id);
  EXPECT_EQ(prefs.get_int("errors"), 1);
}

TEST(PrefsCurrentTest, InstalledStoreIsCurrentUntilItGoes) {
  // Tests the process-wide current store. With none installed, current() gives a fallback that
  // must keep its values between calls and stay the same object, since its address is compared
  // again at the end.
  engine::Prefs& fallback = engine::Prefs::current();
  fallback.set_int("fallback", 1);
  EXPECT_EQ(engine::Prefs::current().get_int("fallback"), 1) << "the fallback store keeps its values";
  {
    test_support::TempDir temp;
    // Declared after temp, so it is destroyed first and closes its file before the folder is
    // removed.
    engine::Prefs store(temp.path());
    // Only a pointer to a local is handed over, so the store has to stop being current when it is
    // destroyed; the test never uninstalls it.
    engine::Prefs::install(&store);
    EXPECT_EQ(&engine::Prefs::current(), &store);
  }
  EXPECT_EQ(&engine::Prefs::current(), &fallback) << "a destroyed store is never current";
}

}  // namespace
