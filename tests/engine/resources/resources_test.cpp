/*
 * Tests the lookup of resources by a name without extension across a list of folders. The fixture
 * lays out two overlay folders and a built-in one under a temporary root, and collects log records
 * through a subscription. The tests write small files whose text tells where they came from, then
 * look names up and compare the text, the path or the absence. Several also check the log, because
 * a missing resource must stay silent while a refused path or a missing folder must report an
 * error.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include "support/paths.h"

#include "support/temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/log/log.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since opening a stream does not. Binary mode keeps the bytes
// as given on every platform.
void write_file(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Folders "a" and "b" are overlays searched in that order, "built-in" comes last.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // All three must exist before a lookup object is built, because it drops missing folders and
    // logs an error for each.
    for (const char* folder : {"a", "b", "built-in"}) fs::create_directories(root_ / folder);
    engine::Log::set_main_thread();
    subscription_ = engine::Log::subscribe([this](const engine::LogRecord& r) { logged_.push_back(r); });
  }
  void TearDown() override {
    // The callback captures this fixture, so it must be gone before the fixture is destroyed.
    engine::Log::unsubscribe(subscription_);
  }

  // Builds a new object on each call, so a test can change the folders first and then look.
  [[nodiscard]] engine::Resources resources() const {
    return engine::Resources({root_ / "a", root_ / "b"}, root_ / "built-in");
  }

  test_support::TempDir temp_;
  // Initialized from temp_, which therefore has to be declared above it.
  fs::path root_ = temp_.path();
  engine::LogSubscriptionId subscription_ = 0;
  std::vector<engine::LogRecord> logged_;
};

TEST_F(ResourcesTest, OverlaysAreSearchedInOrderBeforeTheBuiltInFolder) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // "<folder>/<file>", the file's text is its folder name
    std::string expected;
  };
  // The last case fixes the nesting of the search: all extensions are tried in one folder before
  // the next folder is looked at, so a/ with .csv wins over built-in/ with .json.
  const std::vector<Case> cases = {
      {"built-in only", {"built-in/Configs/AppConfig.json"}, "built-in"},
      {"second overlay over built-in", {"b/Configs/AppConfig.json", "built-in/Configs/AppConfig.json"}, "b"},
      {"first overlay over all",
       {"a/Configs/AppConfig.json", "b/Configs/AppConfig.json", "built-in/Configs/AppConfig.json"},
       "a"},
      {"overlay only", {"a/Configs/AppConfig.json"}, "a"},
      {"an overlay's .csv beats a later .json",
       {"a/Configs/AppConfig.csv", "built-in/Configs/AppConfig.json"},
       "a"},
  };
  for (const Case& c : cases) {
    // Cuts the text from the path: "b/Configs/AppConfig.json" is written with the content "b".
    for (const std::string& file : c.files) write_file(root_ / file, file.substr(0, file.find('/')));
    EXPECT_EQ(resources().load_text("Configs/AppConfig"), c.expected) << c.name;
    // Removed so that the files of one case cannot answer for the next.
    for (const std::string& file : c.files) fs::remove(root_ / file);
  }
}

TEST_F(ResourcesTest, ExtensionsAreTriedInOrder) {
  struct Case {
    const char* name;
    std::vector<const char*> extensions;  // present in the built-in folder
    const char* text_found;               // nullptr: no text
    const char* picture_found;            // nullptr: no picture
  };
  // Text is looked for as .json, .txt, .csv and pictures as .png, .jpg. The two searches are
  // separate, so one name can have both, and exists() is true if either finds something.
  const std::vector<Case> cases = {
      {"all kinds", {".json", ".txt", ".csv", ".png", ".jpg"}, ".json", ".png"},
      {"no json", {".txt", ".csv", ".jpg"}, ".txt", ".jpg"},
      {"csv only", {".csv"}, ".csv", nullptr},
      {"jpg only", {".jpg"}, nullptr, ".jpg"},
      {"unknown extension", {".xml", ".bmp"}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const fs::path base = root_ / "built-in" / "Json" / "name";
    // Each file holds its own extension as text, so the loaded content names the file that was
    // chosen.
    for (const char* extension : c.extensions) write_file(base.string() + extension, extension);
    const engine::Resources found = resources();
    EXPECT_EQ(found.load_text("Json/name"),
              c.text_found ? std::optional<std::string>(c.text_found) : std::nullopt)
        << c.name;
    EXPECT_EQ(found.find_picture("Json/name"),
              c.picture_found ? std::optional<fs::path>(base.string() + c.picture_found) : std::nullopt)
        << c.name;
    EXPECT_EQ(found.exists("Json/name"), c.text_found || c.picture_found) << c.name;
    fs::remove_all(root_ / "built-in" / "Json");
  }
}

TEST_F(ResourcesTest, MissingResourceIsAbsentWithoutAnyLogLine) {
  // Writing a file inside makes "Folder.json" a directory, whose name would match the lookup of
  // "Configs/Folder".
  write_file(root_ / "a" / "Configs" / "Folder.json" / "inside.json", "a folder, not a file");
  const engine::Resources found = resources();
  logged_.clear();

  EXPECT_EQ(found.load_text("Configs/Missing"), std::nullopt);
  EXPECT_EQ(found.find_picture("Configs/Missing"), std::nullopt);
  EXPECT_FALSE(found.exists("Configs/Missing"));
  EXPECT_EQ(found.load_text("Configs/Folder"), std::nullopt) << "a folder is not a resource";

  // Hands over records that may still be queued; without it an empty list would prove nothing.
  engine::Log::deliver_pending();
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logged_.empty()) << logged_.front().condition;
}

TEST_F(ResourcesTest, PathThatWouldEscapeItsFolderIsRefusedWithAnError) {
  // Sits in the root, next to the overlays, so the relative paths below would really reach it if
  // they were followed.
  write_file(root_ / "secret.json", "outside");
  write_file(root_ / "a" / "..hidden.json", "inside");
  const engine::Resources found = resources();
  // Joining an absolute path to a folder with the / operator replaces the folder, so these need
  // refusing as well.
  const std::string absolute = (root_ / "secret").string();
  for (const std::string& path : {std::string("../secret"), std::string("Configs/../../secret"),
                                  std::string("a/../../secret"), absolute, std::string()}) {
    logged_.clear();
    EXPECT_EQ(found.load_text(path), std::nullopt) << path;
    EXPECT_EQ(found.find_picture(path), std::nullopt) << path;
    EXPECT_FALSE(found.exists(path)) << path;
    // One error from each of the three calls above.
    ASSERT_EQ(logged_.size(), 3u) << path;
    EXPECT_EQ(logged_[0].type, engine::LogType::Error) << path;
  }
  EXPECT_EQ(found.load_text("..hidden"), "inside") << "a name that starts with dots is not a parent folder";
}

TEST_F(ResourcesTest, MissingFolderIsDroppedWithAnError) {
  const engine::Resources found({root_ / "no-such-folder", root_ / "a"}, root_ / "built-in");
  // The missing overlay leaves no gap, and the remaining folders keep their order.
  EXPECT_EQ(found.folders(), (std::vector<fs::path>{root_ / "a", root_ / "built-in"}));
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].condition.find("no-such-folder"), std::string::npos);
}

TEST_F(ResourcesTest, BuiltInFolderBesideTheExecutableWinsOverTheSourceTree) {
  const fs::path source_tree = test_support::source_dir() / "resources";
  const fs::path installed = root_ / "bin";
  fs::create_directories(installed);
  // The path names an executable that is never created; the answer depends on whether a
  // "resources" folder lies beside it.
  EXPECT_EQ(engine::Resources::built_in_folder_for(installed / "zubrolo"), source_tree);

  fs::create_directories(installed / "resources");
  EXPECT_EQ(engine::Resources::built_in_folder_for(installed / "zubrolo"), installed / "resources");
}

}  // namespace
