#pragma once
// Paging scroll controllers: they drive one scroll rectangle over a strip of pages laid side by
// side, each page a vertical list of items. Each drag is locked, from its first real movement, to
// horizontal (between pages) or vertical (within the current page); a horizontal drag ends by
// snapping to the next or previous page. They move to a target in a fixed number of steps, page
// back and forth by themselves, build pages, titles and indicator toggles after samples, centre the
// toggle row and hide the list items outside the viewport.
//
// The scroll rectangle gets its drags only through the controller: put it on an object outside the
// chain the pointer events travel up (its viewport set explicitly), and the controller on an
// ancestor of the pages.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

// A list item the culling can hide.
class UIItem : public engine::Component {
  ENGINE_TYPE_NAME("UIItem")

  engine::Ref<engine::SceneObject> mContent;

  virtual void UpdateState(bool /*show*/) {}
};

class UIScrollRectControllerBase : public engine::Component,
                                   public engine::IBeginDragHandler,
                                   public engine::IDragHandler,
                                   public engine::IEndDragHandler {
 public:
  engine::Ref<engine::ScrollRect> mScrollRect;
  float decelerationRate = 0.168f;
  engine::Ref<engine::RectTransform> viewPort;
  float viewPortX = 0;
  float viewPortY = 0;
  engine::Ref<engine::Text> titleSample;
  std::vector<engine::Ref<engine::Text>> titles;
  engine::Ref<engine::RectTransform> horizontalScrollArea;
  engine::Ref<engine::RectTransform> pageSample;
  float pageSampleX = 0;
  float pageSampleY = 0;
  std::vector<engine::Ref<engine::RectTransform>> pages;
  int pageNum = 0;
  engine::Ref<engine::HorizontalLayoutGroup> togglesLayout;
  engine::Ref<engine::SceneObject> toggleSample;
  std::vector<engine::Ref<engine::SceneObject>> toggles;
  bool verticalScroll = false;
  bool horizontalScrollPage = false;
  float verticalItemHeight = 0;
  float verticalitemHeightSpacing = 0;
  engine::SequenceHandle verticalItemVisibleSequence;
  int currentPageIndex = 0;
  bool autoScroll = false;
  float autoScrollTime = 3;
  bool autoScrollOrder = true;
  engine::SequenceHandle autoScrollSequence;
  bool isReady = false;
  engine::Vec2 beginDragPosition{};
  engine::Vec2 currentDragPosition{};

  // Builders standing in for copying the samples (the engine cannot copy a live object). Each gets
  // the sample, the parent to build under and the new entry's index; left empty, a copy of the
  // sample's rectangle, picture and text settings is built.
  std::function<engine::RectTransform*(engine::RectTransform* sample, engine::Transform* parent, int index)> pageBuilder;
  std::function<engine::Text*(engine::Text* sample, engine::Transform* parent, int index)> titleBuilder;
  std::function<engine::SceneObject*(engine::SceneObject* sample, engine::Transform* parent, int index)> toggleBuilder;

  void SetMaxPageNum(int num);
  void SetPageNum(int num);
  void RemovePage(engine::RectTransform* page);
  std::vector<engine::Ref<engine::RectTransform>>& GetPages() { return pages; }
  void LocateTargetHorizontalItem(int index, int preItemNum, bool playAnim, bool longer);
  void LocateTargetVerticalItem(int index, int preItemNum, bool playAnim, bool longer);
  void StartAutoScroll(float time);
  void StopAutoScroll();
  void SetVerticalItemsVisible(engine::Vec2 value);
  void ShowVerticalItem(engine::RectTransform* item, engine::RectTransform* parent);

  // The current page; null when the index names none.
  engine::RectTransform* CurrentPage() const;

  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;

  void Awake() override;

 protected:
  // fixedSize: measure the viewport and the strip from their actual rectangles and never resize
  // the strip.
  explicit UIScrollRectControllerBase(bool fixedSize) : fixedSize_(fixedSize) {}

 private:
  void MakeHorizontal();
  void MakeVertical();
  float StripWidth() const;
  void ResizeStrip(int pages);
  void UpdateTogglesLayout(int n);
  void UpdateTitlesAndToggles();
  void PlacePages();
  engine::Sequence HorizontalMove(float from, float to, bool longer);
  engine::Sequence VerticalMove(engine::Ref<engine::RectTransform> page, float from, float to, bool longer);
  engine::Sequence AutoScrollLoop();
  engine::Sequence CullingPass();
  void CullNow();
  void RestartAutoScroll();

  bool fixedSize_;
  engine::SequenceHandle horizontalMove_;
  engine::SequenceHandle verticalMove_;
};

class UIScrollRectController : public UIScrollRectControllerBase {
  ENGINE_TYPE_NAME("UIScrollRectController")
  UIScrollRectController() : UIScrollRectControllerBase(false) {}
};

class UIScrollRectVerticalController : public UIScrollRectControllerBase {
  ENGINE_TYPE_NAME("UIScrollRectVerticalController")
  UIScrollRectVerticalController() : UIScrollRectControllerBase(false) {}
};

class UIScrollRectControllerFixed : public UIScrollRectControllerBase {
  ENGINE_TYPE_NAME("UIScrollRectControllerFixed")
  UIScrollRectControllerFixed() : UIScrollRectControllerBase(true) {}
};
