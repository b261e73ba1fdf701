// The level-editor scene: the interface canvas with the settings and tool buttons along the top,
// the board below them, and the palette, clear, output, load and remaker panels over the board. Interface
// units: the 720 x 1280 reference canvas, origin at its centre.
#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIButton.h"
#include "tools/editor/DataEditorCache.h"
#include "tools/editor/EditorBoard.h"
#include "tools/editor/EditorClear.h"
#include "tools/editor/EditorLoad.h"
#include "tools/editor/EditorManager.h"
#include "tools/editor/EditorOutput.h"
#include "tools/editor/EditorPage.h"
#include "tools/editor/EditorReplacePanel.h"
#include "tools/editor/EditorShape.h"

namespace {

// Heights of the rows above the canvas centre. The canvas is 1280 high, so its top edge is at 640
// and the first row at 605 is centred 35 below it.
constexpr float kRowA = 605, kRowB = 555, kRowC = 505, kRowD = 455, kRowShapes = 385, kRowNotice = 330;
// The board fills the screen below the settings; its centre, for the tallest board (31 rows).
constexpr float kBoardCentreY = -190;
// The same height as the board's centre, so a panel opens over the middle of the board.
constexpr float kPanelY = -190;
// Distance between palette slots: eight columns of 80 make 640, which fits the palette's width of
// 700.
constexpr float kSlot = 80;
constexpr int kPaletteColumns = 8;
// Eight columns by six rows. The sheet height and the row formula in BuildPage are also written
// for six rows, so change them together.
constexpr int kPaletteSlots = 48;
// Equals the number of entries in EditorManager::kCommonShapes.
constexpr int kCommonSlots = 8;
// Eight slots of 62 make a row 496 wide. Centred at -80 it ends at 168, clear of the choice box,
// which starts at 255.
constexpr float kCommonSlot = 62;
constexpr engine::Color kInk{1, 1, 1, 1};
constexpr engine::Color kNoticeInk{1, 0.75f, 0.3f, 1};
constexpr engine::Color kDim{0, 0, 0, 0.85f};

// Both anchors sit at the parent's centre, so pos is an offset from that centre and size is the
// full width and height.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  // The cast holds because Create was asked for a RectTransform just above.
  auto* r = static_cast<engine::RectTransform*>(&o->transform());
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return r;
}

engine::Image* Picture(engine::RectTransform* r, const char* sprite, engine::Color color = kInk) {
  auto* image = r->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(engine::Sprite::Load(sprite));
  // Sliced drawing stretches the middle of the sprite and keeps its borders, so one sprite serves
  // buttons of many sizes.
  image->SetType(engine::Image::Type::Sliced);
  image->SetColor(color);
  return image;
}

engine::Text* Label(engine::RectTransform* r, const std::string& text, int size = 22, engine::Color color = kInk) {
  auto* label = r->gameObject()->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetFontStyle(engine::FontStyle::Bold);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(color);
  // Text too long for its box runs past the edge instead of wrapping onto a second line.
  label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  return label;
}

UIButton* Button(const std::string& name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size,
                 const std::string& text, std::function<void()> onClick, const char* sprite = "Textures/UI/btn_blue",
                 int labelSize = 20) {
  engine::RectTransform* r = Rect(name, parent, pos, size);
  Picture(r, sprite);
  auto* button = r->gameObject()->AddComponent<UIButton>();
  button->onClick().AddListener(std::move(onClick));
  // The label gets a child node of the button's size, apart from the node that holds the picture.
  Label(Rect("Text", r, {0, 0}, size), text, labelSize);
  return button;
}

engine::InputField* Input(const std::string& name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size,
                          const std::string& text) {
  engine::RectTransform* r = Rect(name, parent, pos, size);
  Picture(r, "Textures/UI/panel_white", {1, 1, 1, 0.9f});
  auto* field = r->gameObject()->AddComponent<engine::InputField>();
  // The label is attached before SetText, so that the field already has somewhere to show its
  // starting text.
  field->textComponent = engine::Ref<engine::Text>(Label(Rect("Text", r, {0, 0}, size), "", 22, {0.1f, 0.1f, 0.2f, 1}));
  field->SetText(text);
  return field;
}

// Calls an operation of a component of the scene when its button is pressed.
template <class T>
std::function<void()> Call(T* target, void (T::*op)()) {
  // The listener holds a Ref and not the bare pointer, so a press after the target is gone does
  // nothing.
  engine::Ref<T> ref(target);
  return [ref, op] {
    if (ref) (ref.Get()->*op)();
  };
}

// Returns the node and not the label, because the owner switches whole markers on and off.
engine::SceneObject* Marker(engine::Transform* parent, const std::string& name, engine::Vec2 pos, const std::string& text) {
  engine::RectTransform* r = Rect(name, parent, pos, {90, 40});
  Label(r, text, 22);
  return r->gameObject();
}

// Lays out the settings row by row and stores in the manager the labels, inputs and markers it has
// to update later.
void BuildTop(EditorManager* m, EditorBoard* board, engine::Transform* root) {
  engine::Transform* top = Rect("Top", root, {0, 0}, {720, 1280});
  // One entry for each tool button: node name, label and the manager method it runs. The order
  // here is the order on screen.
  const struct {
    const char* name;
    const char* text;
    void (EditorManager::*op)();
  } tools[] = {{"BtnLoad", "Load", &EditorManager::BtnLoad},       {"BtnSave", "Save", &EditorManager::BtnSave},
               {"BtnTry", "Try", &EditorManager::BtnTry},          {"BtnOutput", "Output", &EditorManager::BtnOutput},
               {"BtnClear", "Clear", &EditorManager::BtnClear},    {"BtnShowPage", "Shapes", &EditorManager::BtnShowPage},
               {"BtnEraser", "Eraser", &EditorManager::BtnEraser}, {"BtnBrickNum", "Number", &EditorManager::BtnBrickNum},
               {"BtnReplace", "Remake", &EditorManager::BtnReplace}};
  // Nine buttons, 78 apart, run from -312 to 312. With a width of 74 their outer edges are at 349
  // on both sides, inside the canvas half width of 360, so a tenth would not fit.
  float x = -312;
  for (const auto& t : tools) {
    Button(t.name, top, {x, kRowA}, {74, 42}, t.text, Call(m, t.op), "Textures/UI/btn_blue", 16);
    x += 78;
  }
  // Board size and page.
  Label(Rect("SizeTitle", top, {-305, kRowB}, {90, 40}), "Size", 20);
  Button("BtnMinusBoardSize", top, {-240, kRowB}, {40, 40}, "-", Call(m, &EditorManager::BtnMinusBoardSize));
  // The starting text agrees with the manager's starting rowCount of 13 and columnCount of 11.
  m->textBoardSize = engine::Ref<engine::Text>(Label(Rect("BoardSize", top, {-170, kRowB}, {90, 40}), "13 x 11", 20));
  Button("BtnPlusBoardSize", top, {-100, kRowB}, {40, 40}, "+", Call(m, &EditorManager::BtnPlusBoardSize));
  // A thin strip 22 below the row's centre, just under the size label.
  engine::Transform* sizes = Rect("SizeMarkers", top, {-170, kRowB - 22}, {90, 6});
  // Eight bars, 12 apart, from -42 to 42. They are added in order, so bar i is entry i of
  // mBoardSizes.
  for (int i = 0; i < 8; ++i) {
    engine::RectTransform* mark = Rect("Size" + std::to_string(i), sizes, {-42 + 12.0f * i, 0}, {10, 6});
    Picture(mark, "Textures/UI/bar_fill_gold");
    m->mBoardSizes.emplace_back(mark->gameObject());
  }
  Label(Rect("PageTitle", top, {-20, kRowB}, {80, 40}), "Page", 20);
  Button("BtnMinusPage", top, {40, kRowB}, {40, 40}, "-", Call(m, &EditorManager::BtnMinusPage));
  // Pages are shown counting from 1, while the manager's mapPageIndex starts at 0.
  m->textPage = engine::Ref<engine::Text>(Label(Rect("Page", top, {90, kRowB}, {50, 40}), "1", 24));
  Button("BtnPlusPage", top, {140, kRowB}, {40, 40}, "+", Call(m, &EditorManager::BtnPlusPage));
  Button("BtnRandomMode", top, {240, kRowB}, {110, 42}, "Random", Call(m, &EditorManager::BtnRandomMode), "Textures/UI/btn_purple");
  // Balls, rank and ice.
  Label(Rect("BallTitle", top, {-305, kRowC}, {90, 40}), "Balls", 20);
  Button("BtnMinusBallCount", top, {-250, kRowC}, {36, 40}, "-", Call(m, &EditorManager::BtnMinusBallCount));
  // The input itself holds the ball count, and the manager reads it from there. The starting text
  // must be a whole number, or ballCount() gives none.
  m->inputBallCount = engine::Ref<engine::InputField>(Input("InputBallCount", top, {-195, kRowC}, {70, 40}, "50"));
  Button("BtnPlusBallCount", top, {-140, kRowC}, {36, 40}, "+", Call(m, &EditorManager::BtnPlusBallCount));
  Label(Rect("RankTitle", top, {-75, kRowC}, {80, 40}), "Rank", 20);
  Button("BtnMinusBrickRank", top, {-25, kRowC}, {36, 40}, "-", Call(m, &EditorManager::BtnMinusBrickRank));
  // Read back by currentBrickRank() in the same way, so this text must be a whole number too.
  m->inputBrickRank = engine::Ref<engine::InputField>(Input("InputBrickRank", top, {30, kRowC}, {70, 40}, "5"));
  Button("BtnPlusBrickRank", top, {85, kRowC}, {36, 40}, "+", Call(m, &EditorManager::BtnPlusBrickRank));
  Label(Rect("IceTitle", top, {150, kRowC}, {60, 40}), "Ice", 20);
  Button("BtnMinusStatus", top, {195, kRowC}, {36, 40}, "-", Call(m, &EditorManager::BtnMinusStatus));
  engine::Transform* status = Rect("StatusMarkers", top, {250, kRowC}, {60, 40});
  // The bound is inclusive: kMaxStatus 3 gives four markers, 0 to 3. They lie on the same spot, so
  // just one can be readable at a time.
  for (int i = 0; i <= EditorManager::kMaxStatus; ++i)
    m->mStatusIcon.emplace_back(Marker(status, "Status" + std::to_string(i), {0, 0}, std::to_string(i)));
  Button("BtnPlusStatus", top, {305, kRowC}, {36, 40}, "+", Call(m, &EditorManager::BtnPlusStatus));
  // Every rank on the page, the counters and the colourful flag.
  Label(Rect("AllRankTitle", top, {-290, kRowD}, {110, 40}), "All ranks", 20);
  Button("BtnMinusBrickTotalRank", top, {-215, kRowD}, {36, 40}, "-", Call(m, &EditorManager::BtnMinusBrickTotalRank));
  Button("BtnPlusBrickTotalRank", top, {-170, kRowD}, {36, 40}, "+", Call(m, &EditorManager::BtnPlusBrickTotalRank));
  Label(Rect("CountTitle", top, {-85, kRowD}, {90, 40}), "Bricks", 20);
  m->textBrickCount = engine::Ref<engine::Text>(Label(Rect("BrickCount", top, {-25, kRowD}, {50, 40}), "0", 22));
  Label(Rect("RankSumTitle", top, {40, kRowD}, {80, 40}), "Sum", 20);
  m->textTotalBrickRank = engine::Ref<engine::Text>(Label(Rect("TotalBrickRank", top, {100, kRowD}, {70, 40}), "0", 22));
  Button("SetIsColorful", top, {210, kRowD}, {120, 42}, "Colourful", Call(m, &EditorManager::SetIsColorful), "Textures/UI/btn_orange");
  engine::RectTransform* indicator = Rect("ImgStatus", top, {300, kRowD}, {30, 30});
  // The alpha of 0 keeps the circle invisible at the start, in line with isColorful being false.
  // Its colour is also the one StatusColor() reports for placed bricks.
  m->imgStatus = engine::Ref<engine::Image>(Picture(indicator, "Textures/UI/circle", {1, 1, 1, 0}));
  // The common shapes and the choice box.
  engine::RectTransform* common = Rect("CommonShapes", top, {-80, kRowShapes}, {kCommonSlot * kCommonSlots, kCommonSlot});
  // Counting from the middle of the row centres it: slot 0 lies at 62 * -3.5 = -217 and slot 7 at
  // 217.
  for (int k = 0; k < kCommonSlots; ++k) {
    engine::RectTransform* slot =
        Rect("Common" + std::to_string(k), common, {kCommonSlot * (k - (kCommonSlots - 1) / 2.0f), 0}, {kCommonSlot - 4, kCommonSlot - 4});
    // Fully transparent, so the slot has an area to click without covering the piece in it.
    Picture(slot, "Textures/UI/white", {1, 1, 1, 0.0f});
    slot->gameObject()->AddComponent<UIButton>();
    EditorShape::Create(slot);
  }
  // The shapes are not stored one by one; the manager is given the node that holds their slots.
  m->commonShapeParent = common;
  engine::RectTransform* choose = Rect("Choose", top, {290, kRowShapes}, {70, 70});
  engine::SceneObject* frame = engine::SceneObject::Create("Frame", choose);
  auto* frameSprite = frame->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Textures/UI/panel_frame"));
  frameSprite->SetDrawMode(engine::SpriteDrawMode::Sliced);
  frameSprite->SetSize({70, 70});
  // The node for the piece now chosen; the frame is already its child, so clearing out all
  // children would remove the frame too.
  m->chooseParent = choose;
  engine::RectTransform* notice = Rect("Notice", top, {0, kRowNotice}, {700, 36});
  // Starts empty; ShowNotice supplies the text.
  m->textNotice = engine::Ref<engine::Text>(Label(notice, "", 20, kNoticeInk));
  (void)board;
}

// Builds the background, the two parents for the board's pieces and the two tools, and stores them
// in the board before it is used.
void BuildBoard(EditorManager* m, EditorBoard* board, engine::Transform* root) {
  // 900 high around -190, so the area runs from 260 down to -640, the bottom edge of the canvas,
  // and stays below the notice row at 330.
  engine::Transform* area = Rect("Board", root, {0, kBoardCentreY}, {720, 900});
  engine::SceneObject* back = engine::SceneObject::Create("Back", area);
  auto* backSprite = back->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Textures/UI/board_back"));
  backSprite->SetDrawMode(engine::SpriteDrawMode::Sliced);
  backSprite->SetSize({720, 900});
  // A negative order keeps the background behind sprites of the same layer that use order 0 or
  // more.
  backSprite->SetSortingOrder(-10);
  board->boardParent = &engine::SceneObject::Create("BoardParent", area)->transform();
  board->dragParent = &engine::SceneObject::Create("DragParent", area)->transform();
  // The tools wait at their home nodes, off the board, until they are turned on.
  engine::SceneObject* eraserHome = engine::SceneObject::Create("EraserHome", root);
  // The canvas ends at 640, so a tool at 2000 is far above the visible part.
  eraserHome->transform().SetLocalPosition({0, 2000, 0});
  engine::SceneObject* eraser = engine::SceneObject::Create("Eraser", &eraserHome->transform());
  auto* eraserSprite = eraser->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Textures/UI/icon_close"));
  eraserSprite->SetDrawMode(engine::SpriteDrawMode::Sliced);
  eraserSprite->SetSize({50, 50});
  eraserSprite->SetSortingLayerName("Ef3");
  board->mEraser = engine::Ref<engine::SceneObject>(eraser);
  // This is the home node and not the eraser's own transform, so the board knows where to put the
  // tool back.
  board->mEraserTransform = &eraserHome->transform();
  engine::SceneObject* numberHome = engine::SceneObject::Create("BrickNumHome", root);
  numberHome->transform().SetLocalPosition({0, 2000, 0});
  engine::SceneObject* number = engine::SceneObject::Create("BrickNum", &numberHome->transform());
  auto* numberText = number->AddComponent<engine::TextRenderer>();
  numberText->SetFontSize(30);
  numberText->SetBold(true);
  numberText->SetSize({120, 40});
  numberText->SetColor({1, 0.9f, 0.2f, 1});
  numberText->SetOutline({0, 0, 0, 0.9f}, 2);
  numberText->SetSortingLayerName("Ef3");
  // The number tool starts switched off as well, while the eraser is just parked out of view.
  number->SetActive(false);
  board->mTextBrickNum = engine::Ref<engine::TextRenderer>(numberText);
  // Again the home node, as for the eraser.
  board->mTextBrickNumTransform = &numberHome->transform();
  m->editorBoard = board;
}

// The common base of the plain panels: a dark picture centred over the board. The caller adds the
// component and the controls.
engine::RectTransform* Panel(const std::string& name, engine::Transform* root, engine::Vec2 size) {
  engine::RectTransform* panel = Rect(name, root, {0, kPanelY}, size);
  Picture(panel, "Textures/UI/panel_dark", kDim);
  return panel;
}

void BuildPage(EditorManager* m, engine::Transform* root) {
  // Does not go through Panel(), because the palette needs a sprite backdrop that sorts together
  // with its pieces.
  engine::RectTransform* panel = Rect("EditorPage", root, {0, kPanelY}, {700, 620});
  // A world backdrop: the palette's pieces draw above it and the board's below.
  engine::SceneObject* back = engine::SceneObject::Create("Back", panel);
  auto* backSprite = back->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Textures/UI/panel_dark"));
  backSprite->SetDrawMode(engine::SpriteDrawMode::Sliced);
  backSprite->SetSize({700, 620});
  backSprite->SetSortingLayerName("Ef2");
  backSprite->SetSortingOrder(100);
  EditorPage* page = nullptr;
  {
    page = panel->gameObject()->AddComponent<EditorPage>();
    const char* names[] = {"Base", "Unite", "Obstacle"};
    // Names, tab methods and pages share one order. ShowPage works by index, so a new page has to
    // take the same place in each list and raise kPageCount.
    void (EditorPage::*tabs[])() = {&EditorPage::BtnBase, &EditorPage::BtnUnite, &EditorPage::BtnObstacle};
    for (int p = 0; p < EditorPage::kPageCount; ++p) {
      const float x = -200.0f + 200.0f * p;
      Button(std::string("Btn") + names[p], panel, {x, 270}, {150, 44}, names[p], Call(page, tabs[p]));
      // The bar under the tab; ShowPage turns on the one that belongs to the page on show.
      engine::RectTransform* on = Rect(std::string(names[p]) + "On", panel, {x, 242}, {150, 6});
      Picture(on, "Textures/UI/bar_fill_gold");
      page->mPageOns[static_cast<size_t>(p)] = engine::Ref<engine::SceneObject>(on->gameObject());
      // 640 by 480, moved down by 20, so its top edge is at 220 and clears the tab bars at 242.
      engine::RectTransform* sheet = Rect(names[p], panel, {0, -20}, {kSlot * kPaletteColumns, kSlot * 6});
      for (int k = 0; k < kPaletteSlots; ++k) {
        // Slots fill row by row from the top left. Slot 10 is column 2, row 1, which puts it at x
        // 80 * (2 - 3.5) = -120 and y 80 * (2.5 - 1) = 120.
        const int col = k % kPaletteColumns, row = k / kPaletteColumns;
        engine::RectTransform* slot = Rect("Slot" + std::to_string(k), sheet,
                                           {kSlot * (col - (kPaletteColumns - 1) / 2.0f), kSlot * (2.5f - row)}, {kSlot - 4, kSlot - 4});
        Picture(slot, "Textures/UI/white", {1, 1, 1, 0.0f});
        // Each slot gets a button and a shape, in slot order, because EditorPage::InitPageObjects
        // matches buttons to holders by index.
        slot->gameObject()->AddComponent<UIButton>();
        EditorShape::Create(slot);
      }
      page->mPages[static_cast<size_t>(p)] = engine::Ref<engine::SceneObject>(sheet->gameObject());
    }
    // The type is named because Close belongs to EditorPanel: from an EditorPage pointer and an
    // EditorPanel method the compiler could not settle on one T.
    Button("BtnClose", panel, {300, 270}, {60, 44}, "X", Call<EditorPanel>(page, &EditorPanel::Close), "Textures/UI/btn_red");
  }
  m->editorPage = page;
}

// A question before the level is cleared: the red button runs the clear, the other one closes the
// panel.
void BuildClear(EditorManager* m, engine::Transform* root) {
  engine::RectTransform* panel = Panel("EditorClear", root, {420, 220});
  auto* clear = panel->gameObject()->AddComponent<EditorClear>();
  Label(Rect("Title", panel, {0, 60}, {400, 40}), "Clear the whole level?", 24);
  Button("BtnClearAll", panel, {-90, -40}, {150, 50}, "Clear", Call(clear, &EditorClear::BtnClear), "Textures/UI/btn_red");
  Button("BtnClose", panel, {90, -40}, {150, 50}, "Keep", Call<EditorPanel>(clear, &EditorPanel::Close));
  m->editorClear = clear;
}

void BuildOutput(EditorManager* m, engine::Transform* root) {
  engine::RectTransform* panel = Panel("EditorOutput", root, {560, 460});
  auto* out = panel->gameObject()->AddComponent<EditorOutput>();
  Label(Rect("LevelTitle", panel, {-170, 160}, {180, 44}), "Level file", 22);
  // The starting name carries a number, which EditorOutput::CheckedName demands before it gives a
  // file name.
  out->inputFieldLevel = engine::Ref<engine::InputField>(Input("InputLevel", panel, {60, 160}, {260, 44}, "Level1"));
  Label(Rect("ScoreTitle", panel, {-170, 100}, {180, 44}), "Target score", 22);
  // Must start as kDefaultScore: EditorOutput::Show puts a cached score here only while the input
  // still holds exactly that text.
  out->inputFieldScore = engine::Ref<engine::InputField>(Input("InputScore", panel, {60, 100}, {260, 44}, EditorOutput::kDefaultScore));
  Label(Rect("DifficultTitle", panel, {-170, 40}, {180, 44}), "Difficulty", 22);
  // BtnCreateScore accepts a whole number here and nothing else.
  out->inputFieldDifficult = engine::Ref<engine::InputField>(Input("InputDifficult", panel, {60, 40}, {260, 44}, "1"));
  out->outputButton = engine::Ref<engine::Button>(
      Button("BtnOutputLevel", panel, {-180, -40}, {150, 50}, "Output", Call(out, &EditorOutput::BtnOutput), "Textures/UI/btn_green"));
  Button("BtnOutputMode", panel, {0, -40}, {150, 50}, "Mode", Call(out, &EditorOutput::BtnOutputMode));
  Button("BtnCreateScore", panel, {180, -40}, {150, 50}, "Score", Call(out, &EditorOutput::BtnCreateScore));
  Button("BtnTry", panel, {-90, -120}, {150, 50}, "Try", Call(out, &EditorOutput::BtnTry), "Textures/UI/btn_orange");
  Button("BtnClose", panel, {90, -120}, {150, 50}, "Close", Call<EditorPanel>(out, &EditorPanel::Close), "Textures/UI/btn_red");
  // A child of the output panel, so it disappears together with it.
  engine::RectTransform* prompt = Panel("OutputCheck", panel, {480, 200});
  // Panel() sets its node 190 below the parent's centre, which suits a panel on the scene root.
  // This parent is a panel already, so the offset is taken back.
  prompt->SetAnchoredPosition({0, 0});
  Label(Rect("Title", prompt, {0, 50}, {460, 40}), "The file exists. Replace it?", 22);
  Button("BtnReplace", prompt, {-90, -40}, {150, 50}, "Replace", Call(out, &EditorOutput::BtnReplace), "Textures/UI/btn_red");
  // Closes the prompt alone; the output panel stays open for another name.
  Button("BtnClose", prompt, {90, -40}, {150, 50}, "Keep", Call(out, &EditorOutput::CloseOutputCheck));
  out->mOutPutCheck = engine::Ref<engine::SceneObject>(prompt->gameObject());
  // Hidden until ShowOutputCheck turns it on for a file that already exists.
  prompt->gameObject()->SetActive(false);
  m->editorOutput = out;
}

// The hidden strip a panel shows when what was typed is not there; a click on it closes it.
template <class PanelT>
void NotFoundNotice(PanelT* owner, engine::Transform* panel, float y) {
  // The owner can be any class with textLoadCheck, mLoadCheck and CloseLoadCheck. EditorPanel has
  // none of these, which is why this is a template.
  engine::RectTransform* check = Rect("LoadCheck", panel, {0, y}, {540, 60});
  Picture(check, "Textures/UI/btn_red");
  // Narrower than the strip and moved left by 30: the text box ends at 200, while the strip goes
  // on to 270.
  owner->textLoadCheck = engine::Ref<engine::Text>(Label(Rect("Text", check, {-30, 0}, {460, 60}), "", 18));
  check->gameObject()->AddComponent<UIButton>()->onClick().AddListener(Call(owner, &PanelT::CloseLoadCheck));
  owner->mLoadCheck = engine::Ref<engine::SceneObject>(check->gameObject());
  check->gameObject()->SetActive(false);
}

void BuildLoad(EditorManager* m, engine::Transform* root) {
  engine::RectTransform* panel = Panel("EditorLoad", root, {560, 460});
  auto* load = panel->gameObject()->AddComponent<EditorLoad>();
  Label(Rect("LevelTitle", panel, {-170, 160}, {180, 44}), "Level", 22);
  load->inputFieldLevel = engine::Ref<engine::InputField>(Input("InputLevel", panel, {60, 160}, {260, 44}, "Level1"));
  // Each source also names the EditorLoad field that keeps its mark, as a pointer to member, so
  // one loop can fill three different fields.
  const struct {
    const char* name;
    const char* text;
    void (EditorLoad::*op)();
    engine::Ref<engine::SceneObject> EditorLoad::*mark;
  } sources[] = {{"BtnResourcesPath", "Test", &EditorLoad::BtnResourcesPath, &EditorLoad::mResourcesPathCheck},
                 {"BtnStreamPath", "File", &EditorLoad::BtnStreamPath, &EditorLoad::mStreamPathCheck},
                 {"BtnABPath", "Shipped", &EditorLoad::BtnABPath, &EditorLoad::mABPathCheck}};
  float x = -170;
  for (const auto& s : sources) {
    Button(s.name, panel, {x, 90}, {150, 46}, s.text, Call(load, s.op));
    engine::RectTransform* mark = Rect(std::string(s.name) + "Check", panel, {x, 60}, {150, 6});
    Picture(mark, "Textures/UI/bar_fill_gold");
    // Stores the bar in the field named by this entry.
    load->*s.mark = engine::Ref<engine::SceneObject>(mark->gameObject());
    x += 170;
  }
  // Makes the shipped levels the starting source. It comes after the loop so that all three mark
  // fields are set when it runs.
  load->BtnABPath();
  Button("BtnLoadLevel", panel, {-170, -10}, {150, 50}, "Load", Call(load, &EditorLoad::BtnLoad), "Textures/UI/btn_green");
  Button("BtnLoadImageLevel", panel, {0, -10}, {150, 50}, "Picture", Call(load, &EditorLoad::BtnLoadImageLevel));
  Button("BtnRowSummary", panel, {170, -10}, {150, 50}, "Rows", Call(load, &EditorLoad::OutputMyLevelInfo));
  Button("BtnClose", panel, {0, -90}, {150, 50}, "Close", Call<EditorPanel>(load, &EditorPanel::Close), "Textures/UI/btn_red");
  // The strip covers -200 to -140, between the close button, which ends at -115, and the panel's
  // lower edge at -230.
  NotFoundNotice(load, panel, -170);
  m->editorLoad = load;
}

void BuildReplace(EditorManager* m, engine::Transform* root) {
  engine::RectTransform* panel = Panel("EditorReplace", root, {560, 360});
  auto* remaker = panel->gameObject()->AddComponent<EditorReplacePanel>();
  Label(Rect("Title", panel, {0, 130}, {520, 44}), "Remake a source level (SqlLevel/...)", 22);
  Label(Rect("LevelTitle", panel, {-170, 70}, {180, 44}), "Source", 22);
  remaker->inputFieldLevel = engine::Ref<engine::InputField>(Input("InputLevel", panel, {60, 70}, {260, 44}, "Level1"));
  // RemakeLevel returns a bool and Call takes methods that return nothing, so this button has its
  // own lambda, which drops the result.
  Button("BtnRemake", panel, {-90, -10}, {150, 50}, "Remake",
         [ref = engine::Ref<EditorReplacePanel>(remaker)] {
           if (ref) ref->RemakeLevel();
         },
         "Textures/UI/btn_green");
  // Close is virtual, so the call through EditorPanel still reaches EditorReplacePanel::Close,
  // which closes the remaker too.
  Button("BtnClose", panel, {90, -10}, {150, 50}, "Close", Call<EditorPanel>(remaker, &EditorPanel::Close), "Textures/UI/btn_red");
  NotFoundNotice(remaker, panel, -100);
  m->editorReplace = remaker;
}

// Builds the node tree and links its parts through the manager's fields; each Build function
// stores its own panel there.
void BuildEditorScene() {
  // The cache is a manager of the run: it is there before the board reads it.
  DataEditorCache::Instance();
  // Stands before the first object is made. EditorPage::Awake goes through mPages, which BuildPage
  // fills only after adding the component, so the Awake calls have to wait for the finished tree.
  engine::AwakeBatch batch;
  engine::SceneObject* canvasObject = engine::SceneObject::Create<engine::RectTransform>("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::CanvasScaler>();
  engine::Transform* root = &canvasObject->transform();
  engine::SceneObject* editor = engine::SceneObject::Create<engine::RectTransform>("Editor", root);
  // The manager and the board share one node, and both exist before any Build function needs them.
  auto* manager = editor->AddComponent<EditorManager>();
  auto* board = editor->AddComponent<EditorBoard>();
  // The board and the settings come first and the panels after them, so the panels follow them
  // among the children of the editor node.
  BuildBoard(manager, board, &editor->transform());
  BuildTop(manager, board, &editor->transform());
  BuildPage(manager, &editor->transform());
  BuildClear(manager, &editor->transform());
  BuildOutput(manager, &editor->transform());
  BuildLoad(manager, &editor->transform());
  BuildReplace(manager, &editor->transform());
  // All five panels start hidden, since the board ignores the mouse while one is shown. They must
  // be built and stored by now, as the pointers are used without a check. SetActive is called
  // directly, so no panel's own Close runs here.
  for (EditorPanel* p : std::initializer_list<EditorPanel*>{manager->editorPage, manager->editorClear, manager->editorOutput,
                                                            manager->editorLoad, manager->editorReplace})
    p->gameObject()->SetActive(false);
}

// Runs while the program's static objects are set up, so the scene is known by name before main
// starts. The value only gives the lambda a reason to run, and nothing reads it.
[[maybe_unused]] const bool registered = [] {
  engine::SceneManager::Register("EditorScene", BuildEditorScene);
  return true;
}();

}  // namespace
