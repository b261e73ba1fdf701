#pragma once
// Pages a horizontal scroll view: each active child of its content is a page; after a drag the
// view eases to the page the drag points at (the next one, the previous one or back), and one
// page-dot object per page shows where it stands. Sits on the scroll view's own object, whose
// inertia is off so that the easing alone moves it.
//   pager->rect = scroll;  pager->ui_Toggle = dots;  pager->SetCurrentPage(0);
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

class ScrollPage : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
  ENGINE_TYPE_NAME("ScrollPage")
 public:
  static constexpr float kDefaultSmoothing = 8.0f;
  static constexpr float kDefaultDelay = 0.1f;
  // A drag that ends at least this share of the page spacing away from its page turns the page.
  static constexpr float kTurnShare = 0.01f;

  engine::Ref<engine::ScrollRect> rect;
  std::vector<float> pages;
  engine::Ref<engine::SceneObject> ui_Point;
  float smooting = kDefaultSmoothing;
  float targethorizontal = 0;
  bool isDrag = false;
  double startime = 0;
  float delay = kDefaultDelay;
  std::vector<engine::Ref<engine::SceneObject>> ui_Toggle;

  void Start() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  void SetCurrentPage(int index);
  // The page the view is heading for; -1 while there are none.
  int CurrentPage() const;

 private:
  int ActivePages() const;
  void ListPageValueInit();
  void PickTarget();
};
