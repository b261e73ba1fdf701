// Quests: collected once and only when ready, ready rows first, the bar of each phase, minutes
// for the play-time quest, the diamonds row following every gain.
#include "data/records/DataQuest.h"
#include "screens/UIQuest.h"
#include "screens/UITipGetGift.h"
#include "tests/screens/meta/MetaScreensFixture.h"

namespace metatest {
namespace {

class QuestTest : public MetaScreensTest {
 protected:
  UIQuest* View() {
    auto* v = dynamic_cast<UIQuest*>(control->uiQuest.Get());
    v->Show(false);
    Frames(2);
    return v;
  }
  static DataQuest* Quests() { return DataQuest::Instance(); }
  // Searches only the rows now shown in the daily or the normal list, so a quest that is not on
  // display gives null.
  static UIQuestItem* RowOf(UIQuest* v, QuestType t, bool daily) {
    for (UIQuestItem* r : v->ShownRows(daily))
      if (r->GetQuestType() == t) return r;
    return nullptr;
  }
  // A reference to the record itself, not a copy: later reads through it see changes of progress
  // and state. The type must have a daily record, since the result is dereferenced at once.
  static const DataQuestItem& Daily(QuestType t) { return *Quests()->GetDailyQuestItem(t); }
};

TEST_F(QuestTest, ReadyDailyQuestsComeFirstInRecordOrder) {
  // Revive is finished before lottery, yet lottery is expected on top, so the order of ready rows
  // cannot come from the order of completion.
  Quests()->AddDailyQusetProgress(Daily(QuestType::dailyRevive).questDestination, QuestType::dailyRevive);
  Quests()->AddDailyQusetProgress(Daily(QuestType::dailyLottery).questDestination, QuestType::dailyLottery);
  UIQuest* view = View();
  const std::vector<UIQuestItem*> rows = view->ShownRows(true);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0]->GetQuestType(), QuestType::dailyLottery);
  EXPECT_EQ(rows[1]->GetQuestType(), QuestType::dailyRevive);
  EXPECT_TRUE(rows[0]->mComplete->activeSelf());
  EXPECT_TRUE(rows[2]->mUnComplete->activeSelf());
  EXPECT_TRUE(view->mDailyTip1->activeSelf());
}

TEST_F(QuestTest, ACollectPaysOnceAndOnlyWhenReady) {
  const DataQuestItem& quest = Daily(QuestType::dailyLottery);
  UIQuest* view = View();
  UIQuestItem* row = RowOf(view, QuestType::dailyLottery, true);
  const int before = Coins();
  row->BtnGetGift();  // still running: nothing
  Quests()->AddDailyQusetProgress(quest.questDestination, QuestType::dailyLottery);
  view = View();
  row = RowOf(view, QuestType::dailyLottery, true);
  row->BtnGetGift();
  // This second press in the same moment, and a third one once the gift pop-up is closed, must not
  // collect again: the quest stays done.
  row->BtnGetGift();
  Frames(30);
  ASSERT_NE(Find<UITipGetGift>(), nullptr);
  Find<UITipGetGift>()->OKBtn();
  Frames(60);
  row->BtnGetGift();
  EXPECT_EQ(quest.rewardType, 4);  // one add-balls prop: the diamonds must not move
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(Daily(QuestType::dailyLottery).questState, DataQuestItem::StateDone);
  EXPECT_TRUE(row->mAllComplete->activeSelf());
  EXPECT_EQ(row->textProcess->text(), "3/3");
}

TEST_F(QuestTest, ANormalQuestPastItsNextTargetStaysReady) {
  const DataQuestItem& star = *Quests()->GetQuestItem(QuestType::collectStar);
  const int gap = star.questPhaseGap;
  // Two gaps and one more pass both the first and the second target: collecting the first gift
  // moves the phase from 0 to 1, and the quest is still ready for the next.
  Quests()->SetQusetProgress(gap * 2 + 1, QuestType::collectStar);
  // The view counts stars itself; keep its count by leaving the records' progress alone.
  UIQuest* view = dynamic_cast<UIQuest*>(control->uiQuest.Get());
  view->CreateItems();
  UIQuestItem* row = nullptr;
  for (const auto& r : view->questItemList)
    if (r->GetQuestType() == QuestType::collectStar) row = r.Get();
  ASSERT_NE(row, nullptr);
  row->UpdateState(*Quests()->GetQuestItem(QuestType::collectStar));
  const int before = Coins();
  row->BtnGetGift();
  EXPECT_EQ(Quests()->GetQuestItem(QuestType::collectStar)->questState, DataQuestItem::StateGiftReady);
  EXPECT_EQ(Quests()->GetQuestItem(QuestType::collectStar)->questPhase, 1);
  EXPECT_EQ(Coins() - before, star.rewardType == 1 ? star.rewardValue : 0);
}

TEST_F(QuestTest, TheBarStartsEachPhaseEmptyAndIsClamped) {
  struct Case {
    int p, s, t;
    bool done;
    float width;
  };
  // The full bar is 317 wide: progress 25 between start 20 and target 30 is (25 - 20) / (30 - 20),
  // half of it, 158.5. 40 is held at the full width and 10 at zero. With start equal to target
  // there is no span to divide by, so 5 of 5 is full and 4 of 5 empty. A finished quest is full
  // whatever its progress.
  const Case cases[] = {{25, 20, 30, false, 158.5f}, {20, 20, 30, false, 0},  {40, 20, 30, false, 317},
                        {10, 20, 30, false, 0},      {5, 5, 5, false, 317},   {4, 5, 5, false, 0},
                        {0, 20, 30, true, 317}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(UIQuestItem::BarWidth(c.p, c.s, c.t, c.done), c.width) << c.p << " " << c.s << " " << c.t;
}

TEST_F(QuestTest, PlayTimeShowsWholeMinutes) {
  UIQuest* view = View();
  UIQuestItem* row = RowOf(view, QuestType::dailyDuration, true);
  // A copy, so the made-up progress never touches the stored quest. Seconds become minutes rounded
  // down: 599 / 60 gives 9, 600 / 60 gives 10.
  DataQuestItem record = Daily(QuestType::dailyDuration);
  record.questProgress = 599;
  record.questDestination = 600;
  row->UpdateState(record);
  EXPECT_EQ(row->textProcess->text(), "9/10");
}

TEST_F(QuestTest, DiamondsGainedAnywhereUpdateTheirRowWhileHidden) {
  UIQuest* view = dynamic_cast<UIQuest*>(control->uiQuest.Get());
  ASSERT_FALSE(view->IsShow());
  DataUser::Instance()->AddUserCoins(7);
  UIQuestItem* row = nullptr;
  for (const auto& r : view->questItemList)
    if (r->GetQuestType() == QuestType::collectDiamond) row = r.Get();
  ASSERT_NE(row, nullptr);
  // The row keeps its own copy of the record, which must follow the gain without the view being
  // shown.
  EXPECT_EQ(row->dataQuestItem.questProgress, Quests()->GetQuestItem(QuestType::collectDiamond)->questProgress);
  EXPECT_GE(row->dataQuestItem.questProgress, 7);
}

}  // namespace
}  // namespace metatest
