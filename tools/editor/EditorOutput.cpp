/*
 * Turns the cached level into CSV files in the level folder and estimates a target score from the
 * same text. The output, mode and score buttons first have the board save itself and stop if that
 * fails, because everything after it reads DataEditorCache and not the board. The two file buttons
 * then get a checked file name from the level input, build the text and pass it to SaveCsv. If the
 * file is already there, the name step opens the prompt and returns none, so nothing is written on
 * that press.
 */
#include "tools/editor/EditorOutput.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/ui/InputField.h"
#include "tools/editor/DataEditorCache.h"
#include "tools/editor/EditorBoard.h"
#include "tools/editor/EditorLevelText.h"
#include "tools/editor/EditorManager.h"

namespace {

// Falls back to the log when there is no manager, so the message is not lost.
void Notice(const std::string& text) {
  if (EditorManager* manager = EditorManager::Instance.Get()) manager->ShowNotice(text);
  else engine::Log::Write(text);
}

// A missing board counts as a failed save, so callers stop before using the cache.
bool SaveBoard() {
  EditorBoard* board = EditorBoard::Instance.Get();
  return board && board->SaveBoard();
}

std::string CacheText() {
  DataEditorCache* cache = DataEditorCache::Instance();
  return cache ? cache->GetCacheString() : std::string();
}

}  // namespace

std::string EditorOutput::LevelFolder() { return engine::Files::Join(engine::Files::DataFolder(), kLevelFolder); }

std::string EditorOutput::ScoreText() const { return inputFieldScore ? inputFieldScore->text() : std::string(kDefaultScore); }
std::string EditorOutput::LevelName() const { return inputFieldLevel ? inputFieldLevel->text() : std::string(); }

void EditorOutput::Show() {
  DataEditorCache* cache = DataEditorCache::Instance();
  const int score = cache ? cache->GetCacheScore() : 0;
  if (inputFieldScore) {
    // A cached score of 0, or no cache, resets the input. Any other cached score replaces only the
    // default text: with 2500 cached, "1000" becomes "2500", but a typed "1800" stays.
    if (score == 0) inputFieldScore->SetText(kDefaultScore);
    else if (inputFieldScore->text() == kDefaultScore) inputFieldScore->SetText(std::to_string(score));
  }
  EditorPanel::Show();
}

// Writes to number only on success, and number must not be null.
std::optional<std::string> EditorOutput::CheckedName(const std::string& prefix, int* number) const {
  const std::string name = LevelName();
  const std::optional<int> n = EditorLevelText::LevelNumberOf(name);
  if (!n) {
    Notice("the level name \"" + name + "\" holds no level number");
    return std::nullopt;
  }
  // An empty prefix keeps the typed name, any other keeps just its number: "Level12" with number
  // 12 gives "Level12.csv", or "Mode12.csv" with the prefix "Mode".
  const std::string file = (prefix.empty() ? name : prefix + std::to_string(*n)) + ".csv";
  // The name becomes a file name: nothing may lead out of the level folder.
  if (!engine::Files::IsSafeName(name + ".csv")) {
    Notice("the level name \"" + name + "\" cannot be a file name");
    return std::nullopt;
  }
  *number = *n;
  return file;
}

std::optional<std::string> EditorOutput::NewFileName(const std::string& prefix, int* number) {
  std::optional<std::string> file = CheckedName(prefix, number);
  // Either way to none has already told the user, by notice or by prompt, so callers just return.
  if (file && engine::Files::Exists(engine::Files::Join(LevelFolder(), *file))) {
    ShowOutputCheck();
    return std::nullopt;
  }
  return file;
}

bool EditorOutput::SaveCsv(const std::string& information, const std::string& pathname) {
  const std::optional<std::string> path = engine::Files::ResolveInside(LevelFolder(), pathname);
  // The closing line break is added here, so the text should come without one.
  if (!path || !engine::Files::Write(*path, information + "\n")) {
    Notice("could not write " + pathname);
    return false;
  }
  engine::Log::Write("wrote " + *path);
  return true;
}

bool EditorOutput::WriteLevelFile() {
  int number = 0;
  const std::optional<std::string> file = CheckedName("", &number);
  return file && SaveCsv(EditorLevelText::OutputLevelText(CacheText(), number), *file);
}

void EditorOutput::BtnOutput() {
  if (!SaveBoard()) return;
  int number = 0;
  const std::optional<std::string> file = NewFileName("", &number);
  if (file) SaveCsv(EditorLevelText::OutputLevelText(CacheText(), number), *file);
}

void EditorOutput::BtnReplace() {
  CloseOutputCheck();
  WriteLevelFile();
}

void EditorOutput::ShowOutputCheck() {
  if (mOutPutCheck) mOutPutCheck->SetActive(true);
}

void EditorOutput::CloseOutputCheck() {
  if (mOutPutCheck) mOutPutCheck->SetActive(false);
}

void EditorOutput::BtnOutputMode() {
  if (!SaveBoard()) return;
  int number = 0;
  const std::optional<std::string> file = NewFileName("Mode", &number);
  if (!file) return;
  // The mode text is built before any write, so a level with too few rows leaves no file behind.
  const std::optional<std::string> mode = EditorLevelText::ModeText(CacheText(), number);
  if (!mode) {
    Notice("a mode file needs more than " + std::to_string(EditorLevelText::kModeSkippedRows) + " rows");
    return;
  }
  SaveCsv(*mode, *file);
}

void EditorOutput::BtnTry() {
  if (EditorManager* manager = EditorManager::Instance.Get()) manager->BtnTry();
}

void EditorOutput::BtnCreateScore() {
  if (!SaveBoard()) return;
  // A missing input reads as empty text and is refused below like any other text that is no whole
  // number.
  const std::string typed = inputFieldDifficult ? inputFieldDifficult->text() : std::string();
  const std::optional<int> difficult = EditorLevelText::ReadInt(typed);
  if (!difficult) {
    Notice("the difficulty \"" + typed + "\" is not a whole number");
    return;
  }
  if (inputFieldScore) inputFieldScore->SetText(std::to_string(GetTargetScore(*difficult)));
}

int EditorOutput::GetTargetScore(int difficult) const { return EditorLevelText::GetTargetScore(difficult, CacheText()); }

void EditorOutput::ResetFieldScore() {
  if (inputFieldScore) inputFieldScore->SetText(kDefaultScore);
}

void EditorOutput::SetLevelText(const std::string& level) {
  if (inputFieldLevel) inputFieldLevel->SetText(level);
}
