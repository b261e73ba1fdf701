/*
 * Checks the framework's log: the form of a line, which calls print under a mask of level bits,
 * and how switching off all levels also silences the engine's own log. The tests read the lines
 * collected by the fixture; setting the mask writes lines of its own, so a test that counts output
 * clears them first.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/QovLog.h"
#include "tests/framework/core/FrameworkFixture.h"

namespace fwtest {
namespace {

using LogTest = FrameworkTest;

TEST_F(LogTest, LineIsLocalTimeTagAndText) {
  EXPECT_EQ(QovLog::Format("[Qov]", "hello"), "2024-03-05 07:08:09 [Qov] hello");
  // The offset is in seconds: five hours back turns 07:08:09 into 02:08:09.
  engine::WallClock::SetUtcOffset(-5 * 3600);
  EXPECT_EQ(QovLog::Format("[X]", "t"), "2024-03-05 02:08:09 [X] t");
  // An empty tag still leaves the blank before the text.
  EXPECT_EQ(QovLog::Format("", "t"), "2024-03-05 02:08:09  t");

  QovLog::Warning("[Qov.AdSdk]", "no fill");
  QovLog::IntegrationLog("step");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "2024-03-05 02:08:09 [Qov.AdSdk] no fill");
  EXPECT_EQ(lines[1], "2024-03-05 02:08:09 [Qov.Integration] step");
}

// Which of the nine operations print under a given set of level bits.
struct MaskCase {
  // A sum of level bits: 1 is debug, 8 is error, and 6 is info together with warning.
  int logType;
  std::vector<std::string> printed;
};

class LogMaskTest : public FrameworkTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LogMaskTest, OnlyEnabledLevelsPrint) {
  const MaskCase& c = GetParam();
  // 15 stands for leaving the mask untouched, so that case checks the default and not the setter.
  if (c.logType != 15) QovLog::SetLogType(c.logType);
  // Drops the report lines that setting the mask has just written.
  lines.clear();
  QovLog::Debug("d1");
  QovLog::Debug("[T]", "d2");
  QovLog::Info("i1");
  QovLog::Info("[T]", "i2");
  QovLog::IntegrationLog("i3");
  QovLog::Warning("w1");
  QovLog::Warning("[T]", "w2");
  QovLog::Error("e1");
  QovLog::Error("[T]", "e2");
  std::vector<std::string> texts;
  // Keeps what follows the last blank, which works because each message is a single word.
  for (const std::string& l : lines) texts.push_back(l.substr(l.rfind(' ') + 1));
  EXPECT_EQ(texts, c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, LogMaskTest,
    ::testing::Values(MaskCase{15, {"d1", "d2", "i1", "i2", "i3", "w1", "w2", "e1", "e2"}},  // never set: all on
                      MaskCase{6, {"i1", "i2", "i3", "w1", "w2"}},
                      MaskCase{1, {"d1", "d2"}},
                      MaskCase{8, {"e1", "e2"}},
                      MaskCase{9, {"d1", "d2", "e1", "e2"}},
                      MaskCase{0, {}}));

TEST_F(LogTest, SetLogTypeReportsEachLevel) {
  QovLog::SetLogType(6);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "IsAllow Enable_DebugFalse");
  EXPECT_EQ(lines[1], "IsAllow Enable_InfoTrue");
  EXPECT_EQ(lines[2], "IsAllow Enable_WarningTrue");
  EXPECT_EQ(lines[3], "IsAllow Enable_ErrorFalse");
  // All the asked bits must be on: under 6, info with warning passes, but info with error fails.
  // Asking for no bits passes under any mask.
  EXPECT_TRUE(QovLog::IsAllow(QovLog::Enable_Info | QovLog::Enable_Warning));
  EXPECT_FALSE(QovLog::IsAllow(QovLog::Enable_Info | QovLog::Enable_Error));
  EXPECT_TRUE(QovLog::IsAllow(QovLog::Enable_None));
}

TEST_F(LogTest, NoLevelSilencesTheWholeEngineLog) {
  QovLog::SetLogType(QovLog::Enable_None);
  EXPECT_FALSE(engine::Log::Enabled());
  // Written straight to the engine's log, past the framework, and still dropped.
  engine::Log::Write("a plain game line");
  QovLog::Error("an error");
  EXPECT_TRUE(lines.empty());  // the four report lines included
  EXPECT_TRUE(QovLog::IsAllow(QovLog::Enable_None));

  // Turning on a single level brings the engine's log back, also for lines that have no level.
  QovLog::SetLogType(QovLog::Enable_Error);
  EXPECT_TRUE(engine::Log::Enabled());
  engine::Log::Write("back");
  EXPECT_TRUE(Logged("back"));
}

}  // namespace
}  // namespace fwtest
