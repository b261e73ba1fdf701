// The level map's picture of each bonus level is that level's own colour grid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/levels/DataLevelManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/pictures/UISpritePool.h"
#include "tests/data/levels/DataTestSupport.h"
#include "tools/generators/assetgen/BonusLayout.h"

namespace {

using datatest::DataTest;

// Gives the test colour comparison and pixel access on top of the clean data world.
class BonusPictureTest : public DataTest {
 protected:
  void TearDown() override {
    // Drops cached sprites so that the next test does not receive pictures loaded by this one.
    engine::Sprite::ClearCache();
    DataTest::TearDown();
  }

  // Compares red, green and blue separately and ignores alpha. The tolerance lets a channel be two
  // 8-bit steps off, but not three.
  static bool Near(engine::Color a, engine::Color b) {
    constexpr float kStep = 2.5f / 255.0f;  // the picture's 8-bit rounding
    return std::fabs(a.r - b.r) <= kStep && std::fabs(a.g - b.g) <= kStep && std::fabs(a.b - b.b) <= kStep;
  }

  // Reads the first six digits as RRGGBB and ignores the rest: "FF8000" gives 1, 128/255 and 0.
  // Text that does not start with a hex number makes stoul throw.
  static engine::Color FromHex(const std::string& hex) {
    const unsigned long rgb = std::stoul(hex.substr(0, 6), nullptr, 16);
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
  }

  // The picture's pixel at (x, y) counted from its top left, as the PNG stores it.
  static engine::Color At(const engine::Texture& picture, float x, float y) {
    // GetPixel's y is flipped here: in a picture 100 high, y = 5 from the top becomes row 94.
    return picture.GetPixel(static_cast<int>(x), picture.height() - 1 - static_cast<int>(y));
  }
};

TEST_F(BonusPictureTest, EveryBonusLevelOnTheMapShowsItsOwnColourGrid) {
  DataLevelManager* levels = DataLevelManager::Instance();
  ASSERT_TRUE(levels->LoadColorful());
  UISpritePool* pool = UISpritePool::Instance();
  pool->LoadSomeImage();

  int unlike = 0;
  for (int n = 1; n <= 100; ++n) {
    SCOPED_TRACE("bonus level " + std::to_string(n));
    std::optional<LevelInfo> level = levels->GetLevelInfo(n, true);
    ASSERT_TRUE(level);
    const LevelGridText colours = DataLevelManager::SplitStrAndChangeToListString((*level)[LevelRecord::ColorGrid]);
    const int rows = static_cast<int>(colours.size());
    ASSERT_GT(rows, 0);
    // The first row sets the width, so the other rows must be at least as long for the indexing
    // below.
    const int columns = static_cast<int>(colours[0].size());
    engine::SpritePtr sprite = pool->GetColorfulSprite(n);
    ASSERT_TRUE(sprite);
    const engine::Texture& picture = *sprite->texture();
    ASSERT_EQ(picture.width(), assetgen::kBonusPictureSize);
    ASSERT_EQ(picture.height(), assetgen::kBonusPictureSize);

    const assetgen::BonusLayout layout = assetgen::LayOutBonusPicture(rows, columns);
    // Sampled at the top middle, as the colour expected wherever the grid has "0".
    const engine::Color card = At(picture, assetgen::kBonusPictureSize / 2.0f, 5);
    int wrong = 0;
    std::string first;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const std::string& hex = colours[static_cast<size_t>(r)][static_cast<size_t>(c)];
        const engine::Color expected = hex == "0" ? card : FromHex(hex);
        // Sampling each cell at its centre stays away from its edges.
        if (Near(At(picture, layout.CentreX(c), layout.CentreY(r, rows)), expected)) continue;
        if (wrong++ == 0) first = "row " + std::to_string(r) + ", column " + std::to_string(c) + " (" + hex + ")";
      }
    }
    if (wrong > 0) {
      ++unlike;
      // One non-fatal failure per level sums up its wrong cells, so the remaining levels are still
      // checked.
      ADD_FAILURE() << wrong << " cells differ from the level, first " << first;
    }
  }
  EXPECT_EQ(unlike, 0);
}

}  // namespace
