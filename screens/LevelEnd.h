#pragma once
// What the pop-ups over the in-game screen share: the screen, the level map they return to, the
// level's number and bonus flag, the play count and the way back to the editor scene.
class UIGameLevel;
class QovView;

namespace levelend {

inline constexpr const char* kEditorScene = "EditorScene";

UIGameLevel* GameLevel();
// The level map view; null (logged) while the game has none.
QovView* LevelMap(const char* who);
int LevelId();
bool IsColorful();
bool IsEditorMode();
int PlayTimes();
int Coins();
// Editor test play goes back to the editor scene instead of the map.
void LoadEditorScene();

}  // namespace levelend
