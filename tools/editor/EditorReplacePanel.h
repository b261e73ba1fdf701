#pragma once
// The remaker's panel in the editor scene: the designer types a source record's name, and the
// remake button remakes it (through the shared remaker) and opens the new level on the board.
// Sources are read from "SqlLevel/" under the editor's data folder; a missing one shows the
// not-found notice, a refused one a short notice, and neither changes the board.
#include <string>

#include "engine/core/Ref.h"
#include "tools/editor/EditorPanel.h"

namespace engine {
class InputField;
class Text;
}

class EditorReplacePanel : public EditorPanel {
  ENGINE_TYPE_NAME("EditorReplacePanel")
 public:
  engine::Ref<engine::InputField> inputFieldLevel;
  engine::Ref<engine::SceneObject> mLoadCheck;
  engine::Ref<engine::Text> textLoadCheck;

  void Awake() override;
  void OnDestroy() override;
  void Show() override;
  void Close() override;
  // The remake control; true when a remade level is on the board.
  bool RemakeLevel();
  void ShowLoadCheck();
  void CloseLoadCheck();
  // Where the remaker reads its sources and writes its files in the editor.
  static std::string SourceRoot();
  static std::string OutputFolder();
};
