/*
 * Turns what the user picked into one level text and puts it on the board through OpenOnBoard,
 * which writes the editor cache, resets the manager and rebuilds the map. BtnLoad picks the source
 * by the active check mark, while BtnLoadImageLevel builds the text from pixels. ClickToLoadLevel
 * repeats the last source for currentLevel by raising isClickToLoad, which the two loaders take
 * down again. loadPath is set after a load has succeeded, so a failed one leaves the source to
 * repeat unchanged.
 */
#include "tools/editor/EditorLoad.h"

#include "data/levels/DataLevelManager.h"
#include "data/levels/LevelRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Files.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tools/editor/DataEditorCache.h"
#include "tools/editor/EditorBoard.h"
#include "tools/editor/EditorManager.h"
#include "tools/editor/EditorOutput.h"

namespace {

// Far above any level file.
constexpr uint64_t kMaxLevelFileBytes = 4u << 20;

// Puts a split level back into one text, since CreateMap takes text and splits it again: the
// fields 1, 0 and 11 become "1|0|11".
std::string Joined(const LevelInfo& fields) {
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) text += (i ? "|" : "") + fields[i];
  return text;
}

// Gives none for a name that does not resolve inside the level folder, for a missing file and when
// the capped read gives nothing; callers treat these alike.
std::optional<std::string> ReadLevelFile(const std::string& file) {
  const std::optional<std::string> path = engine::Files::ResolveInside(EditorOutput::LevelFolder(), file);
  if (!path || !engine::Files::IsFile(*path)) return std::nullopt;
  return engine::Files::ReadCapped(*path, kMaxLevelFileBytes);
}

// The same picture always gives the same values, so loading it twice gives the same level.
uint32_t SeedOf(const EditorPicture& picture) {
  // FNV-1a over the pixel bytes; the unsigned product wraps at 32 bits by design. The width goes
  // in last, so a 2 by 1 and a 1 by 2 picture with the same eight bytes still get different seeds.
  uint32_t h = 2166136261u;
  for (uint8_t b : picture.rgba) h = (h ^ b) * 16777619u;
  return h ^ static_cast<uint32_t>(picture.width);
}

}  // namespace

// Compares frame numbers, so the answer lapses by itself on the next frame; the starting -1
// matches no frame.
bool EditorLoad::UsedArrowsThisFrame() const { return arrowFrame_ == engine::Time::frameCount(); }

void EditorLoad::Update() {
  if (!isShow() || engine::InputField::AnyFocused()) return;
  // Noted before the load runs, and even when there is no last source to repeat.
  if (engine::Input::GetKeyDown(engine::KeyCode::UpArrow) || engine::Input::GetKeyDown(engine::KeyCode::DownArrow))
    arrowFrame_ = engine::Time::frameCount();
  if (engine::Input::GetKeyDown(engine::KeyCode::UpArrow)) {
    --currentLevel;
    ClickToLoadLevel();
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::DownArrow)) {
    ++currentLevel;
    ClickToLoadLevel();
  }
}

// The marks are themselves the stored choice: BtnLoad reads which one is active. Switching all
// three here keeps at most one on.
void EditorLoad::ChooseCheck(engine::SceneObject* chosen) {
  for (engine::SceneObject* mark : {mStreamPathCheck.Get(), mResourcesPathCheck.Get(), mABPathCheck.Get()})
    if (mark) mark->SetActive(mark == chosen);
}

void EditorLoad::BtnResourcesPath() { ChooseCheck(mResourcesPathCheck.Get()); }
void EditorLoad::BtnStreamPath() { ChooseCheck(mStreamPathCheck.Get()); }
void EditorLoad::BtnABPath() { ChooseCheck(mABPathCheck.Get()); }

void EditorLoad::ClickToLoadLevel() {
  switch (loadPath) {
    case LoadPath::none: return;
    case LoadPath::Res: BtnResourcesPath(); break;
    case LoadPath::Stream: BtnStreamPath(); break;
    case LoadPath::AssetBundle: BtnABPath(); break;
    case LoadPath::Image: break;
  }
  // Tells the loader to use currentLevel instead of the typed name. It is raised after the switch,
  // so the early return for no source leaves no stale flag for the next button press.
  isClickToLoad = true;
  if (loadPath == LoadPath::Image) BtnLoadImageLevel();
  else BtnLoad();
}

// Trims and validates the text first, then clears the old level and builds the new one. A missing
// manager, cache or board also gives false, but leaves the reason empty.
bool EditorLoad::OpenOnBoard(const std::string& text, std::optional<int> sizeIndex, const std::string& outputName,
                             std::string* why) {
  // A level file ends with a line break after its last field.
  std::string info = text;
  while (!info.empty() && (info.back() == '\n' || info.back() == '\r' || info.back() == ' ')) info.pop_back();
  EditorManager* manager = EditorManager::Instance.Get();
  DataEditorCache* cache = DataEditorCache::Instance();
  EditorBoard* board = EditorBoard::Instance.Get();
  if (!manager || !cache || !board) return false;
  // Checked before anything is cleared: a text that is no level leaves the editor as it was.
  std::string reason;
  const std::optional<LevelInfo> fields = LevelRecord::Validate(LevelRecord::Split(info), "loaded level", &reason);
  if (!fields) {
    if (why) *why = "not a level: " + reason;
    return false;
  }
  // The order matters: both clears come before the new text is stored, and the manager takes over
  // the size before the map is built, so its row and column counts already fit the new level.
  cache->ClearCacheString();
  manager->ClearAllData();
  const int columns = LevelRecord::ParseInt((*fields)[LevelRecord::Columns]).value_or(0);
  // Without a given index the column count decides: 15 columns give index 2, the 18 by 15 board,
  // and a count outside the table gives index 0.
  cache->SetCacheSizeIndex(sizeIndex.value_or(GetBoardSizeIndex(columns)));
  cache->SaveCacheString(info);
  manager->SetBoardSizeIndex(cache->GetCacheSizeIndex());
  board->CreateCacheMap(true);
  if (manager->editorOutput && !outputName.empty()) manager->editorOutput->SetLevelText(outputName);
  return true;
}

// Callers close the panel and record the source after this returns true.
bool EditorLoad::CreateMap(const std::string& text) {
  std::string why;
  if (OpenOnBoard(text, std::nullopt, inputFieldLevel ? inputFieldLevel->text() : std::string(), &why)) return true;
  if (!why.empty()) ShowLoadCheck(why);
  return false;
}

void EditorLoad::BtnLoad() {
  const std::string typed = inputFieldLevel ? inputFieldLevel->text() : std::string();
  std::optional<int> number = EditorLevelText::LevelNumberOf(typed);
  std::string name = typed;
  // An arrow step replaces both the name and the number, so currentLevel 12 loads "Level12"
  // whatever the input holds. The flag is used up here, before any of the failure returns.
  if (isClickToLoad) {
    name = "Level" + std::to_string(currentLevel);
    number = currentLevel;
    isClickToLoad = false;
  }
  // The name becomes part of a path below, so it is checked before any path is built.
  if (!engine::Files::IsSafeName(name)) {
    ShowLoadCheck("the level name \"" + name + "\" cannot be a file name");
    return;
  }
  std::string text;
  LoadPath source = LoadPath::none;
  if (mResourcesPathCheck && mResourcesPathCheck->activeSelf()) {
    // The name with .txt is tried first, then the bare name, so input that already carries its
    // extension works too.
    std::optional<std::string> path = engine::Files::AssetsPath("TestLevel/" + name + ".txt");
    if (!path || !engine::Files::IsFile(*path)) path = engine::Files::AssetsPath("TestLevel/" + name);
    const std::optional<std::string> read =
        path && engine::Files::IsFile(*path) ? engine::Files::ReadCapped(*path, kMaxLevelFileBytes) : std::nullopt;
    if (!read) {
      ShowLoadCheck("there is no test level " + name);
      return;
    }
    text = *read;
    source = LoadPath::Res;
  } else if (mStreamPathCheck && mStreamPathCheck->activeSelf()) {
    // AsyncLoadFile reads the file before it returns and does its own closing and recording, so
    // nothing below may run for this source.
    AsyncLoadFile(name);
    return;
  } else {
    // With neither of the other marks active the shipped levels are the source; they go by number,
    // from 1 to 999.
    if (!number || *number < 1 || *number >= kShippedLevelLimit) {
      ShowLoadCheck("there is no shipped level \"" + typed + "\"");
      return;
    }
    DataLevelManager* levels = DataLevelManager::Instance();
    const std::optional<LevelInfo> info = levels ? levels->GetLevelInfo(*number, false) : std::nullopt;
    if (!info) {
      ShowLoadCheck("the shipped levels are not loaded yet");
      return;
    }
    text = Joined(*info);
    source = LoadPath::AssetBundle;
  }
  if (!CreateMap(text)) return;
  Close();
  // A name without digits records 0, so the next down arrow asks for level 1.
  currentLevel = number.value_or(0);
  loadPath = source;
}

void EditorLoad::AsyncLoadFile(const std::string& filename) {
  const int number = EditorLevelText::LevelNumberOf(filename).value_or(0);
  const std::optional<std::string> text = ReadLevelFile(filename + ".csv");
  if (!text || text->empty()) {
    ShowLoadCheck("there is no level file " + filename + ".csv");
    return;
  }
  if (!CreateMap(*text)) return;
  Close();
  loadPath = LoadPath::Stream;
  currentLevel = number;
}

void EditorLoad::BtnLoadImageLevel() {
  const EditorPicture* picture = nullptr;
  if (isClickToLoad) {
    isClickToLoad = false;
    // The list starts with one empty entry, so the first arrow step fills it; with 500 entries it
    // is then kept and the files are not read again. An unreadable picture still takes its place,
    // which keeps picture n at index n - 1.
    if (textures.size() <= 9) {
      textures.clear();
      for (int i = 1; i <= kPictureCount; ++i) {
        const std::string name = (i < 10 ? "New/0" : "New/") + std::to_string(i) + ".png";
        const std::optional<std::string> path = engine::Files::AssetsPath(name);
        textures.push_back(path ? EditorPicture::Load(*path) : std::nullopt);
      }
    }
    if (currentLevel < 1 || currentLevel > static_cast<int>(textures.size()) ||
        !textures[static_cast<size_t>(currentLevel - 1)]) {
      ShowLoadCheck("there is no picture " + std::to_string(currentLevel));
      return;
    }
    picture = &*textures[static_cast<size_t>(currentLevel - 1)];
  } else {
    const std::string typed = inputFieldLevel ? inputFieldLevel->text() : std::string();
    currentLevel = EditorLevelText::LevelNumberOf(typed).value_or(0);
    // The panel's picture: the one named in the input, from the editor's picture folder.
    if (engine::Files::IsSafeName(typed + ".png")) {
      if (std::optional<std::string> path = engine::Files::ResolveInside(
              engine::Files::Join(engine::Files::DataFolder(), kPictureFolder), typed + ".png"))
        if (std::optional<EditorPicture> read = EditorPicture::Load(*path)) rawImage = std::move(read);
    }
    if (!rawImage) {
      ShowLoadCheck("there is no picture " + typed);
      return;
    }
    picture = &*rawImage;
  }
  // The shared generator is seeded for this one conversion and put back before any return, so
  // later draws elsewhere go on as if no picture had been loaded.
  const engine::Random::State saved = engine::Random::GetState();
  engine::Random::InitState(SeedOf(*picture));
  const std::optional<std::string> text = EditorLevelText::PictureLevelText(picture->width, picture->height, picture->rgba);
  engine::Random::SetState(saved);
  if (!text) return;
  if (!CreateMap(*text)) return;
  // Has to follow CreateMap, because the ClearAllData inside it switches the colourful flag off.
  if (EditorManager* manager = EditorManager::Instance.Get()) manager->SetIsColorful();
  Close();
  loadPath = LoadPath::Image;
}

void EditorLoad::ShowLoadCheck(const std::string& why) {
  engine::Log::Write("load failed: " + why);
  if (textLoadCheck) textLoadCheck->SetText(why);
  if (mLoadCheck) mLoadCheck->SetActive(true);
}

void EditorLoad::CloseLoadCheck() {
  if (mLoadCheck) mLoadCheck->SetActive(false);
}

bool EditorLoad::SaveCsv(const std::string& information, const std::string& pathname) {
  return EditorOutput::SaveCsv(information, pathname + ".csv");
}

// Writes one line for each readable level file from 1 to 65 with at most 18 columns. Nothing is
// validated here, hence the field count check before the type grid is read.
void EditorLoad::OutputMyLevelInfo() {
  std::string summary;
  for (int i = 1; i <= kSummaryFiles; ++i) {
    const std::optional<std::string> text = ReadLevelFile("Level" + std::to_string(i) + ".csv");
    if (!text || text->empty()) continue;
    const LevelInfo fields = LevelRecord::Split(*text);
    if (fields.size() <= LevelRecord::TypeGrid) continue;
    const std::optional<int> columns = LevelRecord::ParseInt(fields[LevelRecord::Columns]);
    if (!columns || *columns > kSummaryMaxColumns) continue;
    const LevelGridText rows = DataLevelManager::SplitStrAndChangeToListString(fields[LevelRecord::TypeGrid]);
    // Counts empty rows from the start of the grid and stops at the first row with a piece; gaps
    // further on count as real rows. 13 rows with 2 empty ones in front give rowcount 13 and
    // realrowcount 11.
    size_t empty = 0;
    while (empty < rows.size() && CheckEmptyRow(rows[empty])) ++empty;
    summary += "level " + std::to_string(i) + " rowcount = " + std::to_string(rows.size()) +
               " realrowcount = " + std::to_string(rows.size() - empty) + "\n";
  }
  SaveCsv(summary, "myrowcount");
}
