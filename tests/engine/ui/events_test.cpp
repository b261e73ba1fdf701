/*
 * Sends scripted presses, moves and releases through the event system and checks which object
 * reacts, and in what order. Most tests build buttons on the fixture's canvas and compare the
 * names gathered in clicks after each tap. Drag tests use Probe instead, which logs the events it
 * is handed along with their position and delta. Toggles and sliders are checked through their
 * change listeners, and the last test feeds the pointer through the main loop instead of calling
 * the helpers directly.
 */
#include "ui_fixture.h"

#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

// Records every pointer event it gets, with the position.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
 public:
  ENGINE_TYPE_NAME("Test.Probe")
  void OnPointerDown(PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(PointerEventData& e) override { Add("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Add("begin", e); }
  void OnDrag(PointerEventData& e) override { Add("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Add("end", e); }
  // Adds one entry to each of the three lists, so the same index describes the same event in all
  // of them. A test that clears one list has to clear the others too.
  void Add(const char* what, const PointerEventData& e) {
    log.push_back(what);
    positions.push_back(e.position);
    deltas.push_back(e.delta);
  }
  Strings log;
  std::vector<Vec2> positions, deltas;
};

class Events : public UiTest {
 protected:
  // root is taken from the canvas, so the canvas must be built first.
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    root = &canvas->transform();
  }
  Canvas* canvas = nullptr;
  Transform* root = nullptr;
};

TEST_F(Events, AClickGoesToTheTopMostTargetOnly) {
  MakeButton("A", root, 100, 100, 200, 200);
  Button* b = MakeButton("B", root, 200, 200, 200, 200);  // later sibling: drawn over A
  Tap({250, 250});
  EXPECT_EQ(clicks, (Strings{"B"}));
  Tap({150, 150});
  EXPECT_EQ(clicks, (Strings{"B", "A"}));
  // As first sibling B is drawn before A, so the shared point 250, 250 now belongs to A.
  b->transform().SetAsFirstSibling();
  Tap({250, 250});
  EXPECT_EQ(clicks, (Strings{"B", "A", "A"}));
  Tap({600, 600});  // nothing there
  EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(Events, ACanvasWithAHigherSortingOrderIsOnTop) {
  Canvas* top = MakeCanvas("Top", 5);
  MakeButton("Over", &top->transform(), 100, 100, 100, 100);
  MakeButton("Under", root, 100, 100, 100, 100);  // later, but on the lower canvas
  Tap({150, 150});
  EXPECT_EQ(clicks, (Strings{"Over"}));
  // Sorting order outranks creation order here: at 5 the Top canvas wins, and at -1 it falls
  // behind the fixture's canvas.
  top->SetSortingOrder(-1);
  Tap({150, 150});
  EXPECT_EQ(clicks, (Strings{"Over", "Under"}));
}

TEST_F(Events, AHitTestOnlyGraphicBlocksWhatIsBelow) {
  MakeButton("A", root, 100, 100, 200, 200);
  RectTransform* blocker = MakeBox("Blocker", root, 0, 0, 720, 1280);
  // A plain Graphic has no click handler, yet it still ends the search for a target. The tap is
  // not passed on to A, which is a sibling beneath it and not an ancestor.
  auto* g = blocker->gameObject()->AddComponent<Graphic>();
  Tap({150, 150});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(EventSystem::Raycast({150, 150}).gameObject.Get(), blocker->gameObject());
  g->SetRaycastTarget(false);
  Tap({150, 150});
  EXPECT_EQ(clicks, (Strings{"A"}));
  g->SetRaycastTarget(true);
  // Raycasts are switched back on first, so deactivating the object is the sole reason the next
  // tap gets through.
  blocker->gameObject()->SetActive(false);
  Tap({150, 150});
  EXPECT_EQ(clicks, (Strings{"A", "A"}));
}

TEST_F(Events, EventsBubbleToTheNearestHandlerAbove) {
  Button* b = MakeButton("A", root, 100, 100, 200, 80);
  RectTransform* label = MakeBox("Label", &b->transform(), 0, 0, 200, 80);
  label->gameObject()->AddComponent<Text>()->SetText("Play");
  Tap({150, 120});
  EXPECT_EQ(clicks, (Strings{"A"}));
  // The ray still hits the label. The click reaches the button because handlers are looked up from
  // the hit object towards its ancestors.
  EXPECT_EQ(EventSystem::Raycast({150, 120}).gameObject.Get(), label->gameObject());
  // A disabled handler is passed over.
  b->SetEnabled(false);
  Tap({150, 120});
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Events, AMaskLimitsWhereItsChildrenTakeTouches) {
  RectTransform* viewport = MakeBox("Viewport", root, 100, 100, 200, 200);
  viewport->gameObject()->AddComponent<Image>();
  viewport->gameObject()->AddComponent<RectMask2D>();
  MakeButton("Inner", viewport, 150, 0, 200, 100);  // screen 250..450 x 100..200
  Tap({280, 150});
  EXPECT_EQ(clicks, (Strings{"Inner"}));
  // x 350 is within the button's 250..450 but beyond the viewport's right edge at 300.
  Tap({350, 150});  // outside the mask
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Events, NonInteractableButtonsTakeThePressButDoNotClick) {
  Button* b = MakeButton("A", root, 100, 100, 200, 200);
  MakeButton("Below", root, 0, 0, 50, 50);
  b->SetInteractable(false);
  Tap({150, 150});
  EXPECT_TRUE(clicks.empty());
  b->SetInteractable(true);
  // Down and Up are sent separately here because IsPressed and the tint can be observed just
  // between the two.
  Down({150, 150});
  EXPECT_TRUE(b->IsPressed());
  // The pressed tint darkens the button's image.
  EXPECT_LT(b->GetComponent<Image>()->drawColor().r, 1.0f);
  Up({150, 150});
  EXPECT_FALSE(b->IsPressed());
  EXPECT_EQ(b->GetComponent<Image>()->drawColor(), Color::White());
  EXPECT_EQ(clicks, (Strings{"A"}));
}

TEST_F(Events, AClickNeedsTheReleaseOverTheSameTarget) {
  MakeButton("A", root, 100, 100, 100, 100);
  MakeButton("B", root, 300, 100, 100, 100);
  Down({150, 150});
  Move({350, 150});
  Up({350, 150});
  // Neither button clicks: A took the press but not the release, and B the reverse.
  EXPECT_TRUE(clicks.empty());
  // Sliding off and back on still clicks: no drag handler took the gesture.
  Down({150, 150});
  Move({350, 150});
  // The pointer has travelled far more than the drag threshold by now, so distance alone does not
  // cancel a click; some object must take the drag.
  Move({160, 150});
  Up({160, 150});
  EXPECT_EQ(clicks, (Strings{"A"}));
}

TEST_F(Events, DragsBeginPastTheThresholdAndCancelTheClick) {
  RectTransform* area = MakeBox("Area", root, 0, 0, 720, 1280);
  area->gameObject()->AddComponent<Image>();
  auto* probe = area->gameObject()->AddComponent<Probe>();
  // The distances below are chosen around a threshold of 10, so another value would make the rest
  // of the test meaningless.
  ASSERT_EQ(EventSystem::pixelDragThreshold(), 10);

  // Short of the threshold: a click.
  Down({100, 100});
  // A move of 5 and 6 is about 7.8 in a straight line. Adding the two axes would give 11 and
  // wrongly start a drag.
  Move({105, 106});
  Up({105, 106});
  EXPECT_EQ(probe->log, (Strings{"down", "up", "click"}));

  probe->log.clear();
  probe->positions.clear();
  probe->deltas.clear();
  Down({100, 100});
  Move({104, 100});
  // 12 units from the press passes the threshold, so this single move sends both begin and drag.
  // The move to 104 sent nothing.
  Move({112, 100});
  Move({130, 110});
  Up({130, 110});
  EXPECT_EQ(probe->log, (Strings{"down", "begin", "drag", "drag", "up", "end"}));
  // Begin carries the position where the threshold was passed, not the position of the press.
  EXPECT_EQ(probe->positions[1], (Vec2{112, 100}));
  // Deltas run from the previous pointer position: 112 - 104 = 8, although the pointer is 12 away
  // from the press.
  EXPECT_EQ(probe->deltas[2], (Vec2{8, 0}));
  EXPECT_EQ(probe->deltas[3], (Vec2{18, 10}));
}

TEST_F(Events, ADragOverAButtonGoesToTheScrollerAndLetsTheButtonGo) {
  RectTransform* list = MakeBox("List", root, 0, 0, 720, 1280);
  list->gameObject()->AddComponent<Image>();
  auto* probe = list->gameObject()->AddComponent<Probe>();
  Button* item = MakeButton("Item", list, 100, 100, 300, 100);
  Down({150, 150});
  EXPECT_TRUE(item->IsPressed());
  EXPECT_TRUE(probe->log.empty());  // the button took the press
  // 40 units is past the threshold. The button does not take drags, so the gesture goes to the
  // list above it and the button loses its press.
  Move({150, 190});
  EXPECT_FALSE(item->IsPressed());
  EXPECT_EQ(probe->log, (Strings{"begin", "drag"}));
  Up({150, 150});
  // The release is at another place than the last move, so one more drag comes before the end.
  // There is no up entry, because the press belonged to the button. The release is over the button
  // again, and it still does not click.
  EXPECT_EQ(probe->log, (Strings{"begin", "drag", "drag", "end"}));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Events, AToggleFlipsOnClickAndAGroupKeepsOneOn) {
  auto* groupObj = MakeBox("Group", root, 0, 0, 720, 200);
  auto* group = groupObj->gameObject()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<bool> changes;
  for (int i = 0; i < 3; ++i) {
    RectTransform* r = MakeBox("T" + std::to_string(i), groupObj, 100.0f * i, 0, 80, 80);
    r->gameObject()->AddComponent<Image>();
    RectTransform* mark = MakeBox("Mark", r, 0, 0, 80, 80);
    auto* t = r->gameObject()->AddComponent<Toggle>();
    t->SetGraphic(mark->gameObject()->AddComponent<Image>());
    // The start state is set before the listener is added, so changes holds what the taps cause
    // and nothing from the set-up.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    t->onValueChanged().AddListener([&changes](bool on) { changes.push_back(on); });
    toggles.push_back(t);
  }
  EXPECT_EQ(toggles[0]->graphic()->drawColor().a, 1.0f);
  EXPECT_EQ(toggles[1]->graphic()->drawColor().a, 0.0f);
  // T1 spans x 100..180, so this is its centre. The toggle being switched off reports before the
  // one switched on, which gives false, then true.
  Tap({140, 40});
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  Tap({140, 40});  // the last one on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  // With switching off allowed, the same tap that was refused above leaves the group with none on.
  group->SetAllowSwitchOff(true);
  Tap({140, 40});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Events, ASliderFollowsThePointer) {
  RectTransform* track = MakeBox("Slider", root, 100, 100, 400, 40);
  track->gameObject()->AddComponent<Image>();
  RectTransform* fill = MakeRect("Fill", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  slider->SetFillRect(fill);
  std::vector<float> values;
  slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
  Down({200, 120});
  // The track spans x 100..500, so 200 is a quarter of the way: 0.25 * 10 = 2.5. The fill shows
  // this through its right anchor.
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
  Move({203, 120});  // the slider takes drags without the threshold
  // 600 is beyond the track's end at 500, so the value stops at the maximum.
  Move({600, 120});
  Up({600, 120});
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  EXPECT_EQ(values.front(), 2.5f);
  // From the move of three pixels: 103 / 400 * 10 = 2.575.
  EXPECT_NEAR(values[1], 2.575f, 1e-4f);
  EXPECT_EQ(values.back(), 3.0f);
}

TEST_F(Events, TheMainLoopRoutesThePointerEveryFrame) {
  MakeButton("A", root, 100, 100, 100, 100);
  // Each script line starts with a frame number. Two frames therefore bring the press alone, and
  // the third brings the release that makes the click.
  ASSERT_TRUE(ScriptedInput::InstallText("2 down 150 150\n3 up 150 150\n"));
  Frames(2);
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  Frames(1);
  EXPECT_EQ(clicks, (Strings{"A"}));
}

}  // namespace
