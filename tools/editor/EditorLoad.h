#pragma once
// The load panel: puts an existing level on the editor board from a test-level text, a level file
// of the editor's level folder, a level shipped with the game or a picture whose pixels become
// coloured bricks. While it is shown the up and down arrows load the previous or next level from
// the last source. A load that fails shows the notice and leaves the editor as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "tools/editor/EditorLevelText.h"
#include "tools/editor/EditorPanel.h"

namespace engine {
class InputField;
class Text;
}

// A decoded picture: RGBA rows from the top.
struct EditorPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // A PNG or JPG file; none when it cannot be read.
  static std::optional<EditorPicture> Load(const std::string& path);
};

class EditorLoad : public EditorPanel {
  ENGINE_TYPE_NAME("EditorLoad")
 public:
  enum class LoadPath { none = 0, Res = 1, Stream = 2, AssetBundle = 3, Image = 4 };
  static constexpr int kShippedLevelLimit = 1000;
  static constexpr int kPictureCount = 500;
  static constexpr int kSummaryFiles = 65;
  static constexpr int kSummaryMaxColumns = 18;
  // Pictures loaded by button come from here, under the editor's data folder.
  static constexpr const char* kPictureFolder = "EditorPictures";

  engine::Ref<engine::InputField> inputFieldLevel;
  engine::Ref<engine::SceneObject> mStreamPathCheck, mResourcesPathCheck, mABPathCheck;
  engine::Ref<engine::SceneObject> mLoadCheck;
  engine::Ref<engine::Text> textLoadCheck;
  std::optional<EditorPicture> rawImage;
  int32_t currentLevel = 0;
  LoadPath loadPath = LoadPath::none;
  bool isClickToLoad = false;
  std::vector<std::optional<EditorPicture>> textures{std::nullopt};

  void Update() override;
  void BtnResourcesPath();
  void BtnStreamPath();
  void BtnABPath();
  void BtnLoad();
  void BtnLoadImageLevel();
  void ClickToLoadLevel();
  // False (notice shown, editor kept) when the text is no level.
  bool CreateMap(const std::string& info);
  // Puts a level text on the board through the editor cache (board size from its columns unless
  // given) and names it in the output panel; false with the reason, editor kept, when it is no level.
  static bool OpenOnBoard(const std::string& info, std::optional<int> sizeIndex, const std::string& outputName,
                          std::string* why);
  void AsyncLoadFile(const std::string& filename);
  static EditorBoardSize GetColNRow(int col) { return EditorLevelText::GetColNRow(col); }
  static int GetBoardSizeIndex(int columncount) { return EditorLevelText::GetBoardSizeIndex(columncount); }
  static std::string ReplaceBrickType(const std::string& strtype) { return EditorLevelText::ReplaceBrickType(strtype); }
  void ShowLoadCheck(const std::string& why);
  void CloseLoadCheck();
  void OutputMyLevelInfo();
  static bool SaveCsv(const std::string& information, const std::string& pathname);
  static bool CheckEmptyRow(const std::vector<std::string>& cells) { return EditorLevelText::CheckEmptyRow(cells); }
  // The arrow keys of this frame stepped the level: the board leaves them alone.
  bool UsedArrowsThisFrame() const;

 private:
  void ChooseCheck(engine::SceneObject* chosen);
  int64_t arrowFrame_ = -1;
};
