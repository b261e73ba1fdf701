#include <gtest/gtest.h>

#include "data/records/DataSetting.h"
#include "engine/core/SceneGraph.h"
#include "framework/ui/QovUIHooks.h"
#include "tests/data/records/RecordsFixture.h"

// The framework's sound players and buttons see the stored switch from the first frame, before
// the settings manager has woken, and a switch they set is stored.
using records_test::RecordsTest;

TEST_F(RecordsTest, FrameworkSoundSwitchIsTheStoredSettingBeforeTheManagerWakes) {
  struct Case {
    const char* stored;
    bool expected;
  };
  for (const Case c : {Case{R"({"sound":false,"music":true,"dragForward":true})", false},
                       Case{R"({"sound":true,"music":true,"dragForward":true})", true}, Case{nullptr, true}}) {
    SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
    Restart();
    if (c.stored) Store("DataSettingSave", c.stored);
    else engine::Prefs::DeleteKey("DataSettingSave");
    ASSERT_EQ(engine::FindObjectOfType<DataSetting>(true), nullptr) << "nothing has woken the manager";
    EXPECT_EQ(QovUIHooks::GetGameSound(), c.expected);
  }
}

TEST_F(RecordsTest, FrameworkSoundSwitchSetBeforeTheManagerWakesIsStored) {
  Restart();
  ASSERT_EQ(engine::FindObjectOfType<DataSetting>(true), nullptr);
  QovUIHooks::SetGameSound(false);
  EXPECT_EQ(Stored("DataSettingSave"), R"({"sound":false,"music":true,"dragForward":true})");
  Restart();
  EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
  QovUIHooks::SetGameSound(true);
  EXPECT_TRUE(DataSetting::Instance()->GetGameSound());
}
