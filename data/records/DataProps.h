#pragma once
// The player's stock of the eight in-game props, with the level each is offered from and its
// price in diamonds once the stock is used up. A new player owns two of each.
#include <string_view>

#include "engine/storage/Json.h"
#include "framework/core/Singleton.h"

struct PropLevelBallData {
  int cutValue = 2;
  int cutRow = 2;
  int addBall = 2;
  int doubleLife = 2;
  int moveUp = 2;
  int randomProp = 2;
  int addIron = 2;
  int superAim = 2;
  bool operator==(const PropLevelBallData&) const = default;
};
ENGINE_JSON_RECORD(PropLevelBallData, cutValue, cutRow, addBall, doubleLife, moveUp, randomProp, addIron, superAim)

class DataProps : public Singleton<DataProps> {
  ENGINE_TYPE_NAME("DataProps")

  static constexpr std::string_view PropLevelBallDataname = "PropLevelBallData";

  // First level in which each prop is offered.
  static constexpr int cutvalueLevelOpen = 10;
  static constexpr int cutrowLevelOpen = 15;
  static constexpr int addballLevelOpen = 20;
  static constexpr int doublelifeLevelOpen = 25;
  static constexpr int moveUpLevelOpen = 30;
  static constexpr int randomPropLevelOpen = 35;
  static constexpr int addIronLevelOpen = 40;
  static constexpr int superAimLevelOpen = 7;

  // Diamonds per prop when none are left.
  static constexpr int CUT_VALUE_PRICE = 100;
  static constexpr int CUT_ROW_PRICE = 100;
  static constexpr int ADD_BALL_PRICE = 100;
  static constexpr int DOUBLE_LIFE_PRICE = 100;
  static constexpr int MOVE_UP_PRICE = 50;
  static constexpr int RANDOM_PROP_PRICE = 100;
  static constexpr int ADD_IRON_PRICE = 100;
  static constexpr int SUPER_AIM_PRICE = 100;

  void Awake() override;

  // Each use takes one (never below 0) and returns what is left; a free use touches nothing
  // and returns 1.
  void AddBricksCutValue(int num);
  int DecreaseBrickCutValue(bool isForFree);
  int GetBrickCutValue() const { return data.cutValue; }

  void AddBricksCutRow(int num);
  int DecreaseBrickCutRow(bool isForFree);
  int GetBrickCutRow() const { return data.cutRow; }

  void AddBricksAddBalls(int num);
  int DecreaseBrickAddballs(bool isForFree);
  int GetAddBalls() const { return data.addBall; }

  void AddBricksDoubleLife(int num);
  int DecreaseBrickDoubleLife(bool isForFree);
  int GetDoubleLife() const { return data.doubleLife; }

  void AddMoveUp(int num);
  int DecreaseBrickMoveUp(bool isForFree);
  int GetMoveUp() const { return data.moveUp; }

  void AddBricksRandomProp(int num);
  int DecreaseBrickRandomProp(bool isForFree);
  int GetRandomProp() const { return data.randomProp; }

  void AddBricksAddIron(int num);
  int DecreaseBrickAddIron(bool isForFree);
  int GetAddIron() const { return data.addIron; }

  void AddBricksSuperAim(int num);
  int DecreaseBrickSuperAim(bool isForFree);
  int GetSuperAim() const { return data.superAim; }

  const PropLevelBallData& GetPropLevelBallData() const { return data; }

 private:
  void Add(int& field, int num);
  int Decrease(int& field, bool isForFree);
  void Save();

  PropLevelBallData data;
};
