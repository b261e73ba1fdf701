#pragma once
// The death effects of the rocket and ice bricks: rockets or ice shots fly from the dead brick
// to bricks picked at random. A rocket kills its target on arrival (a special target fires its
// own effect); an ice shot freezes its target at once, shows the ice on arrival.
//   pieces::FireRockets(this, 5);   pieces::FireIce(this, 1, /*level=*/3);
class NewBrickParent;

namespace pieces {

void FireRockets(NewBrickParent* source, int count);
// level 0: each target draws a level from 1 to 3.
void FireIce(NewBrickParent* source, int count, int level);

}  // namespace pieces
