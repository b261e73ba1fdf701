/*
 * Turns a cell code into a picture for the level preview. A table maps codes to template names and
 * images, and a template for each entry is registered at start-up. Create strips the ice range
 * from the code, instantiates the matching template, sizes it to the cells the piece covers and
 * lays ice over it. The caller then places the item with one of the SetPostion overloads, which
 * also settles whether it is drawn behind its neighbours, and may scale or tint it.
 */
#include "screens/UIPreviewItem.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/ColorUtility.h"
#include "framework/ui/TemplateFactory.h"
#include "screens/ScreenWidgets.h"

namespace {

// One template and the base codes that share it. Codes in the ice ranges are not listed, because
// GetItemName reduces them first. The high flag ends up in isHighSorting, which PlaceAt reads.
struct PreviewKind {
  std::initializer_list<int> codes;
  const char* name;
  const char* face;
  bool high;
};

// Picture per template; plain bricks sit behind the pieces that float over the board.
const PreviewKind kKinds[] = {
    {{1, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93}, "Preview_Brick", "Textures/Game/Brick/Square_00", false},
    {{2}, "Preview_Triangle1", "Textures/Game/Brick/Triangle1", false},
    {{3}, "Preview_Triangle2", "Textures/Game/Brick/Triangle2", false},
    {{4}, "Preview_Triangle3", "Textures/Game/Brick/Triangle3", false},
    {{5}, "Preview_Triangle4", "Textures/Game/Brick/Triangle4", false},
    {{6}, "Preview_AddOneBall", "Textures/Game/Prop/AddOneBall", true},
    {{7}, "Preview_AddCoin", "Textures/Game/Prop/AddCoin", true},
    {{8}, "Preview_DoubleLife", "Textures/Game/Prop/DoubleLife", true},
    {{9}, "Preview_Faker", "Textures/Game/Prop/Faker", true},
    {{10}, "Preview_Shuffle", "Textures/Game/Prop/Shuffle", true},
    {{11}, "Preview_RowLaser", "Textures/Game/Prop/Rowlaser", true},
    {{12}, "Preview_ColumnLaser", "Textures/Game/Prop/ColumnLaser", true},
    {{13}, "Preview_CrossLaser", "Textures/Game/Prop/CrossLaser", true},
    {{14}, "Preview_Boom", "Textures/Game/Brick/Bomb", false},
    {{15}, "Preview_BrickRowLaser", "Textures/Game/Brick/LaserRow", false},
    {{16}, "Preview_BrickColumnLaser", "Textures/Game/Brick/LaserColumn", false},
    {{17}, "Preview_BrickCrossLaser", "Textures/Game/Brick/LaserCross", false},
    {{18}, "Preview_BrickIron", "Textures/Game/Brick/Iron", false},
    {{19}, "Preview_IronFixedClose", "Textures/Game/Brick/IronLockClosed", false},
    {{20}, "Preview_IronFixedOpen", "Textures/Game/Brick/IronLockOpen", false},
    {{21}, "Preview_IronUnFixedClose", "Textures/Game/Brick/IronLockClosed", false},
    {{22}, "Preview_IronUnFixedOpen", "Textures/Game/Brick/IronLockOpen", false},
    {{23}, "Preview_IronClose", "Textures/Game/Prop/IronClose", true},
    {{24, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107}, "Preview_IronOpen", "Textures/Game/Prop/IronOpen", true},
    {{25}, "Preview_RocketOne", "Textures/Game/Brick/RocketOne", false},
    {{26}, "Preview_RocketFive", "Textures/Game/Brick/RocketFive", false},
    {{27}, "Preview_IceOne", "Textures/Game/Brick/IceOne", false},
    {{28}, "Preview_IceFive", "Textures/Game/Brick/IceFive", false},
    {{29}, "Preview_Lightning", "Textures/Game/Brick/MarkLightning", false},
    {{30}, "Preview_BrickAddCoin", "Textures/Game/Brick/MarkDiamond", false},
    {{31, 32}, "Preview_BrickBoom", "Textures/Game/Brick/BigBoom", false},
    {{33}, "Preview_TriangleBig1", "Textures/Game/Brick/Triangle1", false},
    {{34}, "Preview_TriangleBig2", "Textures/Game/Brick/Triangle2", false},
    {{35}, "Preview_TriangleBig3", "Textures/Game/Brick/Triangle3", false},
    {{36}, "Preview_TriangleBig4", "Textures/Game/Brick/Triangle4", false},
    {{37}, "Preview_Gift", "Textures/Game/Prop/AddGift", true},
    {{41, 43}, "Preview_WindmillRotate", "Textures/Game/Prop/Windmill", true},
    {{42, 44}, "Preview_WindmillCounterRotate", "Textures/Game/Prop/Windmill", true},
    {{45}, "Preview_ShootRotate", "Textures/Game/Prop/RotateShoot", true},
    {{46}, "Preview_ShootCounterRotate", "Textures/Game/Prop/RotateCounterShoot", true},
    {{47, 49}, "Preview_LineRotate", "Textures/Game/Prop/Line", true},
    {{48, 50}, "Preview_LineCounterRotate", "Textures/Game/Prop/Line", true},
    {{51, 53}, "Preview_TriangleRotate", "Textures/Game/Prop/Triangle", true},
    {{52, 54}, "Preview_TriangleCounterRotate", "Textures/Game/Prop/Triangle", true},
    {{55}, "Preview_BlackHole", "Textures/Game/Prop/Blackhole", true},
    {{56}, "Preview_CrossHoleIn", "Textures/Game/Prop/BlackholeCrossEnter", true},
    {{57}, "Preview_CrossHoleOut", "Textures/Game/Prop/BlackholeCrossExit", true},
    {{58}, "Preview_AddTwoBall", "Textures/Game/Prop/AddTwoBall", true},
    {{59}, "Preview_AddThreeBall", "Textures/Game/Prop/AddThreeBall", true},
    {{60}, "Preview_AddBallTwo", "Textures/Game/Prop/AddBallTwo", true},
    {{61}, "Preview_AddBallThree", "Textures/Game/Prop/AddBallThree", true},
    {{62}, "Preview_AddBallFour", "Textures/Game/Prop/AddBallFour", true},
    {{63}, "Preview_AddLaserColumnBall", "Textures/Game/Prop/AddLaserColumnBall", true},
    {{64}, "Preview_AddLaserRowBall", "Textures/Game/Prop/AddLaserRowBall", true},
    {{65}, "Preview_AddLaserCrossBall", "Textures/Game/Prop/AddLaserCrossBall", true},
    {{66}, "Preview_AddBoomBall", "Textures/Game/Prop/AddBoomBall", true},
    {{67}, "Preview_AddBoomBallThree", "Textures/Game/Prop/AddBoomBallThree", true},
    {{68}, "Preview_AddBoomBallPower", "Textures/Game/Prop/AddBoomBallPower", true},
    {{69}, "Preview_AddBallAround", "Textures/Game/Prop/AddBallAround", true},
};
constexpr const char* kEmpty = "Preview_BrickEmpty";

engine::SceneObject* BuildPreview(const std::string& name, const char* face, bool high) {
  engine::RectTransform* root =
      screenui::Rect(name, nullptr, {0, 0}, {0, 0}, {UIPreviewItem::kCell, UIPreviewItem::kCell});
  auto* item = root->gameObject()->AddComponent<UIPreviewItem>();
  item->isHighSorting = high;
  // A 38-unit face centred in a 40-unit cell leaves one unit free on each side, so neighbouring
  // pieces stay apart.
  engine::RectTransform* faceRect = screenui::Rect("Face", root, {0.5f, 0.5f}, {0, 0}, {38, 38});
  item->mFace = screenui::Picture(faceRect, face);
  item->mFace->SetRaycastTarget(false);
  return root->gameObject();
}

// Registers the templates during static initialisation, from a table that has to stay defined
// above it in this file. Each builder holds its own copy of the name, while face points to a
// string literal that lives as long as the program.
const bool kRegistered = [] {
  for (const PreviewKind& k : kKinds) {
    const std::string name = k.name;
    const char* face = k.face;
    const bool high = k.high;
    engine::Templates::Register(UIPreviewItem::kFolder + name, [name, face, high] { return BuildPreview(name, face, high); });
  }
  // Registered apart from the table because no code maps to it directly: GetItemName falls back to
  // this name for a code it can't find.
  engine::Templates::Register(std::string(UIPreviewItem::kFolder) + kEmpty,
                              [] { return BuildPreview(kEmpty, "Textures/UI/tile_level_locked", false); });
  return true;
}();

struct Size {
  int w, h;
};

// Gives the columns and rows that a base code covers; codes not named here take one cell. In the
// long runs the length comes from the code itself: 84 is 1 wide and 84 - 79 = 5 high, and 91 is 91
// - 86 = 5 wide and 1 high. It expects a code that has been through BaseCode, since 284 would
// count as a single cell.
Size SizeOf(int base) {
  if (base == 31 || base == 41 || base == 42 || base == 47 || base == 48 || base == 51 || base == 52) return {2, 2};
  if (base >= 33 && base <= 36) return {2, 2};
  if (base == 32 || base == 107) return {3, 3};
  if (base == 81 || base == 94) return {1, 2};
  if (base >= 82 && base <= 86) return {1, base - 79};
  if (base >= 95 && base <= 99) return {1, base - 92};
  if (base == 87 || base == 100) return {2, 1};
  if (base == 88 || base == 101) return {2, 2};
  if (base >= 89 && base <= 93) return {base - 86, 1};
  if (base >= 102 && base <= 106) return {base - 99, 1};
  return {1, 1};
}

}  // namespace

// Takes the ice range off a code, so that 15, 215, 415 and 615 all give 15. The ranges begin at
// 201, 401 and 601, so 200 is returned as it is and 400 still belongs to the first range.
// IceLayers uses the same bounds, and the two must change together.
int UIPreviewItem::BaseCode(int type) {
  if (type >= 201 && type <= 400) return type - 200;
  if (type >= 401 && type <= 600) return type - 400;
  if (type >= 601 && type <= 800) return type - 600;
  return type;
}

int UIPreviewItem::IceLayers(int type) {
  if (type >= 201 && type <= 400) return 1;
  if (type >= 401 && type <= 600) return 2;
  if (type >= 601 && type <= 800) return 3;
  return 0;
}

// Searches the table from the top, so if a code were listed twice the earlier entry would win.
std::string UIPreviewItem::GetItemName(int type) {
  const int base = BaseCode(type);
  for (const PreviewKind& k : kKinds)
    if (std::find(k.codes.begin(), k.codes.end(), base) != k.codes.end()) return k.name;
  return kEmpty;
}

// Returns null when the template is unknown or can't be instantiated, so callers have to test the
// result. The item comes back sized and iced but not yet placed.
UIPreviewItem* UIPreviewItem::Create(engine::Transform* parent, int type) {
  const std::string path = kFolder + GetItemName(type);
  if (!engine::Templates::Has(path)) return nullptr;
  UIPreviewItem* item = qov_ui::InstantiateAs<UIPreviewItem>(parent, path, false);
  if (!item) return nullptr;
  item->SetSize(type);
  item->mType = type;
  item->SetIce(type);
  return item;
}

void UIPreviewItem::SetSize(int type) {
  const int base = BaseCode(type);
  const Size s = SizeOf(base);
  mWidth = s.w;
  mLength = s.h;
  if (s.w == 1 && s.h == 1) return;
  engine::RectTransform* part = nullptr;
  // Oblong pieces, and the 2 by 2 codes 88 and 101, have the face's size extended instead of being
  // scaled. A 1 by 3 piece goes from 38 by 38 to 38 by 38 + 2 * 40 = 118.
  if (s.w != s.h || base == 88 || base == 101) {
    part = mFace ? mFace->rectTransform() : nullptr;
    if (part) {
      const engine::Vec2 size = part->sizeDelta();
      part->SetSizeDelta({size.x + (s.w - 1) * kCell, size.y + (s.h - 1) * kCell});
    }
  } else {
    if (base >= 33 && base <= 36) return;
    // Other square pieces are scaled. mMain is preferred when it is set, otherwise the face is
    // used.
    part = mMain ? mMain.Get() : (mFace ? mFace->rectTransform() : nullptr);
    if (!part) {
      engine::Log::Error(gameObject()->name() + " : main or face is null");
      return;
    }
    const engine::Vec2 size = part->sizeDelta();
    // A part no larger than a cell is scaled by the number of cells, so a 38-unit face on a 2 by 2
    // piece becomes 76 units. A larger part gets its own size plus the extra cells, in cells: 60
    // units over two cells gives (60 + 80 - 40) / 40 = 2.5.
    const float sx = size.x > kCell ? (size.x + s.w * kCell - kCell) / kCell : static_cast<float>(s.w);
    const float sy = size.y > kCell ? (size.y + s.h * kCell - kCell) / kCell : static_cast<float>(s.h);
    part->SetLocalScale({sx, sy, 1});
  }
  // Moves the part by half of the added cells, so the piece grows away from its first cell: 20
  // units for two cells, 40 for three, 0 along a side of one cell.
  if (part) part->SetAnchoredPosition({s.w * 20.0f - 20.0f, s.h * 20.0f - 20.0f});
}

// Adds the overlay as a child of the face, so it follows the face's position and scale. The image
// name ends in the layer count: 215 gives IceSquare1, and 403, whose base is the triangle 3, gives
// IceTriangle2. Codes without ice add nothing.
void UIPreviewItem::SetIce(int type) {
  const int layers = IceLayers(type);
  if (layers == 0) return;
  const int base = BaseCode(type);
  const bool triangle = (base >= 2 && base <= 5) || (base >= 33 && base <= 36);
  engine::RectTransform* under = mFace ? mFace->rectTransform() : static_cast<engine::RectTransform*>(&transform());
  engine::RectTransform* ice = screenui::Fill("IceBarrier", under);
  const std::string sprite =
      std::string(triangle ? "Textures/Game/Barrier/IceTriangle" : "Textures/Game/Barrier/IceSquare") + std::to_string(layers);
  screenui::Picture(ice, sprite.c_str(), !triangle)->SetRaycastTarget(false);
  ice->SetAsLastSibling();
}

// With anchors and pivot at the lower left, position is the corner of the piece's first cell
// within the parent.
void UIPreviewItem::PlaceAt(engine::Vec2 position) {
  auto* rect = static_cast<engine::RectTransform*>(&transform());
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta({kCell, kCell});
  rect->SetAnchoredPosition(position);
  // Siblings are drawn in order, so a plain brick moved to the front of the list lies behind the
  // floating pieces, whichever of them was placed first.
  if (!isHighSorting) rect->SetAsFirstSibling();
}

// With the default padding and 40-unit cells, row 2 and column 3 give x = 40 * 3 + 5 = 125 and y =
// 40 * 2 + 10 = 90.
void UIPreviewItem::SetPostion(const PreviewPadding& padding, float cellSize_x, float cellSize_y, int row, int col) {
  PlaceAt({cellSize_x * col + padding.left, cellSize_y * row + padding.bottom});
}

// For a single-row strip: the 5 equals the default left padding, so columns line up with those of
// the full grid, and there is no bottom padding.
void UIPreviewItem::SetPostion(int col) { PlaceAt({col * kCell + 5, 0}); }

void UIPreviewItem::InitScale(float scale) { transform().SetLocalScale({scale, scale, scale}); }

// Tints the face from hex digits without the leading "#". Line breaks are removed before the
// comparison, so "0" with a trailing line break still means no tint. Text that doesn't parse
// leaves the colour as it was.
void UIPreviewItem::InitColor(std::string color) {
  color.erase(std::remove_if(color.begin(), color.end(), [](char c) { return c == '\n' || c == '\r'; }), color.end());
  if (!mFace || color == "0") return;
  engine::Color c;
  if (engine::ColorUtility::TryParseHtmlString("#" + color, c)) mFace->SetColor(c);
}

// Destroys the whole object, so a holder should drop its reference too, as UIPreviewGroupItem does
// by clearing its list.
void UIPreviewItem::Delete() { engine::Destroy(gameObject()); }
