#pragma once
// The game's view: QovView with show animations played one after another, each waited for in
// full (scaled game time), and played backwards from the last to the first when it closes or
// jumps. The full-screen views derive from it; UIFloatDialog, the game's pop-up, too.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/TweenComponent.h"
#include "framework/ui/QovView.h"
#include "framework/ui/TemplateFactory.h"

class UIDialog : public QovView {
  ENGINE_TYPE_NAME("UIDialog")

  // In playing order, set by the template; an entry may be empty.
  std::vector<engine::Ref<engine::TweenComponent>> anims;

  // A view or pop-up of class T from the template `name` (T's short class name when empty), under
  // parent at its origin, unit scale, its rectangle exactly between its anchors. Nothing is shown.
  template <class T>
  static T* Create(engine::Transform* parent, std::string_view name = {}) {
    return qov_ui::InstantiateAs<T>(parent, name, true);
  }

  void Show(bool playAnim) override;
  void Close(bool playAnim) override;
  void CloseToJump(bool playAnim) override;

 protected:
  // The before-show step, then the show chain or the after-show step.
  void PlayShowSteps(bool playAnim);
  bool HasAnims() const { return !anims.empty(); }
  // Seconds a chain waits for one entry: its whole length, loops included; an endless one counts
  // one loop so the chain still ends.
  static float WaitOf(engine::TweenComponent* anim);

  engine::Sequence OneByOneShowAnim(int index);
  engine::Sequence OneByOneCloseAnim(int index);
  engine::Sequence OneByOneCloseToJumpAnim(int index);

 private:
  engine::Sequence CloseChain(int index, bool toJump);
  bool CanRunChain() const;
};
