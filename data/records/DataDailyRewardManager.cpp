/*
 * Builds the list of login rewards from table rows, in table order, adds one fixed video reward
 * and moves both into QovDailyRewardMgr. No copy stays here: each query fetches that manager again
 * and passes its answer through. Without a manager, Init drops what it built, and the queries
 * answer with false, an empty list, an empty optional or null.
 */
#include "data/records/DataDailyRewardManager.h"

#include <string>

#include "data/tables/CSVReader.h"
#include "framework/core/Utils.h"

namespace {

std::string CellText(const CSVRow& row, std::string_view column) {
  // A cell that GetString has no value for reads as empty text, so one missing column does not
  // stop the load.
  return CSVReader::GetString(row, column).value_or(std::string());
}

// The getters return references, so the answers for a missing manager need static storage; a local
// would dangle.
const std::vector<QovDailyReward> kNoItems;
const std::optional<QovDailyReward> kNoVideo;

}  // namespace

void DataDailyRewardManager::Init() {
  std::vector<QovDailyReward> items;
  for (const CSVRow& row : CSVReader::Read(DailyLoginTableName)) {
    QovDailyReward item;
    item.id = CellText(row, "id");
    item.dailyId = Qov::Utils::ParserInt(CellText(row, "dailyId"), 0);
    item.count = Qov::Utils::ParserInt(CellText(row, "count"), 0);
    item.icon = CellText(row, "icon");
    // A row without rewards still takes its place in the cycle and grants nothing.
    item.rewards = QovReward::ParseRewardArray(CellText(row, "rewards")).value_or(std::vector<QovReward>{});
    items.push_back(std::move(item));
  }

  QovDailyReward video;
  video.id = std::string(VideoRewardId);
  video.count = 1;
  video.rewards = {QovReward(1, 100)};

  if (QovDailyRewardMgr* manager = QovDailyRewardMgr::Instance()) manager->Init(std::move(items), std::move(video));
}

bool DataDailyRewardManager::ShowDailyLogin() const {
  const QovDailyRewardMgr* manager = QovDailyRewardMgr::Instance();
  return manager && manager->IsShowAfterLogin();
}

const std::vector<QovDailyReward>& DataDailyRewardManager::GetDailyRewardList() const {
  const QovDailyRewardMgr* manager = QovDailyRewardMgr::Instance();
  return manager ? manager->GetRewardItems() : kNoItems;
}

const std::optional<QovDailyReward>& DataDailyRewardManager::GetVideoReward() const {
  const QovDailyRewardMgr* manager = QovDailyRewardMgr::Instance();
  return manager ? manager->GetVideoItem() : kNoVideo;
}

const QovDailyReward* DataDailyRewardManager::GetDailyReward(std::string_view id) const {
  const QovDailyRewardMgr* manager = QovDailyRewardMgr::Instance();
  return manager ? manager->GetRewardItem(id) : nullptr;
}
