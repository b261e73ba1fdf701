/*
 * Puts the shared EditorReplace remaker behind a panel of the editor scene. Awake gives it the
 * folders and a callback that opens its result on the board, and OnDestroy takes the callback away
 * again. Show, Close and the not-found strip are passed on to the remaker as well, so that both
 * sides stay in step. RemakeLevel hands over the typed name, runs the remaker and reads its
 * mLoadCheck to tell a missing source from a refused one.
 */
#include "tools/editor/EditorReplacePanel.h"

#include "engine/core/SceneObject.h"
#include "engine/storage/Files.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tools/dev/EditorReplace.h"
#include "tools/editor/EditorLoad.h"
#include "tools/editor/EditorManager.h"

namespace {
// The remaker always makes levels for the 13 by 11 board.
constexpr int kRemadeBoardSize = 0;
}  // namespace

std::string EditorReplacePanel::SourceRoot() { return engine::Files::DataFolder(); }

std::string EditorReplacePanel::OutputFolder() {
  return engine::Files::Join(engine::Files::DataFolder(), "AutoLevel");
}

void EditorReplacePanel::Awake() {
  EditorReplace* remaker = EditorReplace::Instance();
  if (!remaker) return;
  remaker->resourceRoot = SourceRoot();
  remaker->autoLevelFolder = OutputFolder();
  // A remade level opens on the board under the source's name, as a loaded one does.
  remaker->openOnEditorBoard = [remaker](const std::string& info) {
    // Takes the reason for a refusal, which ends the notice below.
    std::string why;
    if (!EditorLoad::OpenOnBoard(info, kRemadeBoardSize, remaker->inputFieldLevel, &why))
      if (EditorManager* manager = EditorManager::Instance.Get()) manager->ShowNotice("the remade level was refused, " + why);
  };
}

void EditorReplacePanel::OnDestroy() {
  // The remaker is shared, so the callback must not stay set once this panel is gone.
  if (EditorReplace* remaker = EditorReplace::Instance()) remaker->openOnEditorBoard = nullptr;
}

void EditorReplacePanel::Show() {
  if (EditorReplace* remaker = EditorReplace::Instance()) remaker->Show();
  EditorPanel::Show();
}

void EditorReplacePanel::Close() {
  if (EditorReplace* remaker = EditorReplace::Instance()) remaker->Close();
  EditorPanel::Close();
}

bool EditorReplacePanel::RemakeLevel() {
  EditorReplace* remaker = EditorReplace::Instance();
  if (!remaker) return false;
  // Clears the remaker's flag from an earlier try, so that mLoadCheck below speaks for this run.
  CloseLoadCheck();
  remaker->inputFieldLevel = inputFieldLevel ? inputFieldLevel->text() : std::string();
  const bool made = remaker->RemakeLevel();
  if (remaker->mLoadCheck) ShowLoadCheck();
  if (!made) {
    // A missing source already has its strip, so the notice is kept for the other refusals.
    if (!remaker->mLoadCheck)
      if (EditorManager* manager = EditorManager::Instance.Get())
        manager->ShowNotice("the source \"" + remaker->inputFieldLevel +
                            "\" was refused: it needs a number in its name and nine fields");
    return false;
  }
  // The remaker closed itself; the scene's panel follows it.
  Close();
  return true;
}

void EditorReplacePanel::ShowLoadCheck() {
  if (EditorReplace* remaker = EditorReplace::Instance()) remaker->ShowLoadCheck();
  if (engine::Text* text = textLoadCheck.Get())
    text->SetText("there is no source SqlLevel/" + (inputFieldLevel ? inputFieldLevel->text() : std::string()));
  if (engine::SceneObject* check = mLoadCheck.Get()) check->SetActive(true);
}

void EditorReplacePanel::CloseLoadCheck() {
  if (EditorReplace* remaker = EditorReplace::Instance()) remaker->CloseLoadCheck();
  if (engine::SceneObject* check = mLoadCheck.Get()) check->SetActive(false);
}
