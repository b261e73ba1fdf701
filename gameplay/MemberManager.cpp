/*
 * Makes board pieces from integer cell codes with two tables indexed by code: fixed class names,
 * which decide what counts as a piece, and creators filled in by registration. GetMemberByType
 * takes the ice level off the code, finds the creator, makes the piece, freezes it if it is a
 * brick and then has it set up its shape. A separate table translates codes of the old level
 * format.
 */
#include "gameplay/MemberManager.h"

#include <array>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/NewParent.h"

namespace {

// Both tables have kLastCode + 1 entries, so a code is its own index and slot 0 stays empty.
constexpr int kLastCode = 107;

// Every class of the code table, by code; empty for the codes that make no piece.
constexpr std::array<std::string_view, kLastCode + 1> kClassNames = {
    "", "NewBrick1", "NewBrickTriangle1", "NewBrickTriangle2", "NewBrickTriangle3", "NewBrickTriangle4",
    "NewAddOneBall", "NewAddCoin", "NewDoubleLife", "NewFaker", "NewShuffle",
    "NewRowlaser", "NewColumnLaser", "NewCrossLaser", "NewBrickBomb",
    "NewBrickRowLaser", "NewBrickColumnLaser", "NewBrickCrossLaser", "NewBrickIron",
    "NewBrickIronFixedClose", "NewBrickIronFixedOpen", "NewBrickIronUnFixedClose", "NewBrickIronUnFixedOpen",
    "NewIronClose", "NewIronOpen", "NewBrickRocketOne", "NewBrickRocketFive", "NewBrickIceOne", "NewBrickIceFive",
    "NewBrickLightning", "NewBrickAddCoin", "NewBrickBigBoom", "NewBrickGiantBoom",
    "NewBrickTriangleBig1", "NewBrickTriangleBig2", "NewBrickTriangleBig3", "NewBrickTriangleBig4", "NewAddGift",
    "", "", "",  // 38 to 40
    "NewWindmillClockwise", "NewWindmillCounterclockwise", "NewWindmillClockwiseSmall",
    "NewWindmillCounterclockwiseSmall", "NewRotateShoot", "NewRotateCounterShoot",
    "NewLineClockwise", "NewLineCounterclockwise", "NewLineClockwiseSmall", "NewLineCounterclockwiseSmall",
    "NewTriangleClockwise", "NewTriangleCounterclockwise", "NewTriangleClockwiseSmall",
    "NewTriangleCounterclockwiseSmall", "NewBlackhole", "NewBlackholeCrossEnter", "NewBlackholeCrossExit",
    "NewAddTwoBall", "NewAddThreeBall", "NewAddBallTwo", "NewAddBallThree", "NewAddBallFour",
    "NewAddLaserColumnBall", "NewAddLaserRowBall", "NewAddLaserCrossBall",
    "NewAddBoomBall", "NewAddBoomBallThree", "NewAddBoomBallPower", "NewAddBallAround",
    "", "", "", "", "", "", "", "", "", "", "",  // 70 to 80
    "NewBrick12", "NewBrick13", "NewBrick14", "NewBrick15", "NewBrick16", "NewBrick17", "NewBrick21", "NewBrick22",
    "NewBrick31", "NewBrick41", "NewBrick51", "NewBrick61", "NewBrick71",
    "NewIron12", "NewIron13", "NewIron14", "NewIron15", "NewIron16", "NewIron17", "NewIron21", "NewIron22",
    "NewIron31", "NewIron41", "NewIron51", "NewIron61", "NewIron71", "NewIron33"};

// A static inside a function is built on first use. Registrations run while other files' globals
// are initialized, in no fixed order, and so find the table ready with its slots null.
std::array<MemberManager::Creator, kLastCode + 1>& Creators() {
  static std::array<MemberManager::Creator, kLastCode + 1> creators{};
  return creators;
}

// Old level format: codes -4 to 18.
constexpr std::array<int, 23> kOldCodes = {2, 3, 4, 5, 0, 1, 6, 7, 0, 8, 9, 10, 11, 12, 13, 11, 12, 13, 9, 14, 15, 16, 17};
// Old code -4 sits at index 0, so old code 1 reads index 5 and becomes 1.
constexpr int kOldFirst = -4;

}  // namespace

bool MemberManager::RegisterCode(int code, Creator creator) {
  // The range tests must come before the lookup. Registering a code again replaces its creator.
  if (code <= 0 || code > kLastCode || kClassNames[static_cast<size_t>(code)].empty()) {
    engine::Log::Error("MemberManager: code " + std::to_string(code) + " is not a piece code");
    return false;
  }
  Creators()[static_cast<size_t>(code)] = creator;
  return true;
}

std::string_view MemberManager::ClassNameOf(int code) {
  return code > 0 && code <= kLastCode ? kClassNames[static_cast<size_t>(code)] : std::string_view{};
}

int MemberManager::SplitIce(int type, int& icestate) {
  icestate = 0;
  for (int level = 3; level >= 1; --level) {
    const int base = level * kIceStep;
    // The lower bound is exclusive: 423 gives level 2 and code 23, while 400 gives level 1 and
    // code 200. A type outside the ice ranges comes back unchanged with level 0.
    if (type > base && type <= base + kIceStep) {
      icestate = level;
      return type - base;
    }
  }
  return type;
}

NewParent* MemberManager::GetMemberByType(int type) {
  int icestate = 0;
  const int code = SplitIce(type, icestate);
  // This also guards the index below, since negative, zero and too large codes have an empty name
  // too.
  if (ClassNameOf(code).empty()) return nullptr;
  Creator creator = Creators()[static_cast<size_t>(code)];
  if (!creator) {
    static std::set<int> logged;
    if (logged.insert(code).second)
      engine::Log::Write("MemberManager: no piece class " + std::string(ClassNameOf(code)) + " for code " +
                         std::to_string(code) + " yet");
    return nullptr;
  }
  NewParent* piece = creator();
  if (!piece) return nullptr;
  if (icestate > 0)
    if (auto* brick = dynamic_cast<NewBrickParent*>(piece)) brick->CreateIceBarrier(icestate, true);
  // The shape gets the code without its ice, after the overlay exists. On a piece that is no brick
  // the cast gives null and the ice level is dropped.
  piece->InitShapeType(code);
  return piece;
}

int MemberManager::TraslateTypeFromOldVersion(int type) const {
  const int i = type - kOldFirst;
  // Codes outside -4 to 18 give 0, which makes no piece.
  return i >= 0 && i < static_cast<int>(kOldCodes.size()) ? kOldCodes[static_cast<size_t>(i)] : 0;
}
