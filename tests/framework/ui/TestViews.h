/*
 * Supplies view and pop-up classes that record their show and close hooks, so that tests can check
 * order and frame. Journaled is layered over a framework base class, and the concrete classes only
 * add a type name. MakeView builds a stretched object, attaches the component and then gives it a
 * journal and a tag.
 */
#pragma once
// Views and pop-ups that write what happens to them into a journal.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/QovFloatDialog.h"
#include "framework/ui/QovView.h"
#include "framework/ui/UIDialog.h"
#include "framework/ui/UIFloatDialog.h"
#include "tests/framework/ui/UiKitFixture.h"

namespace uikit {

template <class Base>
class Journaled : public Base {
 public:
  Journal* journal = nullptr;
  std::string tag;
  int closeCalls = 0;

  void BeforeShow() override { Note("BeforeShow"); }
  void AfterShow() override { Note("AfterShow"); }
  void AfterClose() override { Note("AfterClose"); }
  // Counts every request, including those the base class goes on to ignore.
  void Close(bool playAnim) override {
    ++closeCalls;
    Base::Close(playAnim);
  }

  void Note(const std::string& what) {
    // Without a journal the note is dropped, which covers hooks that run before MakeView has
    // assigned one.
    if (journal) journal->Add(tag + "." + what);
  }
  // A one-shot callback slot that notes its run.
  Callback<> Noting(const std::string& what) {
    // The callback keeps a pointer to this view, so the view must still exist when it runs.
    return [this, what] { Note(what); };
  }
};

class PlainView : public Journaled<QovView> {
  ENGINE_TYPE_NAME("PlainView")
};
class FloatPopup : public Journaled<QovFloatDialog> {
  ENGINE_TYPE_NAME("FloatPopup")
};
class AnimView : public Journaled<UIDialog> {
  ENGINE_TYPE_NAME("AnimView")
};
class AnimPopup : public Journaled<UIFloatDialog> {
  ENGINE_TYPE_NAME("AnimPopup")
};

// A full-screen view object under parent carrying T.
template <class T>
T* MakeView(const std::string& name, engine::Transform* parent, Journal* journal) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  auto* rect = static_cast<engine::RectTransform*>(&o->transform());
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  T* v = o->template AddComponent<T>();
  v->journal = journal;
  v->tag = name;
  return v;
}

}  // namespace uikit
