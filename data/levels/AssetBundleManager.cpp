#include "data/levels/AssetBundleManager.h"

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
#include "framework/core/QovLog.h"

namespace {

struct Settings {
  std::optional<std::string> address;
  engine::WebOptions manifest;
  engine::WebOptions bundle;
};

engine::WebOptions DefaultManifestOptions() {
  engine::WebOptions o;
  o.connectTimeoutSeconds = 10;
  o.totalTimeoutSeconds = 20;
  o.maxBytes = 256 * 1024;
  return o;
}

engine::WebOptions DefaultBundleOptions() {
  engine::WebOptions o;
  o.connectTimeoutSeconds = 10;
  o.totalTimeoutSeconds = 120;
  o.maxBytes = 16 * 1024 * 1024;
  return o;
}

Settings& TheSettings() {
  static Settings s{std::nullopt, DefaultManifestOptions(), DefaultBundleOptions()};
  return s;
}

bool IsSafeBundleName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// The record is the first line of the asset, whatever line ends the update was written with.
std::string FirstLine(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  const size_t lf = out.find('\n');
  if (lf != std::string::npos) out.resize(lf);
  return out;
}

}  // namespace

void AssetBundleManager::SetContentServerAddress(std::optional<std::string> address) {
  TheSettings().address = std::move(address);
}

std::string AssetBundleManager::ContentServerAddress() {
  const Settings& s = TheSettings();
  if (s.address) return *s.address;
  return GameSaveData::GetData(ContentServerAddressKey);
}

void AssetBundleManager::SetDownloadOptions(const engine::WebOptions& manifest, const engine::WebOptions& bundle) {
  TheSettings().manifest = manifest;
  TheSettings().bundle = bundle;
}

void AssetBundleManager::ResetDownloadOptions() {
  TheSettings().manifest = DefaultManifestOptions();
  TheSettings().bundle = DefaultBundleOptions();
}

void AssetBundleManager::Awake() {
  ReadAssetListFromFile();
  assetFolderForInternet = engine::Files::Join(engine::Files::DataFolder(), "InternetLevel");
  if (!engine::Platform::IsEditorProfile() && !engine::Files::IsFolder(assetFolderForInternet))
    engine::Files::CreateFolder(assetFolderForInternet);
}

void AssetBundleManager::OnDestroy() {
  if (inFlight_ != 0) engine::Web::Cancel(inFlight_);
  inFlight_ = 0;
  downloads_.clear();
  running_ = false;
  Singleton<AssetBundleManager>::OnDestroy();
}

void AssetBundleManager::ReadAssetListFromFile() {
  assetList = GameSaveData::Load<std::vector<AssetItem>>(DataLevelManifestName).value_or(std::vector<AssetItem>{});
  for (int c = 1; c <= LevelProgress::menuCount; ++c) {
    if (assetList.size() >= static_cast<size_t>(c)) continue;
    assetList.emplace_back(c, "chapter" + std::to_string(c), 1, 0u);
    engine::Log::Write("Init ReadAssetListFromFile");
  }
  SaveAssetListToFile();
}

void AssetBundleManager::SaveAssetListToFile() { GameSaveData::Save(DataLevelManifestName, assetList); }

bool AssetBundleManager::IsBusy() const {
  if (running_ || !downloads_.empty()) return true;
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
  checkStarted_ = true;
  DOWN_LOAD_URL = address + std::string(ContentPath);
  Download manifest;
  manifest.url = DOWN_LOAD_URL + "/manifest.json";
  manifest.path = engine::Files::Join(assetFolderForInternet, "manifest.json");
  manifest.options = TheSettings().manifest;
  manifest.onDone = [this](const std::string& path) { OnManifest(path); };
  Queue(std::move(manifest));
}

void AssetBundleManager::OnManifest(const std::string& path) {
  std::optional<std::string> text = engine::Files::ReadText(path);
  std::string error = "cannot read " + path;
  std::optional<std::vector<AssetItem>> manifest;
  if (text) manifest = engine::JsonFromText<std::vector<AssetItem>>(*text, &error);
  if (!manifest) {
    engine::Log::Write("Chapter update manifest cannot be read");
    engine::Log::Error(error);
    return;
  }
  for (const AssetItem& entry : *manifest) RefreshModel(entry.file, entry.id, entry.version, entry.crc);
}

void AssetBundleManager::RefreshModel(const std::string& assetBundleName, int32_t id, int32_t version, uint32_t crc) {
  AssetItem* local = nullptr;
  for (AssetItem& item : assetList)
    if (item.id == id) local = &item;
  if (!local) return;
  engine::Log::Write("文件名 " + assetBundleName + " 本地版本 " + std::to_string(local->version) + " 网络版本 " +
                     std::to_string(version));
  if (local->version >= version && local->file == assetBundleName) return;
  // The name is stored and compared, and must stay a plain name.
  if (!IsSafeBundleName(assetBundleName)) {
    engine::Log::Warning("Chapter update refused: bundle name \"" + assetBundleName + "\"");
    return;
  }
  if (DOWN_LOAD_URL.empty()) return;
  const AssetItem entry(id, assetBundleName, version, crc);
  Download chapter;
  chapter.url = DOWN_LOAD_URL + "/chapter" + std::to_string(id) + "_" + std::to_string(version);
  chapter.path = engine::Files::Join(assetFolderForInternet, "chapter" + std::to_string(id) + ".download");
  chapter.options = TheSettings().bundle;
  chapter.onDone = [this, entry](const std::string& path) { OnChapter(path, entry); };
  Queue(std::move(chapter));
}

void AssetBundleManager::OnChapter(const std::string& path, const AssetItem& entry) {
  const std::string chapterName = "chapter" + std::to_string(entry.id);
  auto refuse = [&](const std::string& why) {
    engine::Log::Warning("Chapter update " + chapterName + " version " + std::to_string(entry.version) +
                         " refused: " + why);
    engine::Log::Write("Internet ab == null");
    engine::Files::Delete(path);
  };

  if (entry.crc == 0) return refuse("the manifest gives no CRC");
  std::optional<uint32_t> crc = engine::Crc32OfFile(path);
  if (!crc || *crc != entry.crc) return refuse("CRC does not match");
  std::unique_ptr<engine::Bundle> bundle = engine::Bundle::Open(path);
  if (!bundle) return refuse("not a bundle");

  const int count = LevelProgress::GetOneMenuMaxLevels(entry.id);
  const int first = LevelProgress::ProgressTranslateToId(entry.id, 1);
  std::vector<std::string> levels;
  for (int i = 0; i < count; ++i) {
    const std::string asset = "Level" + std::to_string(first + i);
    std::optional<std::string> text = bundle->ReadText(asset);
    if (!text) return refuse("no " + asset);
    std::string line = FirstLine(std::move(*text));
    if (!LevelRecord::Read(line, chapterName + " update " + asset)) return refuse(asset + " fails the record checks");
    levels.push_back(std::move(line));
  }

  const std::string stored = engine::Files::Join(assetFolderForInternet, chapterName);
  if (!engine::Files::Copy(path, stored, true)) return refuse("cannot store it");
  engine::Files::Delete(path);
  engine::Log::Write("Internet ab != null");

  for (AssetItem& item : assetList) {
    if (item.id != entry.id) continue;
    item.version = entry.version;
    item.file = entry.file;
    item.crc = entry.crc;
  }
  engine::Log::Write("文件名 " + entry.file + " 更新版本号");
  SaveAssetListToFile();

  rewrites_.push_back(StartSequence(RewriteChapter(entry.id, std::move(levels))));
}

engine::Sequence AssetBundleManager::RewriteChapter(int32_t id, std::vector<std::string> levels) {
  for (size_t i = 0; i < levels.size(); ++i) {
    if (DataLevelManager* manager = DataLevelManager::Instance())
      manager->RewriteLevel(id, static_cast<int>(i) + 1, levels[i]);
    co_await engine::WaitFrame();
  }
}

void AssetBundleManager::Queue(Download download) {
  downloads_.push_back(std::move(download));
  RunNext();
}

void AssetBundleManager::RunNext() {
  if (running_ || downloads_.empty()) return;
  running_ = true;
  const Download& next = downloads_.front();
  std::weak_ptr<engine::LifeState> life = Life();
  inFlight_ = engine::Web::Download(next.url, next.path, next.options, [this, life](engine::WebResult result) {
    std::shared_ptr<engine::LifeState> alive = life.lock();
    if (!alive || !alive->alive) return;
    inFlight_ = 0;
    running_ = false;
    if (downloads_.empty()) return;
    if (result.ok) {
      Download done = std::move(downloads_.front());
      downloads_.pop_front();
      if (done.onDone) done.onDone(result.filePath.empty() ? done.path : result.filePath);
    } else {
      Download& failed = downloads_.front();
      QovLog::Warning("AssetDownloader: " + result.error);
      if (failed.retry > 0) {
        --failed.retry;
      } else {
        engine::Log::Write("Download dropped: " + failed.url);
        downloads_.pop_front();
      }
    }
    RunNext();
  });
}
