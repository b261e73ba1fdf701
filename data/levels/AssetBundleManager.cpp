/*
 * Brings newer chapter bundles onto the disk and into the running game. Control passes through
 * download callbacks: DownloadManifest queues the manifest, OnManifest hands each chapter's newest
 * entry to RefreshModel, and that queues a bundle which OnChapter checks, stores and passes on to
 * RewriteChapter. Versions are compared with assetList, which Awake must have read before a check
 * starts and which is saved after each change. A bundle is copied into place before its list entry
 * moves on, so a failed copy leaves the old version on record and the next check asks again.
 */
#include "data/levels/AssetBundleManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "data/levels/DataLevelManager.h"
#include "data/levels/LevelProgress.h"
#include "data/levels/LevelRecord.h"
#include "data/save/GameSaveData.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Bundle.h"
#include "engine/storage/Files.h"
#include "framework/core/AssetDownloader.h"
#include "framework/core/Utils.h"

namespace {

// The static sits inside a function so that it is built on first use, whatever order other static
// objects are built in.
std::optional<std::string>& AddressOverride() {
  static std::optional<std::string> address;
  return address;
}

// Accepts ASCII letters, digits, '_' and '-' by explicit ranges, so the locale has no say.
// "chapter3" passes; an empty name, a dot or a slash fails, so an accepted name cannot form a
// path.
bool IsSafeBundleName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void AssetBundleManager::SetContentServerAddress(std::optional<std::string> address) {
  AddressOverride() = std::move(address);
}

std::string AssetBundleManager::ContentServerAddress() {
  // Tests whether an override is set, not whether it holds text: an override of "" still wins over
  // the preference and makes DownloadManifest skip the check.
  if (AddressOverride()) return *AddressOverride();
  return GameSaveData::GetData(ContentServerAddressKey);
}

void AssetBundleManager::Awake() {
  ReadAssetListFromFile();
  assetFolderForInternet = engine::Files::Join(engine::Files::DataFolder(), "InternetLevel");
  if (!engine::Platform::IsEditorProfile() && !engine::Files::IsFolder(assetFolderForInternet))
    engine::Files::CreateFolder(assetFolderForInternet);
}

void AssetBundleManager::ReadAssetListFromFile() {
  assetList = GameSaveData::Load<std::vector<AssetItem>>(DataLevelManifestName).value_or(std::vector<AssetItem>{});
  for (int c = 1; c <= LevelProgress::menuCount; ++c) {
    // Only places past the end of the stored list are filled. With three entries stored, chapters
    // 1 to 3 are left as they are and entries from chapter 4 on are appended at version 1.
    if (assetList.size() >= static_cast<size_t>(c)) continue;
    assetList.emplace_back(c, "chapter" + std::to_string(c), 1, 0u);
    engine::Log::Write("Init ReadAssetListFromFile");
  }
  SaveAssetListToFile();
}

void AssetBundleManager::SaveAssetListToFile() { GameSaveData::Save(DataLevelManifestName, assetList); }

// A URL in pending_ counts only while the downloader still has its task, which is looked up by the
// MD5 of the URL. Finished rewrites stay in rewrites_, so each handle is asked whether it runs.
bool AssetBundleManager::IsBusy() const {
  if (!pending_.empty()) {
    // A request the downloader dropped after its retry is no longer pending.
    const Qov::AssetDownloader* downloader = Qov::AssetDownloader::Instance();
    for (const std::string& url : pending_)
      if (downloader && downloader->IsTaskExisted(Qov::Utils::Md5Sum(url))) return true;
  }
  for (const engine::SequenceHandle& h : rewrites_)
    if (h.IsRunning()) return true;
  return false;
}

void AssetBundleManager::DownloadManifest() {
  if (engine::Platform::IsEditorProfile()) return;
  std::string address = ContentServerAddress();
  while (!address.empty() && address.back() == '/') address.pop_back();
  if (address.empty()) {
    engine::Log::Write("No content server set: chapter update check skipped");
    return;
  }
  // Once per start: a second load of the chapters (editor, then game) asks no second time.
  if (checkStarted_) return;
  // Set only once an address has been found, so a call made without a server does not use up the
  // one check of this run.
  checkStarted_ = true;
  DOWN_LOAD_URL = address + std::string(ContentPath);
  Queue(DOWN_LOAD_URL + "/manifest.json", [this](std::string path) { OnManifest(path); });
}

void AssetBundleManager::OnManifest(const std::string& path) {
  std::optional<std::string> text = engine::Files::ReadText(path);
  engine::Files::Delete(path);  // read once per check; the next start fetches it again
  std::string error = "cannot read " + path;
  std::optional<std::vector<AssetItem>> manifest;
  // Parsed here rather than through JsonFromText, whose own warning would come before ours.
  if (text) {
    if (std::optional<engine::OrderedJson> json = engine::JsonParse(*text, &error)) {
      try {
        // Filled aside and moved over at the end: if an entry throws halfway, manifest stays empty
        // and no part of the list is acted on.
        std::vector<AssetItem> items;
        engine::json_detail::ReadValue(*json, items);
        manifest = std::move(items);
      } catch (const std::exception& e) {
        error = e.what();
      }
    }
  }
  if (!manifest) {
    engine::Log::Write("Chapter update manifest cannot be read");
    engine::Log::Error(error);
    return;
  }
  // One download per chapter at most: the newest entry of each, the first of equal versions.
  std::vector<const AssetItem*> newest;
  // For one chapter with versions 2, 5, 5, 3 the first 5 is kept, because only a strictly greater
  // version replaces the entry held. The pointers refer into manifest, which must not change until
  // the loop below is done.
  for (const AssetItem& entry : *manifest) {
    auto same = std::find_if(newest.begin(), newest.end(), [&](const AssetItem* e) { return e->id == entry.id; });
    if (same == newest.end()) newest.push_back(&entry);
    else if (entry.version > (*same)->version) *same = &entry;
  }
  for (const AssetItem* entry : newest) RefreshModel(entry->file, entry->id, entry->version, entry->crc);
}

void AssetBundleManager::ForgetStoredUpdate(int32_t chapter) {
  for (AssetItem& item : assetList) {
    if (item.id != chapter) continue;
    item = AssetItem(chapter, "chapter" + std::to_string(chapter), 1, 0u);
    break;  // the entry RefreshModel compares with
  }
  SaveAssetListToFile();
}

void AssetBundleManager::RefreshModel(const std::string& assetBundleName, int32_t id, int32_t version, uint32_t crc) {
  AssetItem* local = nullptr;
  for (AssetItem& item : assetList) {
    if (item.id == id) {
      local = &item;
      break;
    }
  }
  // Chapters come from the local list alone; a manifest entry with an unknown id is ignored.
  if (!local) return;
  engine::Log::Write("文件名 " + assetBundleName + " 本地版本 " + std::to_string(local->version) + " 网络版本 " +
                     std::to_string(version));
  // Both conditions are needed to skip: a bundle with a new name is fetched even when its version
  // is no higher.
  if (local->version >= version && local->file == assetBundleName) return;
  // Added in 64 bits, since a stored version near the top of int32_t would overflow. From stored
  // version 1, version 101 is accepted and 102 refused.
  if (static_cast<int64_t>(version) > static_cast<int64_t>(local->version) + kMaxVersionStep) {
    engine::Log::Warning("Chapter update refused: version " + std::to_string(version) + " of chapter " +
                         std::to_string(id) + " is too far above the stored version " + std::to_string(local->version));
    return;
  }
  // The name is stored and compared, and must stay a plain name.
  if (!IsSafeBundleName(assetBundleName)) {
    engine::Log::Warning("Chapter update refused: bundle name \"" + assetBundleName + "\"");
    return;
  }
  if (DOWN_LOAD_URL.empty()) return;
  // A copy for the callback, because the manifest this entry came from is gone by the time the
  // bundle arrives.
  const AssetItem entry(id, assetBundleName, version, crc);
  // The request is built from numbers only, as in "/chapter3_4" for version 4 of chapter 3; the
  // manifest's bundle name takes no part in it.
  Queue(DOWN_LOAD_URL + "/chapter" + std::to_string(id) + "_" + std::to_string(version),
        [this, entry](std::string path) { OnChapter(path, entry); });
}

void AssetBundleManager::OnChapter(const std::string& path, const AssetItem& entry) {
  const std::string chapterName = "chapter" + std::to_string(entry.id);
  auto refuse = [&](const std::string& why) {
    engine::Log::Warning("Chapter update " + chapterName + " version " + std::to_string(entry.version) +
                         " refused: " + why);
    engine::Log::Write("Internet ab == null");
    engine::Files::Delete(path);
  };

  // Zero is the value of an entry without a checksum, so it is refused before the file is even
  // read.
  if (entry.crc == 0) return refuse("the manifest gives no CRC");
  std::optional<uint32_t> crc = engine::Crc32OfFile(path);
  if (!crc || *crc != entry.crc) return refuse("CRC does not match");
  std::unique_ptr<engine::Bundle> bundle = engine::Bundle::Open(path);
  if (!bundle) return refuse("not a bundle");

  // The loader's own reader on the same whole texts, so what is stored loads at the next start.
  std::optional<std::vector<LevelInfo>> records =
      DataLevelManager::ReadChapter(*bundle, entry.id, chapterName + " update", true);
  if (!records) return refuse("a level fails the record checks");
  std::vector<std::string> levels;
  // RewriteLevel takes a level as one text and parses it again, so the fields are joined with '|'.
  // The order must stay that of the records: the position in levels becomes the level number.
  for (const LevelInfo& fields : *records) {
    std::string text;
    for (const std::string& field : fields) text += (text.empty() ? "" : "|") + field;
    levels.push_back(std::move(text));
  }

  const std::string stored = engine::Files::Join(assetFolderForInternet, chapterName);
  // From here on the update counts as applied, so every check has to come before this line. The
  // download is deleted only after the copy has succeeded.
  if (!engine::Files::Copy(path, stored, true)) return refuse("cannot store it");
  engine::Files::Delete(path);
  engine::Log::Write("Internet ab != null");

  for (AssetItem& item : assetList) {
    if (item.id != entry.id) continue;
    item.version = entry.version;
    item.file = entry.file;
    item.crc = entry.crc;
    break;  // the entry RefreshModel compared with
  }
  engine::Log::Write("文件名 " + entry.file + " 更新版本号");
  SaveAssetListToFile();

  rewrites_.push_back(StartSequence(RewriteChapter(entry.id, std::move(levels))));
}

// Both parameters are taken by value so that they live in the coroutine across its waits. The
// manager is looked up anew for each level, since it may be gone after a frame; index 0 is level 1
// of the chapter.
engine::Sequence AssetBundleManager::RewriteChapter(int32_t id, std::vector<std::string> levels) {
  for (size_t i = 0; i < levels.size(); ++i) {
    if (DataLevelManager* manager = DataLevelManager::Instance())
      manager->RewriteLevel(id, static_cast<int>(i) + 1, levels[i]);
    co_await engine::WaitFrame();
  }
}

void AssetBundleManager::Queue(const std::string& url, Callback<std::string> onDone) {
  Qov::AssetDownloader* downloader = Qov::AssetDownloader::Instance();
  if (!downloader) return;
  // Drops URLs whose task has ended without delivery. This must come before the push below: the
  // new URL has no task yet and would be dropped with them.
  std::erase_if(pending_, [&](const std::string& u) { return !downloader->IsTaskExisted(Qov::Utils::Md5Sum(u)); });
  pending_.push_back(url);
  downloader->DownloadFileDisableCache(
      url, 2.5f, 1,
      [this, url, onDone = std::move(onDone)](std::string path) {
        // Removed before onDone runs, so a delivered request no longer counts as pending while its
        // handler queues further ones.
        std::erase(pending_, url);
        onDone(std::move(path));
      },
      this);
}
