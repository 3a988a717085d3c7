/*
 * Checks engine::locate_font against files in a temporary folder. Each test touches the files it
 * needs, builds a FontSearch with search() and compares the returned path, so nothing depends on
 * the fonts installed on the machine.
 */
#include "engine/render/font_locator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

class FontLocatorTest : public ::testing::Test {
 protected:
  // The content is not a real font: the locator is expected to choose by path, without parsing the
  // file.
  std::filesystem::path touch(const std::filesystem::path& relative) {
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "font";
    return path;
  }

  // The preferred path is not created by any test, so a search falls through to the folder scan
  // unless the test replaces it.
  engine::FontSearch search(std::filesystem::path configured = {}) const {
    return {std::move(configured), root / "missing/wqy-microhei.ttc", root / "fonts"};
  }

  test_support::TempDir temp;
  // Refers into temp, so temp must stay declared first.
  const std::filesystem::path& root = temp.path();
};

TEST_F(FontLocatorTest, TakesTheConfiguredFileFirst) {
  touch("fonts/truetype/wqy/wqy-zenhei.ttc");
  const std::filesystem::path mine = touch("mine/game.ttf");
  EXPECT_EQ(engine::locate_font(search(mine)), mine);
}

TEST_F(FontLocatorTest, MissingConfiguredFileFallsBackToThePreferredFont) {
  const std::filesystem::path preferred = touch("preferred/wqy-microhei.ttc");
  engine::FontSearch s = search(root / "mine/none.ttf");
  s.preferred = preferred;
  const test_support::LogCapture log;
  EXPECT_EQ(engine::locate_font(s), preferred);
  EXPECT_TRUE(log.has_error("none.ttf"));
}

TEST_F(FontLocatorTest, SearchPrefersCjkNamesThenCollections) {
  touch("fonts/truetype/dejavu/DejaVuSans.ttf");
  touch("fonts/opentype/other/Other.ttc");
  touch("fonts/README.txt");
  EXPECT_EQ(engine::locate_font(search()), root / "fonts/opentype/other/Other.ttc");
  // Added last on purpose: the same folder now yields the CJK name instead of the earlier
  // collection.
  const std::filesystem::path cjk = touch("fonts/truetype/noto/NotoSansCJK-Regular.ttc");
  EXPECT_EQ(engine::locate_font(search()), cjk);
}

TEST_F(FontLocatorTest, NothingFoundIsNoFont) {
  touch("fonts/README.txt");
  EXPECT_EQ(engine::locate_font(search()), std::nullopt);
  engine::FontSearch s = search();
  s.search_root = root / "no/such/folder";
  EXPECT_EQ(engine::locate_font(s), std::nullopt);
}

}  // namespace
