#pragma once
// A panel of the editor scene shown over the board; while one is shown the board ignores the
// mouse and the arrow keys.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class EditorPanel : public engine::Component {
 public:
  virtual void Show() { gameObject()->SetActive(true); }
  virtual void Close() { gameObject()->SetActive(false); }
  bool isShow() const { return gameObject()->activeSelf(); }
};
