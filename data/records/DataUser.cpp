/*
 * Keeps the player's diamond balance and daily markers in one saved record, and turns reward codes
 * into changes to it or to the life and prop records. Awake loads the record or builds a first
 * one; after that each change is made in userData and saved at once. Diamond rewards go through
 * AddUserCoins and so reach the quest as well, while life and prop rewards are passed to DataLife
 * and DataProps, and dropped when those have no instance.
 */
#include "data/records/DataUser.h"

#include <string>

#include "data/records/DataLife.h"
#include "data/records/DataProps.h"
#include "data/records/DataQuest.h"
#include "data/save/GameSaveData.h"
#include "data/records/RecordCounts.h"
#include "engine/core/Messenger.h"
#include "engine/core/WallClock.h"
#include "framework/core/QovLog.h"
#include "screens/MyReward.h"

void DataUser::Awake() {
  if (auto stored = GameSaveData::Load<UserData>(UserDataName)) {
    userData = *stored;
    // The wallet has no floor (callers test the price first), only the range of the counts.
    userData.coins = records::ClampCount(userData.coins, -records::kMaxCount);
    userData.watchAdTimesInStore = records::ClampCount(userData.watchAdTimesInStore);
  } else {
    // nowDate stays 0 here, so isNewDay compares nowDay instead. On the 1st nowDay becomes 0,
    // which no day of the month equals, so the test still reports a new day.
    userData = UserData{};
    // One less than today, so the first start runs the daily resets.
    userData.nowDay = engine::WallClock::LocalTime().day - 1;
  }
  // Saved after a plain load too, so clamped values replace the stored ones.
  Save();
}

void DataUser::AddUserCoins(int num) {
  userData.coins = records::AddCount(userData.coins, num, -records::kMaxCount);
  Save();
  // The quest is given the full num even when the balance has saturated: 999,999,990 plus 50
  // stores 1,000,000,000 but still reports 50.
  if (DataQuest* quest = DataQuest::Instance()) quest->AddQusetProgress(num, QuestType::collectDiamond);
  engine::Messenger::Broadcast(UpdateDiamondQuestState);
}

void DataUser::ReduceUserCoins(int num) {
  // Widened before the minus sign, because negating the lowest int would overflow. A price of 500
  // against 300 coins leaves -200.
  userData.coins = records::AddCount(userData.coins, -static_cast<int64_t>(num), -records::kMaxCount);
  Save();
}

void DataUser::AddWatchAdTimesInStore() {
  userData.watchAdTimesInStore = records::AddCount(userData.watchAdTimesInStore, 1);
  Save();
}

bool DataUser::isNewDay() const {
  const engine::LocalDateTime today = engine::WallClock::LocalTime();
  // The full date tells equal days of different months apart: 20300415 differs from 20300315,
  // though both have day 15.
  if (userData.nowDate != 0) return userData.nowDate != DateNumber(today.year, today.month, today.day);
  return userData.nowDay != today.day;
}

// Stamping the day makes isNewDay false, so work that depends on a new day has to test it before
// this call.
void DataUser::SetNowDay() {
  const engine::LocalDateTime today = engine::WallClock::LocalTime();
  userData.nowDay = today.day;
  userData.nowDate = DateNumber(today.year, today.month, today.day);
  userData.watchAdTimesInStore = 0;
  Save();
}

void DataUser::AddReward(const QovReward& reward) {
  QovLog::Debug("User Add Reward type :" + std::to_string(reward.type) + " , count:" + std::to_string(reward.count));
  if (reward.type == MyReward::RewardType_Diamond) {
    AddUserCoins(reward.count);
    return;
  }
  if (reward.type == MyReward::RewardType_Life) {
    if (DataLife* life = DataLife::Instance()) life->AddLife(reward.count);
    return;
  }
  // Packs, entitlements and skins are granted by their own screens.
  if (reward.type < MyReward::RewardType_Prop_BricksCut || reward.type > MyReward::RewardType_Prop_MoveUp) return;
  DataProps* props = DataProps::Instance();
  if (!props) return;
  switch (reward.type) {
    case MyReward::RewardType_Prop_BricksCut: props->AddBricksCutValue(reward.count); break;
    case MyReward::RewardType_Prop_RowCut: props->AddBricksCutRow(reward.count); break;
    case MyReward::RewardType_Prop_AddBall: props->AddBricksAddBalls(reward.count); break;
    case MyReward::RewardType_Prop_BallLife: props->AddBricksDoubleLife(reward.count); break;
    case MyReward::RewardType_Prop_AddIron: props->AddBricksAddIron(reward.count); break;
    case MyReward::RewardType_Prop_RandomProp: props->AddBricksRandomProp(reward.count); break;
    case MyReward::RewardType_Prop_SuperAim: props->AddBricksSuperAim(reward.count); break;
    // The range test above leaves only the move-up code for this branch. A new code inside that
    // range needs its own case, or it is granted as a move-up.
    default: props->AddMoveUp(reward.count); break;
  }
}

void DataUser::AddRewards(const std::vector<QovReward>& rewards) {
  for (const QovReward& reward : rewards) AddReward(reward);
}

void DataUser::AddRewards(const std::vector<QovReward>* rewards) {
  if (!rewards) {
    QovLog::Warning("rewards is null");
    return;
  }
  AddRewards(*rewards);
}

void DataUser::Save() { GameSaveData::Save(UserDataName, userData); }
