#pragma once
// The editor scene in a temporary data folder on the editor profile, with helpers to pick a shape,
// paint it on a cell and read back what the board holds.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AppConfig.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "tests/support/GameTest.h"
#include "tools/editor/DataEditorCache.h"
#include "tools/editor/EditorBoard.h"
#include "tools/editor/EditorCell.h"
#include "tools/editor/EditorClear.h"
#include "tools/editor/EditorLoad.h"
#include "tools/editor/EditorManager.h"
#include "tools/editor/EditorOutput.h"
#include "tools/editor/EditorPage.h"
#include "tools/editor/EditorShape.h"

class EditorFixture : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    engine::AppConfig::Current().editor = true;
    engine::Input::Reset();
    OpenEditor();
  }
  void TearDown() override {
    engine::Input::Reset();
    DataFolderTest::TearDown();
  }

  // Loads the editor scene as a start of the editor does.
  void OpenEditor() {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("EditorScene"));
    Frames(2);
    manager = EditorManager::Instance.Get();
    board = EditorBoard::Instance.Get();
    ASSERT_TRUE(manager && board);
  }
  DataEditorCache* Cache() const { return DataEditorCache::Instance(); }

  // Makes `code` the drawing shape, as a palette click does (the ice status is added).
  void Pick(int code) {
    EditorShape* source = EditorShape::Create(board->dragParent);
    source->SetType(code);
    board->SetCurrentShape(source);
    source->Delete();
  }
  // Stamps the drawing shape on a cell with the rank input's value; true when it stays.
  bool Stamp(int row, int col) {
    EditorCell* cell = board->CellAt(row, col);
    const std::optional<int> rank = manager->currentBrickRank();
    return cell && rank && cell->PlaceEditorShape(board->currentShape.Get(), *rank);
  }
  bool Paint(int code, int row, int col) {
    Pick(code);
    return Stamp(row, col);
  }
  // The holder anchored on a cell, or none.
  EditorShape* Held(int row, int col) const {
    EditorCell* cell = board->CellAt(row, col);
    return cell ? cell->GetEditorShape(true) : nullptr;
  }
  int CodeAt(int row, int col) const {
    EditorShape* s = Held(row, col);
    return s ? s->type : 0;
  }
  // Where a cell is on the screen, for the pointer.
  engine::Vec2 ScreenOf(int row, int col) const {
    const engine::Vec3 world = board->CellAt(row, col)->transform().position();
    return engine::Camera::main().WorldToScreenPoint(world).xy();
  }
  // Runs one frame with input injected right after the frame's input step, as a device gives it.
  void InFrame(std::function<void()> inject) {
    if (!engine::Input::Installed()) engine::Input::Install(false);
    auto pending = std::make_shared<std::function<void()>>(std::move(inject));
    const engine::MainLoop::HookId id = engine::MainLoop::AddHook(
        engine::LoopPhase::BeginFrame, [pending] {
          if (*pending) (*pending)();
          *pending = nullptr;
        },
        -950);
    Frames(1);
    engine::MainLoop::RemoveHook(id);
  }
  void Key(engine::KeyCode key) {
    InFrame([key] { engine::Input::InjectKeyDown(key); });
    InFrame([key] { engine::Input::InjectKeyUp(key); });
  }
  void Type(engine::InputField* field, const std::string& text) { field->SetText(text); }

  EditorManager* manager = nullptr;
  EditorBoard* board = nullptr;
};
