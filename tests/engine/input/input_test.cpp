/*
 * Checks the input state that game code polls. Tests inject key, pointer and mouse events and read
 * them back within the same frame; Input::BeginFrame then starts the next frame, clearing the
 * one-frame edges while held keys and buttons stay down. The pointer shows up in three forms that
 * must agree: mouse button 0, a single touch, and a list of events for the interface. The last
 * test covers key names alone and needs no fixture.
 */
#include "input_fixture.h"

#include "engine/input/KeyCode.h"

using namespace engine;

namespace {

TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  Input::BeginFrame();
  Input::InjectKeyDown(KeyCode::Escape);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // Back is the Escape key, so this one injection answers both queries.
  EXPECT_TRUE(Input::BackPressed());
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

  Input::BeginFrame();
  Input::InjectKeyDown(KeyCode::Escape);  // a repeat while held is no new press
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

  Input::BeginFrame();
  // The release ends the held state at once, while the up edge stays readable until the next
  // BeginFrame.
  Input::InjectKeyUp(KeyCode::Escape);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::BackPressed());
}

TEST_F(InputTest, PressAndReleaseInOneFrameReportBothEdges) {
  Input::BeginFrame();
  Input::InjectKeyDown(KeyCode::Space);
  Input::InjectKeyUp(KeyCode::Space);
  // Both edges are kept apart from the held state, so a tap shorter than a frame is still seen
  // although the key is no longer down.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));

  Input::InjectPointerDown({10, 20});
  Input::InjectPointerUp({10, 20});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // A released touch still counts during the frame in which it ended, so that its Ended phase can
  // be read.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  ASSERT_EQ(Input::PointerEvents().size(), 2u);
  EXPECT_EQ(Input::PointerEvents()[0].type, PointerInputEvent::Type::Down);
  EXPECT_EQ(Input::PointerEvents()[1].type, PointerInputEvent::Type::Up);
}

TEST_F(InputTest, ThePointerIsOneTouchWithPhasesAndDeltas) {
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  Input::InjectPointerDown({100, 200});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  Input::BeginFrame();
  // The touch goes from Began to Stationary merely because a new frame started with the pointer
  // held and not moved.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::InjectPointerMove({130, 190});
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // Movement since the frame began: 130 - 100 = 30 and 190 - 200 = -10.
  EXPECT_EQ(t.deltaPosition, (Vec2{30, -10}));
  EXPECT_EQ(Input::mousePosition(), (Vec3{130, 190, 0}));

  // A second press while held (another finger) changes nothing.
  Input::InjectPointerDown({500, 500});
  EXPECT_FALSE(Input::GetMouseButtonDown(0));

  Input::BeginFrame();
  Input::InjectPointerUp({130, 190});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, OtherMouseButtonsAreNotThePointer) {
  Input::BeginFrame();
  // Button 1 has its own down and held state, but it creates neither a touch nor an interface
  // event; those belong to button 0.
  Input::InjectMouseButton(1, true);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::PointerEvents().empty());
  EXPECT_FALSE(Input::GetMouseButton(3));
}

TEST_F(InputTest, TheMainLoopAdvancesTheFrameState) {
  Input::InjectKeyDown(KeyCode::F5);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F5));
  // No BeginFrame call here: running the loop for one frame must be enough to drop the down edge
  // and keep the key held.
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F5));
  EXPECT_TRUE(Input::GetKey(KeyCode::F5));
}

TEST_F(InputTest, ScreenPointsMapToTheWorldThroughTheMainCamera) {
  // 720x1280 under a camera 10 units high: 128 pixels per unit, the centre at the camera.
  Camera::main().SetPixelSize(720, 1280);
  EXPECT_EQ(Input::ScreenToWorldPoint({360, 640}), (Vec3{0, 0, 0}));
  // 128 pixels right of the centre is one unit, and 256 below it is two units down, since screen y
  // grows upwards like world y.
  Vec3 w = Input::ScreenToWorldPoint({360 + 128, 640 - 256});
  EXPECT_FLOAT_EQ(w.x, 1);
  EXPECT_FLOAT_EQ(w.y, -2);
  Camera::main().SetPosition({3, 4, -10});
  w = Input::ScreenToWorldPoint({360, 640});
  EXPECT_FLOAT_EQ(w.x, 3);
  EXPECT_FLOAT_EQ(w.y, 4);
  // The result lies on the z = 0 plane, not at the camera's depth of -10.
  EXPECT_FLOAT_EQ(w.z, 0);
}

// A row of the name table further down: the text to parse and the key it must give.
struct KeyName {
  const char* name;
  KeyCode key;
};

TEST_F(InputTest, SuspendedGameInputHidesPointerAndKeysButNotTheInterfaceEvents) {
  Input::BeginFrame();
  // Suspension hides state from the polling calls but does not discard it. Events injected
  // meanwhile are still recorded, which is why the button and Space read as held once it is
  // lifted.
  Input::SetGameInputSuspended(true);
  Input::InjectPointerDown({50, 60});
  Input::InjectKeyDown(KeyCode::Escape);
  Input::InjectKeyDown(KeyCode::Space);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::BackPressed());
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::anyKeyDown());
  // The overlay that holds the screen still gets the pointer through the interface.
  ASSERT_EQ(Input::PointerEvents().size(), 1u);
  EXPECT_EQ(Input::PointerEvents()[0].type, PointerInputEvent::Type::Down);

  Input::BeginFrame();
  Input::SetGameInputSuspended(false);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  // Reset must lift a suspension too, or one left on would silence input for whatever runs next.
  Input::Reset();
  EXPECT_FALSE(Input::GameInputSuspended());
}

TEST(KeyCodeNames, ParseCaseInsensitivelyWithAliases) {
  // Besides the aliases, the last rows fix what is refused: an empty name, F13, a bare number of
  // two digits, and Alpha without its digit all give None, while the single digit 7 is accepted.
  const KeyName table[] = {
      {"Escape", KeyCode::Escape}, {"escape", KeyCode::Escape}, {"back", KeyCode::Escape},
      {"a", KeyCode::A},           {"Z", KeyCode::Z},           {"7", KeyCode::Alpha7},
      {"Alpha0", KeyCode::Alpha0}, {"F12", KeyCode::F12},       {"f1", KeyCode::F1},
      {"Return", KeyCode::Return}, {"enter", KeyCode::Return},  {"Space", KeyCode::Space},
      {"LeftControl", KeyCode::LeftControl}, {"Delete", KeyCode::Delete}, {"Backspace", KeyCode::Backspace},
      {"up", KeyCode::UpArrow},    {"LeftArrow", KeyCode::LeftArrow},
      {"", KeyCode::None},         {"F13", KeyCode::None},      {"12", KeyCode::None}, {"Alpha", KeyCode::None},
  };
  for (const auto& row : table) EXPECT_EQ(KeyCodeFromName(row.name), row.key) << row.name;
  // Every key between 1 and Count must have a name that parses back to the same key, so a key
  // added to the enum without a matching name fails here.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
    auto key = static_cast<KeyCode>(k);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
  }
}

}  // namespace
