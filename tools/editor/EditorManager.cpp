/*
 * Holds the state the editor's parts share (page index, board size, status, colourful flag) and
 * turns buttons and shortcut keys into calls on the board and the panels. The board does the work
 * on the cells; this class changes its own state around those calls and then refreshes the labels.
 * The order matters when turning pages: the board records the page on show before the index moves.
 * Numbers typed into inputs pass through ReadInput, which reports a bad value itself, so callers
 * just stop when they get none.
 */
#include "tools/editor/EditorManager.h"

#include <algorithm>

#include "data/levels/DataLevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/StateDump.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gameplay/NewParent.h"
#include "tools/editor/DataEditorCache.h"
#include "tools/editor/EditorBoard.h"
#include "tools/editor/EditorClear.h"
#include "tools/editor/EditorLevelText.h"
#include "tools/editor/EditorLoad.h"
#include "tools/editor/EditorOutput.h"
#include "tools/editor/EditorPage.h"
#include "tools/editor/EditorShape.h"

namespace {

constexpr const char* kGameScene = "MainScene";
constexpr float kBoardColumns = 11.0f;

// Reads the counts one frame after the request. The manager may be gone by then, so the reference
// is tested after the wait.
engine::Sequence UpdateTextNextFrame(engine::Ref<EditorManager> manager) {
  co_await engine::WaitFrames(1);
  if (manager) manager->UpdateBrickText();
}

engine::Sequence HideNotice(engine::Ref<engine::Text> notice, float seconds, uint64_t serial, const uint64_t* current) {
  co_await engine::WaitSeconds(seconds);
  // A later notice keeps the label.
  if (notice && serial == *current) notice->SetText("");
}

}  // namespace

// Built once, on the first call, and shared from then on. It has 47 codes: eight listed, 7 to 30,
// five more, and 60 to 69.
const std::vector<int>& EditorManager::BasePage() {
  static const std::vector<int> codes = [] {
    std::vector<int> c{1, 2, 3, 4, 5, 6, 58, 59};
    for (int code = 7; code <= 30; ++code) c.push_back(code);
    c.insert(c.end(), {45, 46, 56, 57, 37});
    for (int code = 60; code <= 69; ++code) c.push_back(code);
    return c;
  }();
  return codes;
}

const std::vector<int>& EditorManager::UnitePage() {
  static const std::vector<int> codes{87, 89, 90, 91, 92, 93, 81, 82, 83, 84, 85, 86, 88, 33, 34, 35, 36, 31, 32};
  return codes;
}

// No code here appears in the base or unite lists, so a code belongs to one of the three pages;
// keep that when adding one.
const std::vector<int>& EditorManager::ObstaclePage() {
  static const std::vector<int> codes{55, 53, 54, 49, 50, 43, 44, 51, 52, 47, 48, 41, 42, 100,
                                      102, 103, 104, 105, 106, 94, 95, 96, 97, 98, 99, 101, 107};
  return codes;
}

void EditorManager::Awake() {
  Instance = engine::Ref<EditorManager>(this);
  engine::Ref<EditorManager> self(this);
  // The callback holds a reference instead of the bare pointer and gives an empty value once the
  // manager is gone.
  engine::StateDump::AddSection("editor", [self] { return self ? self->DumpState() : nlohmann::ordered_json(); });
  // The load panel reads the levels shipped with the game.
  if (DataLevelManager* levels = DataLevelManager::Instance()) levels->Init();
}

void EditorManager::OnDestroy() {
  // If another manager has already taken over Instance, the scale and the dump section belong to
  // that one, and this one must leave them alone.
  if (Instance.Get() != this) return;
  Instance.Reset();
  NewParent::editorBoardScale = 1.0f;
  engine::StateDump::RemoveSection("editor");
}

void EditorManager::Start() {
  UpdatePageText();
  InitCommonShape();
  ShowOnly(mStatusIcon, statusIndex);
}

void EditorManager::Update() {
  // Typing into an input never doubles as a command.
  if (engine::InputField::AnyFocused()) return;
  using engine::Input;
  using engine::KeyCode;
  // These are separate tests, so keys pressed in the same frame all act, in this order.
  if (Input::GetKeyDown(KeyCode::L)) BtnLoad();
  if (Input::GetKeyDown(KeyCode::T)) BtnTry();
  if (Input::GetKeyDown(KeyCode::S)) BtnSave();
  if (Input::GetKeyDown(KeyCode::O)) BtnOutput();
  if (Input::GetKeyDown(KeyCode::R)) BtnReplace();
  if (Input::GetKeyDown(KeyCode::E)) BtnEraser();
  if (Input::GetKeyDown(KeyCode::B)) BtnBrickNum();
  if (Input::GetKeyDown(KeyCode::C)) BtnClear();
}

// Each notice takes the next serial number, and its hide sequence clears the label only if that
// number is still current. When notice 2 follows notice 1 quickly, the first sequence finds 2 and
// stops, so the second text gets its full time.
void EditorManager::ShowNotice(const std::string& text) {
  engine::Log::Write("EditorManager: " + text);
  engine::Text* notice = textNotice.Get();
  if (!notice) return;
  notice->SetText(text);
  const int serial = ++noticeSerial_;
  StartSequence(HideNotice(textNotice, kNoticeSeconds, serial, &noticeSerial_));
}

// A missing input reads as empty text and is refused like any other bad entry, such as "12a" or
// -3. The notice is shown here, so even a plain call of ballCount() or currentBrickRank() can
// bring one up.
static std::optional<int> ReadInput(EditorManager* manager, engine::InputField* input, int maximum, const char* what) {
  const std::string text = input ? input->text() : std::string();
  const std::optional<int> value = EditorLevelText::ReadInt(text);
  if (!value || *value < 0 || *value > maximum) {
    manager->ShowNotice(std::string("the ") + what + " \"" + text + "\" is not a whole number from 0 to " +
                        std::to_string(maximum));
    return std::nullopt;
  }
  return value;
}

std::optional<int> EditorManager::ballCount() { return ReadInput(this, inputBallCount.Get(), kMaxBallCount, "ball count"); }
std::optional<int> EditorManager::currentBrickRank() {
  return ReadInput(this, inputBrickRank.Get(), kMaxBrickRank, "brick rank");
}

void EditorManager::BtnLoad() {
  if (editorLoad) editorLoad->Show();
}
void EditorManager::BtnOutput() {
  if (editorOutput) editorOutput->Show();
}
void EditorManager::BtnReplace() {
  if (editorReplace) editorReplace->Show();
}
void EditorManager::BtnClear() {
  if (editorClear) editorClear->Show();
}
void EditorManager::BtnShowPage() {
  if (editorPage) editorPage->Show();
}

void EditorManager::BtnTry() {
  // A board that cannot be saved keeps the user in the editor. The mode flag is set before the
  // scene change so that it is in place when the game scene starts.
  if (!editorBoard || !editorBoard->SaveBoard()) return;
  if (DataEditorCache* cache = DataEditorCache::Instance()) cache->isEditorMode = true;
  engine::SceneManager::LoadScene(kGameScene);
}

void EditorManager::BtnSave() {
  if (editorBoard) editorBoard->SaveBoard();
}
void EditorManager::BtnEraser() {
  if (editorBoard) editorBoard->SetEraser();
}
void EditorManager::BtnBrickNum() {
  if (editorBoard) editorBoard->SetBrickNum();
}

// An index outside the list, such as -1, turns all the markers off.
void EditorManager::ShowOnly(std::vector<engine::Ref<engine::SceneObject>>& markers, int index) {
  for (size_t i = 0; i < markers.size(); ++i)
    if (engine::SceneObject* m = markers[i].Get()) m->SetActive(static_cast<int>(i) == index);
}

// Takes over a size without touching the board; OpenOnBoard builds the map itself afterwards.
// StepBoardSize is the way that also rebuilds it.
void EditorManager::SetBoardSizeIndex(int sizeindex) {
  boardSizeIndex = sizeindex;
  ShowOnly(mBoardSizes, sizeindex);
  SetSizeCount(sizeindex);
}

void EditorManager::SetSizeCount(int sizeindex) {
  // An index outside the table keeps the previous rows and columns; the scale and the label below
  // are then worked out from those.
  if (sizeindex >= 0 && sizeindex < static_cast<int>(EditorLevelText::kBoardSizes.size())) {
    rowCount = EditorLevelText::kBoardSizes[static_cast<size_t>(sizeindex)].rows;
    columnCount = EditorLevelText::kBoardSizes[static_cast<size_t>(sizeindex)].columns;
  }
  // The scale is relative to the narrowest board: 11 columns give 1, and 25 columns give 0.44.
  brickScaleRate = kBoardColumns / static_cast<float>(columnCount);
  // The black holes scale their inner parts by it when there is no game controller.
  NewParent::editorBoardScale = brickScaleRate;
  if (textBoardSize) textBoardSize->SetText(std::to_string(rowCount) + " x " + std::to_string(columnCount));
}

void EditorManager::StepBoardSize(int delta) {
  // The upper limit comes from the number of size markers, not from the size table: eight markers
  // allow indices 0 to 7, and an empty list allows just 0.
  const int last = std::max(0, static_cast<int>(mBoardSizes.size()) - 1);
  if ((delta > 0 && boardSizeIndex < last) || (delta < 0 && boardSizeIndex > 0)) boardSizeIndex += delta;
  ShowOnly(mBoardSizes, boardSizeIndex);
  SetSizeCount(boardSizeIndex);
  if (editorBoard) editorBoard->ChangeMap();
}

void EditorManager::BtnPlusBoardSize() { StepBoardSize(1); }
void EditorManager::BtnMinusBoardSize() { StepBoardSize(-1); }

// Pages count from 0 inside and from 1 on the label.
void EditorManager::UpdatePageText() {
  if (textPage) textPage->SetText(std::to_string(mapPageIndex + 1));
}

void EditorManager::BtnPlusPage() {
  if (!editorBoard) return;
  // Recorded while mapPageIndex still names the page on show; after the increment its pieces would
  // be taken for those of the next page. There is no upper limit here, so stepping past the last
  // page opens a new one.
  editorBoard->RecordMapInfo();
  ++mapPageIndex;
  UpdatePageText();
  editorBoard->ChangePage();
  DelayUpdateText();
}

void EditorManager::BtnMinusPage() {
  // The first page is the lower end, and the test comes before recording, so a press there changes
  // nothing.
  if (!editorBoard || mapPageIndex <= 0) return;
  editorBoard->RecordMapInfo();
  --mapPageIndex;
  UpdatePageText();
  editorBoard->ChangePage();
  DelayUpdateText();
}

// Steps from the number in the input, so a bad entry is reported and left as typed. With delta 1
// "7" becomes "8"; minus at 0 does nothing, while plus at the maximum shows a notice.
void EditorManager::StepInput(engine::InputField* input, int delta, int maximum, const char* what) {
  const std::optional<int> value = ReadInput(this, input, maximum, what);
  if (!value || !input) return;
  if (delta < 0 && *value <= 0) return;
  if (*value + delta > maximum) {
    ShowNotice(std::string("the ") + what + " stops at " + std::to_string(maximum));
    return;
  }
  input->SetText(std::to_string(*value + delta));
}

void EditorManager::BtnPlusBallCount() { StepInput(inputBallCount.Get(), 1, kMaxBallCount, "ball count"); }
void EditorManager::BtnMinusBallCount() { StepInput(inputBallCount.Get(), -1, kMaxBallCount, "ball count"); }
void EditorManager::BtnPlusBrickRank() { StepInput(inputBrickRank.Get(), 1, kMaxBrickRank, "brick rank"); }
void EditorManager::BtnMinusBrickRank() { StepInput(inputBrickRank.Get(), -1, kMaxBrickRank, "brick rank"); }

void EditorManager::BtnPlusBrickTotalRank() {
  if (!editorBoard) return;
  editorBoard->SetBricksRank(true);
  UpdateBrickText();
}

void EditorManager::BtnMinusBrickTotalRank() {
  if (!editorBoard) return;
  editorBoard->SetBricksRank(false);
  UpdateBrickText();
}

// Affects the next shape chosen: SetChooseEditorShape reads the index when it makes its copy, and
// a copy already chosen keeps its type.
void EditorManager::BtnPlusStatus() {
  if (statusIndex < kMaxStatus) ++statusIndex;
  ShowOnly(mStatusIcon, statusIndex);
}

void EditorManager::BtnMinusStatus() {
  if (statusIndex > 0) --statusIndex;
  ShowOnly(mStatusIcon, statusIndex);
}

void EditorManager::BtnRandomMode() {
  if (editorBoard) editorBoard->CreateRandomModeMap(engine::Random::Range(0, kRandomKinds));
}

// Also resets the colour to white, so StatusColor gives "FFFFFF" right after the colourful mode is
// switched on.
void EditorManager::SetStatusImage(bool opaque) {
  if (imgStatus) imgStatus->SetColor({1, 1, 1, opaque ? 1.0f : 0.0f});
}

void EditorManager::SetIsColorful() {
  isColorful = true;
  SetStatusImage(true);
}

void EditorManager::SetBallCount(int count) {
  if (inputBallCount) inputBallCount->SetText(std::to_string(count));
}

void EditorManager::UpdateBrickText() {
  if (!editorBoard) return;
  if (textBrickCount) textBrickCount->SetText(std::to_string(editorBoard->GetBrickCount()));
  if (textTotalBrickRank) textTotalBrickRank->SetText(std::to_string(editorBoard->GetBrickTotalRank()));
}

void EditorManager::DelayUpdateText() { StartSequence(UpdateTextNextFrame(engine::Ref<EditorManager>(this))); }

// Goes back to an empty first page with colours off. The board size is not reset here, so
// OpenOnBoard sets it right after this call.
void EditorManager::ClearAllData() {
  mapPageIndex = 0;
  if (editorBoard) editorBoard->ClearBoard();
  isColorful = false;
  SetStatusImage(false);
  UpdatePageText();
  DelayUpdateText();
}

// The previous copy is deleted first, so passing null simply drops the choice.
void EditorManager::SetChooseEditorShape(EditorShape* shape) {
  if (EditorShape* old = chooseEditorShape.Get()) old->Delete();
  chooseEditorShape.Reset();
  if (!shape || !chooseParent) return;
  EditorShape* copy = EditorShape::Create(chooseParent);
  if (!copy) return;
  // Each status step adds kIceStep to the code: status 0 keeps the type, and status 2 adds twice
  // the step. The type has to be set before the shape is initialised from it.
  copy->SetType(shape->type + kIceStep * statusIndex);
  copy->InitShapeInChoose();
  copy->InitShape(true);
  EditorPage::FitToSlot(copy, EditorBoard::kCellSize * kChooseScale);
  chooseEditorShape = engine::Ref<EditorShape>(copy);
}

void EditorManager::InitCommonShape() {
  if (!commonShapeParent) return;
  std::vector<EditorShape*> holders = commonShapeParent->gameObject()->GetComponentsInChildren<EditorShape>(true);
  std::vector<engine::Button*> buttons = commonShapeParent->gameObject()->GetComponentsInChildren<engine::Button>(true);
  // Holders and codes are paired by position up to the shorter list; spare holders stay as they
  // are.
  for (size_t k = 0; k < holders.size() && k < kCommonShapes.size(); ++k) {
    holders[k]->SetType(kCommonShapes[k]);
    holders[k]->InitShapeInChoose();
    holders[k]->InitShape(false);
    holders[k]->transform().SetLocalScale({kCommonShapeScale, kCommonShapeScale, 1});
  }
  // The k-th button drives the k-th holder, so both must come in the same order under the parent.
  // The listener keeps a reference, which makes a click after the holder is gone do nothing.
  for (size_t k = 0; k < buttons.size() && k < holders.size(); ++k) {
    engine::Ref<EditorShape> holder(holders[k]);
    buttons[k]->onClick().AddListener([holder] {
      if (holder) holder->BtnClick();
    });
  }
}

// On the first page of a 13-row board ordinary pieces may go in rows 2 to 12 and fixed ones in
// rows 2 to 11. Later pages take ordinary pieces in any row and no fixed ones. The row is not
// checked against the board's upper end, so it must come from a real cell.
bool EditorManager::CanPlaceAt(int row, bool isFixed) const {
  if (mapPageIndex == 0) {
    if (row < EditorLevelText::kFirstPageSkippedRows) return false;
    return !(isFixed && row == rowCount - 1);
  }
  return !isFixed;
}

// "0" stands for no colour, the same default an EditorHeldCell has; otherwise the colour is taken
// from the status image.
std::string EditorManager::StatusColor() const {
  if (!isColorful || !imgStatus) return "0";
  const engine::Color c = imgStatus->color();
  return EditorLevelText::HexOf(c.r, c.g, c.b);
}

// A panel that is not assigned counts as hidden.
bool EditorManager::AnyPanelShown() const {
  const EditorPanel* panels[] = {editorPage, editorClear, editorOutput, editorLoad, editorReplace};
  return std::any_of(std::begin(panels), std::end(panels), [](const EditorPanel* p) { return p && p->isShow(); });
}
