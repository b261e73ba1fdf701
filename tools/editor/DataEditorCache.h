#pragma once
// The level being made in the editor, kept as one level text in the preferences so that it
// survives leaving the editor scene: the try button saves the board here, the game plays it as
// level 45 and stores the score of a won test, and the editor rebuilds the board from it.
//   DataEditorCache::Instance()->SaveCacheString(text);
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

struct DataEditorCacheSave {
  bool hasCache = false;
  std::string cacheString;
  int32_t cacheSizeIndex = 0;
  bool isWin = false;
  int32_t cacheScore = 0;
  bool operator==(const DataEditorCacheSave&) const = default;
};
ENGINE_JSON_RECORD(DataEditorCacheSave, hasCache, cacheString, cacheSizeIndex, isWin, cacheScore)

class DataEditorCache : public Singleton<DataEditorCache> {
  ENGINE_TYPE_NAME("DataEditorCache")
 public:
  static constexpr std::string_view dataEditorCacheName = "DataEditorCacheSave";

  DataEditorCacheSave dataEditorCache;
  // The run has entered test play; never saved, never cleared.
  bool isEditorMode = false;

  void Awake() override;
  void Init();
  void Save();
  void SaveCacheString(const std::string& cache);
  void ClearCacheString();
  void SetCacheScore(int score);
  void SetIsWin(bool iswin) { dataEditorCache.isWin = iswin; }
  void SetCacheSizeIndex(int index) { dataEditorCache.cacheSizeIndex = index; }
  const std::string& GetCacheString() const { return dataEditorCache.cacheString; }
  int GetCacheScore() const { return dataEditorCache.cacheScore; }
  int GetCacheSizeIndex() const { return dataEditorCache.cacheSizeIndex; }
  bool HasCache() const { return dataEditorCache.hasCache; }
  bool IsWin() const { return dataEditorCache.isWin; }

  // What the game scene asks of the cache (its controller reads it through these slots).
  static void InstallGameLink();
};
