#pragma once
// The quests view: today's five daily quests and the eight achievements, each a row with its
// text, progress bar, reward and collect button; rows whose reward is ready come first. Made once
// at start-up, opened as the level map's child view.
//   quest->SortingQuset(true);
#include <string_view>
#include <vector>

#include "data/records/DataQuest.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/MetaView.h"

class UIQuestItem;

class UIQuest : public MetaView {
  ENGINE_TYPE_NAME("UIQuest")
 public:
  static constexpr std::string_view StrUpdateDiamondQuestState = "UpdateDiamondQuestState";

  engine::Ref<engine::RectTransform> dailyTransform, achievementTransform;
  engine::Ref<engine::Text> mCoin;
  engine::Ref<engine::SceneObject> mPageDaily, mPageAchievement, mBtnDailyOn, mBtnAchievementOn;
  engine::Ref<engine::SceneObject> mDailyTip1, mDailyTip2, mAchievementTip1, mAchievementTip2;
  std::vector<engine::Ref<UIQuestItem>> questItemList, dailyQuestItemList;

  void InitWidgets() override;
  void BeforeShow() override;
  void OnDestroy() override;
  void CreateItems();
  void UpdateCoinsNum();
  void BtnPageDaily();
  void BtnPageAchievement();
  void UpdateQuest();
  void UpdateTip();
  void SortingQuset(bool isDaily);
  void UpdateDiamondQuestState();
  void ShowStore() { ShowStoreChild(); }
  // The rows of one page in the order they are shown.
  std::vector<UIQuestItem*> ShownRows(bool isDaily) const;

 private:
  uint64_t diamondListener = 0;
};

class UIQuestItem : public engine::Component {
  ENGINE_TYPE_NAME("UIQuestItem")
 public:
  static constexpr float kBarWidth = 317.0f;

  engine::Ref<engine::Text> textQuestDesc, textProcess, textRewardNum;
  engine::Ref<engine::RectTransform> mProcessTransform;
  engine::Ref<engine::Image> imgReward;
  engine::Ref<engine::SceneObject> mComplete, mUnComplete, mAllComplete;
  DataQuestItem dataQuestItem;
  bool hasData = false;
  bool isDailyQuest = false;
  // A collect accepted and its gift pop-up not closed yet.
  bool claiming = false;

  static UIQuestItem* Create(engine::Transform* parent);
  void UpdateState(const DataQuestItem& record);
  void BtnGetGift();
  bool CanGetGift() const { return hasData && dataQuestItem.questState == DataQuestItem::StateGiftReady; }
  bool isDataQuestItemNull() const { return !hasData; }
  QuestType GetQuestType() const { return dataQuestItem.questType; }
  // Bar width for progress p towards target t from the previous target s, clamped to the bar.
  static float BarWidth(int p, int s, int t, bool done);
};
