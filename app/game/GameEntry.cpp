#include "app/game/GameEntry.h"

namespace game {
int RunGame(int, char**) { return 0; }
}  // namespace game
