#pragma once
// The clear panel: empties the editor cache and the board; the board size and ball count stay.
#include "tools/editor/EditorPanel.h"

class EditorClear : public EditorPanel {
  ENGINE_TYPE_NAME("EditorClear")
 public:
  void BtnClear();
};
