#pragma once
// The controller of the level-editor scene: the editor's settings (board size, page on show, ball
// count, brick rank, ice status, colourful flag), its keys and buttons, the common shapes, the
// choice box and the failure notice. The whole editor reaches it through Instance.
//   EditorManager::Instance->BtnPlusPage();
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class InputField;
class Text;
}
class EditorBoard;
class EditorClear;
class EditorLoad;
class EditorOutput;
class EditorPage;
class EditorPanel;
class EditorShape;

class EditorManager : public engine::Component {
  ENGINE_TYPE_NAME("EditorManager")
 public:
  static constexpr int kMaxStatus = 3;
  static constexpr int kIceStep = 200;
  static constexpr int kRandomKinds = 5;
  // What the number inputs take: ranks and balls up to these.
  static constexpr int kMaxBrickRank = 1000000;
  static constexpr int kMaxBallCount = 10000000;
  static constexpr float kCommonShapeScale = 48.0f / 65.0f;
  static constexpr float kChooseScale = 10.0f / 13.0f;
  static constexpr float kNoticeSeconds = 4.0f;
  static constexpr std::array<int, 8> kCommonShapes{1, 11, 12, 6, 2, 3, 4, 5};
  static const std::vector<int>& BasePage();
  static const std::vector<int>& UnitePage();
  static const std::vector<int>& ObstaclePage();

  static inline engine::Ref<EditorManager> Instance;

  EditorBoard* editorBoard = nullptr;
  EditorPage* editorPage = nullptr;
  EditorOutput* editorOutput = nullptr;
  EditorClear* editorClear = nullptr;
  EditorLoad* editorLoad = nullptr;
  EditorPanel* editorReplace = nullptr;  // the remaker's panel
  std::vector<engine::Ref<engine::SceneObject>> mBoardSizes;
  engine::Ref<engine::Text> textPage, textBrickCount, textTotalBrickRank, textBoardSize, textNotice;
  engine::Ref<engine::InputField> inputBallCount, inputBrickRank;
  std::vector<engine::Ref<engine::SceneObject>> mStatusIcon;
  engine::Ref<engine::Image> imgStatus;
  int32_t statusIndex = 0;
  engine::Transform* commonShapeParent = nullptr;
  engine::Transform* chooseParent = nullptr;
  engine::Ref<EditorShape> chooseEditorShape;
  int32_t boardSizeIndex = 0;
  int32_t rowCount = 13;
  int32_t columnCount = 11;
  float brickScaleRate = 1.0f;
  int32_t mapPageIndex = 0;
  bool isColorful = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The integers in the inputs; none (with the notice) when an input holds no whole number.
  std::optional<int> ballCount();
  std::optional<int> currentBrickRank();

  void BtnLoad();
  void BtnOutput();
  void BtnReplace();
  void BtnClear();
  void BtnShowPage();
  void BtnTry();
  void BtnSave();
  void BtnEraser();
  void BtnBrickNum();
  void BtnPlusBoardSize();
  void BtnMinusBoardSize();
  void BtnPlusPage();
  void BtnMinusPage();
  void BtnPlusBallCount();
  void BtnMinusBallCount();
  void BtnPlusBrickRank();
  void BtnMinusBrickRank();
  void BtnPlusBrickTotalRank();
  void BtnMinusBrickTotalRank();
  void BtnPlusStatus();
  void BtnMinusStatus();
  void BtnRandomMode();
  void SetIsColorful();

  void SetBoardSizeIndex(int sizeindex);
  void SetSizeCount(int sizeindex);
  void SetBallCount(int count);
  void UpdateBrickText();
  void DelayUpdateText();
  void ClearAllData();
  void SetChooseEditorShape(EditorShape* shape);
  void InitCommonShape();

  // The placing rules of the page on show: on page 0 nothing on rows 0 and 1 and no fixed piece
  // on the top row; on later pages no fixed piece at all.
  bool CanPlaceAt(int row, bool isFixed) const;
  // The colour given to placed bricks (the status image's), as six hex digits.
  std::string StatusColor() const;
  // Any panel shown over the board.
  bool AnyPanelShown() const;
  // Logs a refusal and shows it for a few seconds.
  void ShowNotice(const std::string& text);
  // The "editor" section of the state dump.
  nlohmann::ordered_json DumpState() const;

 private:
  void ShowOnly(std::vector<engine::Ref<engine::SceneObject>>& markers, int index);
  void StepInput(engine::InputField* input, int delta, int maximum, const char* what);
  void StepBoardSize(int delta);
  void SetStatusImage(bool opaque);
  void UpdatePageText();
  uint64_t noticeSerial_ = 0;
};
