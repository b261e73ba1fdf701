#pragma once
// The death effects of the bomb and laser bricks: the bricks around, along the row, the column
// or both are killed, each with its score and a flying text at the brick that caused it.
// Every victim is set inactive before it dies, so a chain that comes back to a brick (two
// bombs side by side, crossing lasers) kills it once.
//   pieces::FireArea(this, pieces::Area::Cross);
#include <vector>

class NewBrickParent;

namespace pieces {

enum class Area { Around, Row, Column, Cross };

// The sound, the interface effect and the kill of every victim of the area around `source`
// (which has already left the board).
void FireArea(NewBrickParent* source, Area area);

// Kills each victim still standing and active, with death effect and break particles.
void KillVictims(NewBrickParent* source, const std::vector<NewBrickParent*>& victims);

}  // namespace pieces
