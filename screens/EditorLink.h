#pragma once
// What the game scene asks of the level editor's cache for test play. The editor fills the
// slots from its own files; while they are empty the game never enters editor mode.
#include <functional>
#include <string>

class EditorLink {
 public:
  // The run has entered test play from the editor.
  static inline std::function<bool()> IsEditorMode;
  // The level text being made in the editor.
  static inline std::function<std::string()> GetCacheString;
  // A won test play keeps its score.
  static inline std::function<void(int)> SetCacheScore;
};
