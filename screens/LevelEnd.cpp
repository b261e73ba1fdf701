/*
 * Answers the pop-ups' questions from the UIControl and record singletons. When a singleton is
 * absent the answer is null, 0 or false, so a pop-up can ask without checking for it first.
 */
#include "screens/LevelEnd.h"

#include <string>

#include "data/records/DataStatistics.h"
#include "data/records/DataUser.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/ui/QovView.h"
#include "screens/UIControl.h"

namespace levelend {

UIGameLevel* GameLevel() { return UIControl::gUIControl ? UIControl::gUIControl->uiGameLevel : nullptr; }

QovView* LevelMap(const char* who) {
  UIControl* control = UIControl::gUIControl;
  // The cast also gives null for an empty slot or a view of another type, so those cases are
  // logged like a missing control.
  auto* map = control ? dynamic_cast<QovView*>(control->uiLevel.Get()) : nullptr;
  if (!map) engine::Log::Write(std::string(who) + " asks for the level map, which is not in the game yet");
  return map;
}

// 0 stands for no level, since PlayLevel refuses numbers below 1.
int LevelId() { return UIControl::gUIControl ? UIControl::gUIControl->mGameLevelId : 0; }
bool IsColorful() { return UIControl::gUIControl && UIControl::gUIControl->mGameColorful != 0; }
bool IsEditorMode() { return UIControl::gUIControl && UIControl::gUIControl->isEditorMode; }

int PlayTimes() {
  DataStatistics* stats = DataStatistics::Instance();
  return stats ? stats->playTimes() : 0;
}

int Coins() {
  DataUser* user = DataUser::Instance();
  return user ? user->GetUserData().coins : 0;
}

void LoadEditorScene() { engine::SceneManager::LoadScene(kEditorScene); }

}  // namespace levelend
