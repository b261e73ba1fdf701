#pragma once
// The output panel: writes the level being made as a level file (LevelN.csv) or a mode file
// (ModeN.csv) into the editor's level folder, starts test play and estimates the target score.
// An existing file is overwritten only through the prompt's replace button.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "tools/editor/EditorPanel.h"

namespace engine {
class Button;
class InputField;
}

class EditorOutput : public EditorPanel {
  ENGINE_TYPE_NAME("EditorOutput")
 public:
  static constexpr const char* kDefaultScore = "1000";
  // The level files live here, under the editor's data folder.
  static constexpr const char* kLevelFolder = "EditorLevels";

  engine::Ref<engine::InputField> inputFieldLevel, inputFieldScore, inputFieldDifficult;
  engine::Ref<engine::Button> outputButton;
  engine::Ref<engine::SceneObject> mOutPutCheck;

  void Show() override;
  void BtnOutput();
  void BtnReplace();
  void ShowOutputCheck();
  void CloseOutputCheck();
  void BtnOutputMode();
  void BtnTry();
  void BtnCreateScore();
  int GetTargetScore(int difficult) const;
  void ResetFieldScore();
  void SetLevelText(const std::string& level);
  // Writes the text and a line break to the level folder, whole or not at all.
  static bool SaveCsv(const std::string& information, const std::string& pathname);
  // The folder of the level files.
  static std::string LevelFolder();
  // The score input as typed.
  std::string ScoreText() const;
  std::string LevelName() const;

 private:
  // The file of the level input, or none (with the notice) for a name that cannot be one.
  std::optional<std::string> CheckedName(const std::string& prefix, int* number) const;
  bool WriteLevelFile();
  // CheckedName for a file that is not there yet; an existing one shows the overwrite prompt.
  std::optional<std::string> NewFileName(const std::string& prefix, int* number);
};
