#pragma once
// Chapter updates from the content server. Once per start, after the tenth chapter has loaded,
// the manifest is fetched; only its newest entry per chapter counts, and a version more than
// kMaxVersionStep above the stored one is refused. Every chapter whose version or bundle name
// differs from the local list is downloaded, checked (CRC of the whole file against the manifest,
// every level through the chapter loader's own reader) and only then stored under
// InternetLevel/chapter<c> and rewritten into the running game, one level per frame. Anything that
// fails leaves the earlier bundle and list entry in place.
//
// The manifest and the bundles come through the framework's download queue (one request at a
// time, one retry, nothing delivered when both tries fail); its time-outs and size cap apply.
//
// The content server's base address is the preference "ContentServerAddress" (text), or what a
// test sets with SetContentServerAddress; empty (the default) skips the check with a log line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "engine/storage/Json.h"
#include "framework/core/Callback.h"
#include "framework/core/Singleton.h"

struct AssetItem {
  AssetItem() = default;
  AssetItem(int32_t id_, std::string file_, int32_t version_, uint32_t crc_)
      : id(id_), file(std::move(file_)), version(version_), crc(crc_) {}
  bool operator==(const AssetItem&) const = default;

  int32_t id = 0;        // chapter 1..10
  std::string file;      // the bundle's name ("chapter" + id locally)
  int32_t version = 1;   // shipped chapters are version 1
  uint32_t crc = 0;      // CRC-32 of the whole bundle file
};
ENGINE_JSON_RECORD(AssetItem, id, file, version, crc)

class AssetBundleManager : public Singleton<AssetBundleManager> {
  ENGINE_TYPE_NAME("AssetBundleManager")

  static constexpr std::string_view DataLevelManifestName = "DataLevelManifest";
  static constexpr std::string_view ContentServerAddressKey = "ContentServerAddress";
  static constexpr std::string_view ContentPath = "/qovab/klo7";

  std::vector<AssetItem> assetList;
  // The content server's base address + "/qovab/klo7"; set when a check starts.
  std::string DOWN_LOAD_URL;
  std::string assetFolderForInternet;  // data folder + "/InternetLevel"

  // Tests: an address that wins over the preference (none: back to the preference).
  static void SetContentServerAddress(std::optional<std::string> address);
  static std::string ContentServerAddress();

  void Awake() override;

  // Starts the check, once per run; nothing on the editor profile or without a content server.
  void DownloadManifest();
  // One manifest entry against the local list: downloads the chapter when it differs.
  void RefreshModel(const std::string& assetBundleName, int32_t id, int32_t version, uint32_t crc);
  void ReadAssetListFromFile();
  void SaveAssetListToFile();

  // The chapter's entry back to the shipped one (version 1, its own name, no CRC), saved: the
  // stored update is gone and the next check downloads the current one again.
  void ForgetStoredUpdate(int32_t chapter);

  // A manifest may not move a chapter further than this past its stored version at once: a
  // version near the top of the range would leave no room for any later update.
  static constexpr int64_t kMaxVersionStep = 100;

  // Downloads queued or running, or levels of an applied update still being rewritten.
  bool IsBusy() const;

 private:
  void Queue(const std::string& url, Callback<std::string> onDone);
  void OnManifest(const std::string& path);
  void OnChapter(const std::string& path, const AssetItem& entry);
  engine::Sequence RewriteChapter(int32_t id, std::vector<std::string> levels);

  std::vector<std::string> pending_;  // URLs asked of the downloader and not yet delivered
  bool checkStarted_ = false;
  std::vector<engine::SequenceHandle> rewrites_;
};
