/*
 * Loads, changes and stores the player's prop counters. The public methods come in pairs, one pair
 * per prop, and hand a reference to their counter to Add or Decrease, which hold the actual rules.
 * Awake has to run first, because a change made before it would save the default counters over the
 * stored ones.
 */
#include "data/records/DataProps.h"

#include "data/save/GameSaveData.h"
#include "data/records/RecordCounts.h"

void DataProps::Awake() {
  data = GameSaveData::Load<PropLevelBallData>(PropLevelBallDataname).value_or(PropLevelBallData{});
  // A stored record can hold numbers out of range, so the counters are clamped before anything
  // reads them. A counter added to the record needs a place in this list too.
  for (int* field : {&data.cutValue, &data.cutRow, &data.addBall, &data.doubleLife, &data.moveUp, &data.randomProp,
                     &data.addIron, &data.superAim})
    *field = records::ClampCount(*field);
  Save();
}

void DataProps::Add(int& field, int num) {
  field = records::AddCount(field, num);
  Save();
}

// The result is the stock after the use: 2 gives 1, and both 1 and 0 give 0, so a 0 does not tell
// whether a prop was taken.
int DataProps::Decrease(int& field, bool isForFree) {
  if (isForFree) return 1;
  if (field > 0) --field;
  if (field < 0) field = 0;
  Save();
  return field;
}

void DataProps::Save() { GameSaveData::Save(PropLevelBallDataname, data); }

void DataProps::AddBricksCutValue(int num) { Add(data.cutValue, num); }
int DataProps::DecreaseBrickCutValue(bool isForFree) { return Decrease(data.cutValue, isForFree); }
void DataProps::AddBricksCutRow(int num) { Add(data.cutRow, num); }
int DataProps::DecreaseBrickCutRow(bool isForFree) { return Decrease(data.cutRow, isForFree); }
void DataProps::AddBricksAddBalls(int num) { Add(data.addBall, num); }
int DataProps::DecreaseBrickAddballs(bool isForFree) { return Decrease(data.addBall, isForFree); }
void DataProps::AddBricksDoubleLife(int num) { Add(data.doubleLife, num); }
int DataProps::DecreaseBrickDoubleLife(bool isForFree) { return Decrease(data.doubleLife, isForFree); }
void DataProps::AddMoveUp(int num) { Add(data.moveUp, num); }
int DataProps::DecreaseBrickMoveUp(bool isForFree) { return Decrease(data.moveUp, isForFree); }
void DataProps::AddBricksRandomProp(int num) { Add(data.randomProp, num); }
int DataProps::DecreaseBrickRandomProp(bool isForFree) { return Decrease(data.randomProp, isForFree); }
void DataProps::AddBricksAddIron(int num) { Add(data.addIron, num); }
int DataProps::DecreaseBrickAddIron(bool isForFree) { return Decrease(data.addIron, isForFree); }
void DataProps::AddBricksSuperAim(int num) { Add(data.superAim, num); }
int DataProps::DecreaseBrickSuperAim(bool isForFree) { return Decrease(data.superAim, isForFree); }
