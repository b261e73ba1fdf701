/*
 * Covers three small stored records: the skin offer's daily flag and counter, the consent flags,
 * and the store catalogue with its purchase entitlements. The tests follow one pattern: change a
 * value through a manager, compare the exact stored JSON, then call Restart() and read the value
 * through a new Instance() call. Text or tables that a manager should load are put in place before
 * its first Instance() call, because the record is read at that point.
 */
#include <gtest/gtest.h>

#include "RecordsBFixture.h"
#include "data/records/DataGDPRConfirm.h"
#include "data/records/DataGameTracing.h"
#include "data/records/DataIAPManager.h"
#include "framework/core/QovPlayerPrefs.h"

namespace records_b_test {
namespace {

class PopUpTest : public RecordsBTest {};

TEST_F(PopUpTest, SkinOfferOncePerDayWhileTheAttemptsKeepCounting) {
  DataGameTracing* tracing = DataGameTracing::Instance();
  EXPECT_EQ(Stored("DataPopUpSave"), R"({"showSkinPageTimes":0,"isShowSkinPage":false})");
  EXPECT_FALSE(tracing->GetIsShowSkinPage());

  // The counter and the flag have separate setters, and showing the offer takes both calls.
  // Calling only the first, as happens after the restart, counts an attempt and leaves the flag
  // alone.
  tracing->SetShowSkinPageTime();
  tracing->SetIsShowSkinPage();
  EXPECT_EQ(Stored("DataPopUpSave"), R"({"showSkinPageTimes":1,"isShowSkinPage":true})");
  Restart();
  tracing = DataGameTracing::Instance();
  EXPECT_TRUE(tracing->GetIsShowSkinPage());
  tracing->SetShowSkinPageTime();

  // Despite its name, this clears only the flag. The counter keeps 2, one attempt from before the
  // restart and one from after it.
  tracing->ResetPopUpTimes();
  EXPECT_FALSE(tracing->GetIsShowSkinPage());
  EXPECT_EQ(tracing->GetShowSkinPageTime(), 2);
  EXPECT_EQ(Stored("DataPopUpSave"), R"({"showSkinPageTimes":2,"isShowSkinPage":false})");
}

class ConsentTest : public RecordsBTest {};

TEST_F(ConsentTest, FreshRecordIsStoredWithBothFlagsSet) {
  DataGDPRConfirm* consent = DataGDPRConfirm::Instance();
  EXPECT_TRUE(consent->GetGDPRFirstShow());
  EXPECT_TRUE(consent->GetGDPRAgreeState());
  EXPECT_EQ(Stored("GDPRConfirm"), R"({"firstShow":true,"agree":true})");
}

TEST_F(ConsentTest, GameAndServicesShareOneRecordInMemory) {
  DataGDPRConfirm* game = DataGDPRConfirm::Instance();
  Qov::DataGDPRConfirm* services = Qov::DataGDPRConfirm::Instance();
  // Two classes, one global and one in Qov, hand out the same object. Comparing addresses proves
  // there is no second copy that could go stale when the other side writes.
  EXPECT_EQ(&game->Record(), &services->Record());

  game->SetGDPRFirstShow(false);
  EXPECT_FALSE(services->GetGDPRFirstShow());
  EXPECT_EQ(Stored("GDPRConfirm"), R"({"firstShow":false,"agree":true})");

  services->SetGDPRAgreeState(false);
  EXPECT_FALSE(game->GetGDPRAgreeState());
  EXPECT_EQ(Stored("GDPRConfirm"), R"({"firstShow":false,"agree":false})");

  // The two sides have now written in turn, and the restart shows that the last write of each flag
  // is what remains: firstShow false, agree true.
  game->SetGDPRAgreeState(true);
  EXPECT_TRUE(services->GetGDPRAgreeState());
  Restart();
  EXPECT_FALSE(DataGDPRConfirm::Instance()->GetGDPRFirstShow());
  EXPECT_TRUE(DataGDPRConfirm::Instance()->GetGDPRAgreeState());
}

TEST_F(ConsentTest, RecordWrittenByTheServicesBeforeTheGameStartsIsRead) {
  // Both stored flags are the opposite of the fresh defaults, so reading false proves that the
  // existing record was loaded and not replaced.
  Store("GDPRConfirm", R"({"firstShow":false,"agree":false})");
  EXPECT_FALSE(DataGDPRConfirm::Instance()->GetGDPRFirstShow());
  EXPECT_FALSE(DataGDPRConfirm::Instance()->GetGDPRAgreeState());
}

class StoreTest : public RecordsBTest {};

TEST_F(StoreTest, CatalogueComesFromTheShippedTableInOrder) {
  DataIAPManager* iap = DataIAPManager::Instance();
  const std::vector<DataIAPItem>& items = iap->GetIAPItems();
  ASSERT_EQ(items.size(), 10u);
  const DataIAPItem& video = items[0];
  EXPECT_EQ(video.Id, "plinkora.video.diamonds");
  EXPECT_EQ(video.Type, 1);
  EXPECT_EQ(video.Count, 30);
  EXPECT_EQ(video.Title, "Free Diamonds");
  EXPECT_EQ(video.Desc, "");
  EXPECT_EQ(video.Mode, 1);
  // Rewards is optional, so it has to be asserted before it is dereferenced.
  ASSERT_TRUE(video.Rewards.has_value());
  EXPECT_EQ(*video.Rewards, std::vector<QovReward>{QovReward(1, 30)});

  const DataIAPItem* starter = iap->GetIAPItem("plinkora.pack.starter");
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ(starter->Type, 11);
  ASSERT_TRUE(starter->Rewards.has_value());
  ASSERT_EQ(starter->Rewards->size(), 9u);
  EXPECT_EQ(starter->Rewards->front(), QovReward(1, 1000));
  EXPECT_EQ(starter->Rewards->back(), QovReward(9, 2));
  EXPECT_EQ(iap->GetIAPItem("plinkora.nothing"), nullptr);
}

TEST_F(StoreTest, DuplicateIdGivesTheFirstRowAndAnEmptyRewardCellGivesNoRewards) {
  // Row b packs in three edge cases: the count "abc" is read as 0, the quoted comma stays inside
  // the description, and the empty last cell leaves Rewards without a value and logs an error.
  // None of them drops the row.
  UseTables({{"iap",
              "id,type,count,title,desc,mode,rewards\n"
              "a,1,10,First,,1,1_10\n"
              "b,1,abc,Broken,\"x, y\",2,\n"
              "a,1,20,Second,,1,1_20\n"}});
  DataIAPManager* iap = DataIAPManager::Instance();
  // Both rows with id a stay in the list, which is why the size is 3. Only the lookup by id
  // settles on the first one.
  ASSERT_EQ(iap->GetIAPItems().size(), 3u);
  EXPECT_EQ(iap->GetIAPItem("a")->Title, "First");
  const DataIAPItem* broken = iap->GetIAPItem("b");
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->Count, 0);
  EXPECT_EQ(broken->Desc, "x, y");
  EXPECT_FALSE(broken->Rewards.has_value());
  EXPECT_TRUE(Logged("ParseRewards error ! rewards is null or empty!"));
}

TEST_F(StoreTest, EntitlementsStartOffAndAreKeptBetweenRuns) {
  DataIAPManager* iap = DataIAPManager::Instance();
  EXPECT_FALSE(iap->GetIsVip());
  EXPECT_FALSE(iap->HadBuyRemoveAds());
  // Setting one entitlement must leave the other untouched, in memory and in the stored text.
  iap->SetIsVip(true);
  EXPECT_EQ(Stored("DataIAPSave"), R"({"isVIP":true,"hadBuyRemoveAds":false})");
  Restart();
  EXPECT_TRUE(DataIAPManager::Instance()->GetIsVip());
  EXPECT_FALSE(DataIAPManager::Instance()->HadBuyRemoveAds());
  DataIAPManager::Instance()->SetHadBuyRemoveAds(true);
  Restart();
  EXPECT_TRUE(DataIAPManager::Instance()->HadBuyRemoveAds());
}

}  // namespace
}  // namespace records_b_test
