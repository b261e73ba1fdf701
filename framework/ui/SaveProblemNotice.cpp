/*
 * Turns a write problem reported by the preferences store into a message dialog on a canvas built
 * just for it.
 */
#include "framework/ui/SaveProblemNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "framework/core/QovLog.h"
#include "framework/ui/QovCommonMsgDialog.h"

void SaveProblemNotice::Install() {
  engine::Prefs::SetWriteProblemHandler([] { Show(); });
  // Comes after the handler is set, so a problem found by this check can already show the notice.
  engine::Prefs::CheckWritable();
}

void SaveProblemNotice::Uninstall() { engine::Prefs::SetWriteProblemHandler(nullptr); }

void SaveProblemNotice::Show() {
  QovLog::Warning(std::string("Showing \"") + kTitle + "\": the store cannot be written");
  auto* root = engine::SceneObject::Create<engine::RectTransform>("SaveProblemNotice");
  // It may be told while the first scene loads; the notice stays over it.
  engine::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(1000);
  root->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1);
  // Ok destroys the whole root, since the canvas is kept across scene loads and would outlive the
  // dialog.
  QovCommonMsgDialog::Show(kTitle, kContent, [root] { engine::Destroy(root); }, &root->transform());
}
