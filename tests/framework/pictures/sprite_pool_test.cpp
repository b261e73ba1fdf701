// The interface picture pool: pictures by name and the bonus-level pictures in play order.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/pictures/UISpritePool.h"

namespace {

// Isolates each test: the app config is saved and restored, and the world and the sprite cache are
// emptied on both sides. The cache matters because the tests point assetsDir at different folders
// while using the same resource paths, so a cached picture could otherwise come from the wrong
// folder.
class SpritePool : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = engine::AppConfig::Current();
    engine::MainLoop::ResetWorld();
    engine::Sprite::ClearCache();
    engine::Log::SetStderr(false);
    engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    engine::MainLoop::ResetWorld();
    engine::Sprite::ClearCache();
    // The sink holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderr(true);
    engine::AppConfig::Current() = saved;
    // The path is set only by OwnAssets; tests that use the built assets have no folder to remove.
    if (!temp.empty()) std::filesystem::remove_all(temp);
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // A shipped folder of its own with tiny pictures at the given resource paths.
  void OwnAssets(const std::vector<std::string>& pictures) {
    // The clock count keeps folder names of separate runs apart. The path is stored before
    // anything is written, so TearDown also removes a half-built folder.
    temp = std::filesystem::temp_directory_path() /
           ("plinkora_sprites_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (const std::string& p : pictures) {
      std::filesystem::create_directories((temp / p).parent_path());
      // Resource paths have no extension, so .png is added here. A failed assertion leaves this
      // helper only, not the test that called it.
      ASSERT_TRUE(engine::Texture::Create(2, 2, {1, 1, 1, 1})->SavePng((temp / (p + ".png")).string()));
    }
    engine::AppConfig::Current().assetsDir = temp.string();
  }
  std::vector<std::string> lines;
  engine::AppConfig saved;
  std::filesystem::path temp;
};

TEST_F(SpritePool, BonusLevelsShowTheirPicturesInPlayOrder) {
  engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
  UISpritePool* pool = UISpritePool::Instance();
  pool->LoadSomeImage();
  ASSERT_EQ(pool->colorfulSpriteList.size(), 100u);
  // Entry n - 1 is the picture number for bonus level n. Level 1 shows 12 and level 4 shows 1;
  // from level 41 on, the picture number equals the level.
  const int first40[] = {12, 27, 40, 1,  5,  15, 19, 22, 29, 31, 32, 2,  26, 4,  6,  7,  8,  9,  10, 11,
                         13, 14, 16, 17, 18, 20, 21, 23, 24, 25, 3,  28, 30, 33, 34, 35, 36, 37, 38, 39};
  for (int n = 1; n <= 100; ++n) {
    const int m = n <= 40 ? first40[n - 1] : n;
    char name[8];
    // Names have at least two digits: 1 becomes 01, while 100 stays 100.
    std::snprintf(name, sizeof name, "%02d", m);
    engine::SpritePtr s = pool->GetColorfulSprite(n);
    ASSERT_TRUE(s) << n;
    EXPECT_EQ(s->name(), name) << "bonus level " << n;
  }
  // Levels count from 1, so 0 and 101 lie just outside the list and give null instead of a
  // neighbouring picture.
  EXPECT_EQ(pool->GetColorfulSprite(0), nullptr);
  EXPECT_EQ(pool->GetColorfulSprite(101), nullptr);
}

TEST_F(SpritePool, InterfacePicturesByName) {
  engine::AppConfig::Current().assetsDir = PLINKORA_BINARY_DIR "/assets";
  UISpritePool* pool = UISpritePool::Instance();
  pool->LoadSomeImage();
  EXPECT_GT(pool->uiSpriteList.size(), 50u);
  engine::SpritePtr close = pool->GetUISpriteByName("icon_close");
  ASSERT_TRUE(close);
  // Lookup is by bare name; the folder shows only in the resource path.
  EXPECT_EQ(close->resourcePath(), "Textures/UI/icon_close");
  EXPECT_EQ(pool->GetUISpriteByName("icon_nothing"), nullptr);
  // An unknown name gives null and leaves a log line, which is matched letter for letter as the
  // pool writes it.
  EXPECT_TRUE(Logged("worng uiSpriteList name icon_nothing"));
}

TEST_F(SpritePool, TheLastOfSameNamedPicturesWinsAndMissingBonusPicturesStayEmpty) {
  OwnAssets({"Textures/UI/a/gem", "Textures/UI/b/gem", "Textures/UI/star", "ColorfulPic/01", "ColorfulPic/12",
             "ColorfulPic/100"});
  UISpritePool* pool = UISpritePool::Instance();
  pool->LoadSomeImage();
  // Both pictures named gem stay in the list; only the lookup by name prefers the later one, from
  // folder b.
  ASSERT_EQ(pool->uiSpriteList.size(), 3u);
  ASSERT_TRUE(pool->GetUISpriteByName("gem"));
  EXPECT_EQ(pool->GetUISpriteByName("gem")->resourcePath(), "Textures/UI/b/gem");
  // The bonus list keeps its 100 places even though only three pictures exist, so gaps do not
  // shift later levels.
  ASSERT_EQ(pool->colorfulSpriteList.size(), 100u);
  ASSERT_TRUE(pool->GetColorfulSprite(1));
  // The play order applies here too: level 1 finds 12 and level 4 finds 01, while level 2 would
  // need 27, which was not created.
  EXPECT_EQ(pool->GetColorfulSprite(1)->name(), "12");
  EXPECT_EQ(pool->GetColorfulSprite(4)->name(), "01");
  EXPECT_EQ(pool->GetColorfulSprite(100)->name(), "100");
  EXPECT_EQ(pool->GetColorfulSprite(2), nullptr);
  EXPECT_EQ(pool->GetColorfulSprite(50), nullptr);
}

}  // namespace
