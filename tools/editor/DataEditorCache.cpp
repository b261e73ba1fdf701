/*
 * Keeps the editor's level record in memory and writes it through GameSaveData, and gives the game
 * access to it through the EditorLink slots. The slots look up the instance at each call, so they
 * can be installed before one exists.
 */
#include "tools/editor/DataEditorCache.h"

#include <optional>

#include "data/save/GameSaveData.h"
#include "screens/EditorLink.h"

void DataEditorCache::Awake() { Init(); }

// When nothing can be loaded, a default record is stored at once.
void DataEditorCache::Init() {
  std::optional<DataEditorCacheSave> stored = GameSaveData::Load<DataEditorCacheSave>(dataEditorCacheName);
  if (stored) {
    dataEditorCache = *stored;
    return;
  }
  dataEditorCache = DataEditorCacheSave{};
  Save();
}

void DataEditorCache::Save() { GameSaveData::Save(dataEditorCacheName, dataEditorCache); }

void DataEditorCache::SaveCacheString(const std::string& cache) {
  dataEditorCache.cacheString = cache;
  dataEditorCache.hasCache = true;
  Save();
}

// cacheSizeIndex keeps its value; the other saved fields return to their defaults.
void DataEditorCache::ClearCacheString() {
  dataEditorCache.cacheString.clear();
  dataEditorCache.hasCache = false;
  dataEditorCache.cacheScore = 0;
  dataEditorCache.isWin = false;
  Save();
}

// Storing a score also marks the level as won.
void DataEditorCache::SetCacheScore(int score) {
  dataEditorCache.cacheScore = score;
  dataEditorCache.isWin = true;
  Save();
}

void DataEditorCache::InstallGameLink() {
  EditorLink::IsEditorMode = [] {
    DataEditorCache* cache = DataEditorCache::Instance();
    return cache && cache->isEditorMode;
  };
  EditorLink::GetCacheString = [] {
    DataEditorCache* cache = DataEditorCache::Instance();
    return cache ? cache->GetCacheString() : std::string();
  };
  EditorLink::SetCacheScore = [](int score) {
    if (DataEditorCache* cache = DataEditorCache::Instance()) cache->SetCacheScore(score);
  };
}

namespace {
// The comma expression installs the slots during static initialisation, without a call from
// elsewhere.
const bool kGameLinkInstalled = (DataEditorCache::InstallGameLink(), true);
}  // namespace
