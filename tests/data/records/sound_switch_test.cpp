#include <gtest/gtest.h>

#include "data/records/DataSetting.h"
#include "framework/ui/QovUIHooks.h"
#include "tests/data/records/RecordsFixture.h"

// The framework's sound players see the stored switch once the settings manager is up.
using records_test::RecordsTest;

TEST_F(RecordsTest, FrameworkSoundSwitchFollowsTheStoredSetting) {
  QovUIHooks::Reset();
  DataSetting* setting = DataSetting::Instance();
  ASSERT_NE(setting, nullptr);
  setting->SetGameSound(false);
  EXPECT_FALSE(QovUIHooks::GetGameSound());
  QovUIHooks::SetGameSound(true);
  EXPECT_TRUE(setting->GetGameSound());
  QovUIHooks::Reset();
}
