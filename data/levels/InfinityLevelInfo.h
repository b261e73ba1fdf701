#pragma once
// The recipe of one endless level: which building blocks, which rows to cut out, which cells to
// replace. Drawn once, stored for good, and turned into the same level record on every request.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/storage/Json.h"

class InfinityLevelInfo {
  ENGINE_STATIC_TYPE_NAME("InfinityLevelInfo")

  InfinityLevelInfo() = default;  // for the record reader
  explicit InfinityLevelInfo(int32_t level) : id(level) {}

  void SetModeList(const std::vector<int32_t>& list) { modeList = list; }
  void SetCutLineList(const std::vector<int32_t>& list) { cutLineList = list; }
  void SetReplaceList(const std::vector<std::string>& list) { replaceList = list; }

  bool operator==(const InfinityLevelInfo&) const = default;

  int32_t id = 0;                        // the level number
  std::vector<int32_t> modeList;         // building blocks, in the order they are joined
  std::vector<int32_t> cutLineList;      // rows taken out, one after another
  std::vector<std::string> replaceList;  // "row|column|flag|code"

  ENGINE_JSON_RECORD_FRIEND(InfinityLevelInfo, id, modeList, cutLineList, replaceList)
};
