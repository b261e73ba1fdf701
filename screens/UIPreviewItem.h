#pragma once
// One picture of the start dialog's level preview: a board piece drawn by its cell code, sized to
// the piece's cells, with an ice overlay for iced codes and a tint on bonus levels.
//   UIPreviewItem* p = UIPreviewItem::Create(parent, 215);   // a row-laser brick under one ice layer
//   if (p) p->SetPostion(padding, 40, 40, row, col);
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Left, right, top, bottom.
struct PreviewPadding {
  float left = 5, right = 5, top = 10, bottom = 10;
};

class UIPreviewItem : public engine::Component {
  ENGINE_TYPE_NAME("UIPreviewItem")
 public:
  static constexpr float kCell = 40.0f;
  static constexpr const char* kFolder = "Prefabs/Game/Preview/";

  engine::Ref<engine::Image> mFace;
  engine::Ref<engine::RectTransform> mMain;
  bool isHighSorting = true;
  int32_t mType = 0;
  int32_t mLength = 1;
  int32_t mWidth = 1;

  static UIPreviewItem* Create(engine::Transform* parent, int type);
  // The template name of a cell code ("Preview_BrickRowLaser" for 15 and 215).
  static std::string GetItemName(int type);
  static int BaseCode(int type);
  // The ice layers of a code: 0 below 201, then 1, 2 or 3.
  static int IceLayers(int type);

  void SetPostion(const PreviewPadding& padding, float cellSize_x, float cellSize_y, int row, int col);
  void SetPostion(int col);
  void InitScale(float scale);
  void InitColor(std::string color);
  void SetType(int type) { mType = type; }
  void Delete();

 private:
  void SetSize(int type);
  void SetIce(int type);
  void PlaceAt(engine::Vec2 position);
};
