/*
 * Exercises the stock of eight consumable props, which share one stored JSON record. A table of
 * member-function pointers lets the same checks run for each prop, and a helper builds the full
 * expected text, so a change that leaks into another prop's count is caught. Further tests cover
 * the unlock levels and prices, the defaults for missing members, and recovery from a record that
 * can't be read.
 */
#include "data/records/DataProps.h"

#include <gtest/gtest.h>

#include "RecordsBFixture.h"

namespace records_b_test {
namespace {

class PropsTest : public RecordsBTest {};

// One row per prop: its operations, the member it lives in, unlock level and price.
struct PropCase {
  const char* member;
  // For use, the bool marks a free use. A paid use returns the stock left afterwards, while a free
  // use returns 1 whatever the stock is.
  void (DataProps::*add)(int);
  int (DataProps::*use)(bool);
  int (DataProps::*get)() const;
  int unlockLevel;
  int price;
};

// The row order matters twice: TextWith writes the members in this order and must match the stored
// JSON exactly, and the level and price arrays in UnlockLevelsAndPrices are matched by index. A
// new prop needs its entry in the same position in all of them.
const PropCase kProps[] = {
    {"cutValue", &DataProps::AddBricksCutValue, &DataProps::DecreaseBrickCutValue, &DataProps::GetBrickCutValue,
     DataProps::cutvalueLevelOpen, DataProps::CUT_VALUE_PRICE},
    {"cutRow", &DataProps::AddBricksCutRow, &DataProps::DecreaseBrickCutRow, &DataProps::GetBrickCutRow,
     DataProps::cutrowLevelOpen, DataProps::CUT_ROW_PRICE},
    {"addBall", &DataProps::AddBricksAddBalls, &DataProps::DecreaseBrickAddballs, &DataProps::GetAddBalls,
     DataProps::addballLevelOpen, DataProps::ADD_BALL_PRICE},
    {"doubleLife", &DataProps::AddBricksDoubleLife, &DataProps::DecreaseBrickDoubleLife, &DataProps::GetDoubleLife,
     DataProps::doublelifeLevelOpen, DataProps::DOUBLE_LIFE_PRICE},
    {"moveUp", &DataProps::AddMoveUp, &DataProps::DecreaseBrickMoveUp, &DataProps::GetMoveUp,
     DataProps::moveUpLevelOpen, DataProps::MOVE_UP_PRICE},
    {"randomProp", &DataProps::AddBricksRandomProp, &DataProps::DecreaseBrickRandomProp, &DataProps::GetRandomProp,
     DataProps::randomPropLevelOpen, DataProps::RANDOM_PROP_PRICE},
    {"addIron", &DataProps::AddBricksAddIron, &DataProps::DecreaseBrickAddIron, &DataProps::GetAddIron,
     DataProps::addIronLevelOpen, DataProps::ADD_IRON_PRICE},
    {"superAim", &DataProps::AddBricksSuperAim, &DataProps::DecreaseBrickSuperAim, &DataProps::GetSuperAim,
     DataProps::superAimLevelOpen, DataProps::SUPER_AIM_PRICE},
};

// The stored text with every count at 2 except `member` at `value`.
std::string TextWith(const std::string& member, int value) {
  std::string text = "{";
  for (const PropCase& p : kProps) {
    if (text.size() > 1) text += ",";
    // For example, TextWith("cutRow", 7) gives cutRow 7 and leaves the other seven members at 2.
    text += "\"" + std::string(p.member) + "\":" + std::to_string(p.member == member ? value : 2);
  }
  return text + "}";
}

TEST_F(PropsTest, FreshInstallOwnsTwoOfEachAndStoresThemAtOnce) {
  DataProps* props = DataProps::Instance();
  ASSERT_NE(props, nullptr);
  EXPECT_EQ(Stored("PropLevelBallData"),
            R"({"cutValue":2,"cutRow":2,"addBall":2,"doubleLife":2,"moveUp":2,"randomProp":2,"addIron":2,"superAim":2})");
  for (const PropCase& p : kProps) EXPECT_EQ((props->*p.get)(), 2) << p.member;
}

TEST_F(PropsTest, EachPropTouchesOnlyItsOwnCount) {
  for (const PropCase& p : kProps) {
    SCOPED_TRACE(p.member);
    // Each round writes a complete record and restarts, so the zero count left by the previous
    // prop can't affect the next one.
    Store("PropLevelBallData", TextWith("", 0));
    Restart();
    DataProps* props = DataProps::Instance();

    (props->*p.add)(5);
    // 2 in stock plus 5 added is 7, and the paid use that follows brings it to 6. Both steps are
    // stored at once.
    EXPECT_EQ(Stored("PropLevelBallData"), TextWith(p.member, 7));
    EXPECT_EQ((props->*p.use)(false), 6);
    EXPECT_EQ(Stored("PropLevelBallData"), TextWith(p.member, 6));

    // A free use neither takes one nor reports the stock.
    EXPECT_EQ((props->*p.use)(true), 1);
    EXPECT_EQ((props->*p.get)(), 6);

    (props->*p.add)(-6);
    // Adding -6 empties the stock. Paid uses then return 0 and the count never goes negative,
    // while a free use still works with nothing in stock.
    EXPECT_EQ((props->*p.use)(false), 0);
    EXPECT_EQ((props->*p.use)(false), 0);
    EXPECT_EQ(Stored("PropLevelBallData"), TextWith(p.member, 0));
    EXPECT_EQ((props->*p.use)(true), 1);
  }
}

TEST_F(PropsTest, UnlockLevelsAndPrices) {
  const int levels[] = {10, 15, 20, 25, 30, 35, 40, 7};
  const int prices[] = {100, 100, 100, 100, 50, 100, 100, 100};
  for (size_t i = 0; i < std::size(kProps); ++i) {
    EXPECT_EQ(kProps[i].unlockLevel, levels[i]) << kProps[i].member;
    EXPECT_EQ(kProps[i].price, prices[i]) << kProps[i].member;
  }
}

TEST_F(PropsTest, StockSurvivesARestartAndAMissingMemberKeepsItsDefault) {
  DataProps::Instance()->AddMoveUp(3);
  DataProps::Instance()->DecreaseBrickSuperAim(false);
  Restart();
  // moveUp goes from 2 to 5 and superAim from 2 to 1 before the restart.
  EXPECT_EQ(DataProps::Instance()->GetMoveUp(), 5);
  EXPECT_EQ(DataProps::Instance()->GetSuperAim(), 1);

  Store("PropLevelBallData", R"({"cutValue":9})");
  Restart();
  EXPECT_EQ(DataProps::Instance()->GetBrickCutValue(), 9);
  EXPECT_EQ(DataProps::Instance()->GetSuperAim(), 2);
}

TEST_F(PropsTest, UnreadableRecordIsKeptAsideAndReplacedByDefaults) {
  // A string where a number belongs makes the whole record unreadable. The original text is copied
  // to the key with the .bad suffix before defaults take its place, so the player's data isn't
  // lost.
  Store("PropLevelBallData", R"({"cutValue":"many"})");
  Restart();
  EXPECT_EQ(DataProps::Instance()->GetBrickCutValue(), 2);
  EXPECT_EQ(Stored("PropLevelBallData.bad"), R"({"cutValue":"many"})");
  EXPECT_TRUE(Logged("InitData exception = "));
  EXPECT_EQ(Stored("PropLevelBallData"), TextWith("", 2));
}

}  // namespace
}  // namespace records_b_test
