#pragma once
// The cell-code factory: one integer makes one board piece (ice layers included).
//   NewParent* piece = MemberManager::Instance()->GetMemberByType(code);
//   if (piece) piece->Init(board->mBrickParent, row, column, hitPoints);
// Codes 201-400, 401-600 and 601-800 are the code minus 200, 400, 600 under one, two or three
// layers of ice (bricks only). A piece class registers its codes from its own file, beside its
// template (see NewParent.h):
//   MEMBER_REGISTER_CODE(1, NewBrick1::Create)
// A known code whose class is not in the game yet makes no piece and logs that once per code.
#include <cstdint>
#include <string_view>

#include "framework/core/Singleton.h"

class NewParent;

class MemberManager : public Singleton<MemberManager> {
  ENGINE_TYPE_NAME("MemberManager")
 public:
  using Creator = NewParent* (*)();
  static constexpr int kIceStep = 200;
  static constexpr int kMaxIceCode = 800;

  static bool RegisterCode(int code, Creator creator);
  // The class a code names, or empty for a code that makes no piece.
  static std::string_view ClassNameOf(int code);
  // Splits a cell code into its shape code and ice level (0 to 3).
  static int SplitIce(int type, int& icestate);

  NewParent* GetMemberByType(int type);
  int TraslateTypeFromOldVersion(int type) const;
};

#define MEMBER_DETAIL_CONCAT2(a, b) a##b
#define MEMBER_DETAIL_CONCAT(a, b) MEMBER_DETAIL_CONCAT2(a, b)
#define MEMBER_REGISTER_CODE(code, creator)                                                    \
  namespace {                                                                                  \
  [[maybe_unused]] const bool MEMBER_DETAIL_CONCAT(memberCodeRegistered_, __LINE__) =          \
      ::MemberManager::RegisterCode(code, []() -> ::NewParent* { return creator(); });          \
  }
