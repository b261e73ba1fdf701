/*
 * Turns numbered map files into level lines in which ";" separates cells and "," separates rows,
 * then translates the cell codes and brick values. CombineResourceLevelTxt makes the two Origin
 * files that Recode takes as input, with either the full or the short table. ExtractColorlevel and
 * WriteIntoSQL work on a config table together with mapping files of such lines. Type and value
 * files run in parallel: the same line, row and cell position belongs to the same brick. Awake has
 * to set the path names before the operations that use them.
 */
#include "tools/dev/Tool_LevelQuorrel.h"

#include <map>

#include "engine/core/Log.h"
#include "tools/dev/DevFiles.h"

namespace {

// Each half of a map file opens with this many lines that CombineResourceLevelTxt leaves out of
// the cell data.
constexpr int kHeaderLines = 3;
// Colour values fall into groups of this size; GetColorValue keeps the group and replaces the
// position inside it.
constexpr int kColourStep = 14;

std::string Len(const char* label, size_t n) { return std::string(label) + std::to_string(n); }

// The colour offset of a colour brick of the source by its type; none for the other types.
std::optional<int> ColourOffset(int type) {
  // The offsets run from 2 to 12, below kColourStep, so adding one to the start of a group stays
  // inside that group.
  switch (type) {
    case 32: return 3;
    case 33: case 40: case 47: case 54: case 61: return 2;
    case 34: return 12;
    case 35: case 42: case 50: case 57: case 63: return 11;
    case 36: return 5;
    case 37: case 44: case 51: case 58: case 65: return 6;
    default: return std::nullopt;
  }
}

// The short table; types not in it stay.
const std::map<int, int> kShortTable = {{2, 1},  {3, -1}, {4, -4},  {5, -3},  {6, -2},  {7, 11}, {8, 12},
                                        {9, 13}, {10, 14}, {18, 8}, {19, 9}, {20, 10}, {21, 2}, {24, 7}};

// The answer for one source code: type is the new code, and the flags tell Recode what to do with
// the value and what to log. Recode tests doubled before colourValue, so doubling would win if
// both were set.
struct Recoded {
  int type = 0;
  bool colourValue = false;
  bool doubled = false;
  bool logIndex = false;  // 10, 14 and 15 are kept but reported
  bool logUnknown = false;
};

// A code that no test names, such as 25 or 39, comes back unchanged with logUnknown set. Its
// colourValue flag is set too, but ColourOffset has no entry for such a code, so the value also
// stays.
Recoded FullTable(int t) {
  auto same = [t] { return Recoded{t}; };
  if (t == 0 || t == 1) return same();
  if (t == 2) return {1, false, true};
  // Codes 3 to 6 index the list from t - 3, so 5 picks entry 2 and gives -3.
  if (t >= 3 && t <= 6) return {std::vector<int>{-1, -4, -3, -2}[static_cast<size_t>(t - 3)]};
  if (t == 7 || t == 8) return {t + 1};
  if (t == 9) return {16};
  if (t == 10 || t == 14 || t == 15) return {t, false, false, true};
  if (t == 11 || t == 12 || t == 13 || t == 16 || t == 17) return {1};
  if (t == 18 || t == 30) return {17};
  if (t == 19) return {18};
  if (t == 20 || t == 26) return {0};
  if (t == 21 || t == 22) return {2};
  if (t == 23 || t == 31) return {10};
  if (t == 24) return {7};
  if (t == 27) return {5};
  if (t == 28) return {6};
  if (t == 29) return {15};
  // From here on whole ranges of codes fall together into one new code, and the colour moves into
  // the value. Source code 42 becomes -1, and its value 30 becomes 30 / 14 * 14 + 11 = 39.
  if (t >= 32 && t <= 38) return {1, true};
  if (t >= 40 && t <= 44) return {-1, true};
  if (t >= 47 && t <= 51) return {-4, true};
  if (t >= 54 && t <= 58) return {-3, true};
  if (t >= 61 && t <= 65) return {-2, true};
  return {t, true, false, false, true};
}

}  // namespace

void Tool_LevelQuorrel::Awake() {
  mInputPathName = "Map_Quorrel/mapdata";
  mOutputPathName = "Map_Quorrel";
}

// Integer division drops the old position in the group: type 34 with value 30 gives 30 / 14 * 14 +
// 12 = 40. The value text comes back as it was when either text is no whole number or the type has
// no colour offset.
std::string Tool_LevelQuorrel::GetColorValue(const std::string& typeString, const std::string& valueString) {
  const std::optional<int> type = devtools::ParseWhole(typeString);
  const std::optional<int> value = devtools::ParseWhole(valueString);
  if (!type || !value) return valueString;
  const std::optional<int> offset = ColourOffset(*type);
  return offset ? std::to_string(*value / kColourStep * kColourStep + *offset) : valueString;
}

// An empty list gives an empty vector and not nullopt, so a caller that needs certain columns must
// check the size as well.
std::optional<std::vector<int>> Tool_LevelQuorrel::ListChangeStringToInt(const std::vector<std::string>& data) {
  std::vector<int> numbers;
  for (const std::string& text : data) {
    std::optional<int> n = devtools::ParseWhole(text);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  return numbers;
}

std::optional<std::vector<std::vector<std::string>>> Tool_LevelQuorrel::ReadResourceLevelConfigCSV(const std::string& fileName) {
  std::optional<std::vector<std::string>> lines = ReadResourceLevelCSV(fileName);
  if (!lines) return std::nullopt;
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : *lines) rows.push_back(devtools::Split(line, ','));
  return rows;
}

std::optional<std::vector<std::string>> Tool_LevelQuorrel::ReadResourceLevelCSV(const std::string& fileName) {
  return NonEmptyLines("Map_Quorrel_40/" + fileName);
}

engine::Sequence Tool_LevelQuorrel::CombineResourceLevelTxt() {
  Begin();
  LineOutput out;
  // A width of zero or less falls back to 9, which keeps the modulo below from dividing by zero.
  const size_t perRow = static_cast<size_t>(bricksPerRow > 0 ? bricksPerRow : 9);
  for (int i = 1; i <= mapCount; ++i) {
    std::optional<std::vector<std::string>> lines = Lines(mInputPathName + std::to_string(i));
    // The first map without lines ends the loop, so higher map numbers are not tried.
    if (!lines) break;
    const size_t n = devtools::NonEmpty(*lines).size();
    if (n % 2 == 1) engine::Log::Write("第几关出现奇数行 = " + std::to_string(i) + " validRows = " + std::to_string(n));
    std::string joined;
    for (size_t k = kHeaderLines; k < n / 2 && k < lines->size(); ++k) joined += (*lines)[k];
    for (size_t k = n / 2 + kHeaderLines; k < n && k < lines->size(); ++k) joined += (*lines)[k];
    const std::vector<std::string> numbers = devtools::Split(joined, '.');
    // The joined text needs a "." between the list of types and the list of values. A map without
    // one is logged and adds no line to either output, so the two files stay in step.
    if (numbers.size() < 2) {
      engine::Log::Write("第几关分离type和value出现问题 = " + std::to_string(i) + Len(" numbers.Length = ", numbers.size()));
    } else {
      const std::vector<std::string> types = devtools::Split(numbers[0], ',');
      const std::vector<std::string> values = devtools::Split(numbers[1], ',');
      if (types.size() != values.size())
        engine::Log::Write("第几关切割type和value出现问题 = " + std::to_string(i) + Len(" typeNumbers.Length = ", types.size()) +
                           Len(" valueNumbers.Length = ", values.size()));
      std::string typeText;
      std::string valueText;
      for (size_t p = 0; p < types.size(); ++p) {
        if (types[p].empty()) continue;
        // Cell p closes its row when p + 1 is a multiple of perRow: with nine cells a row, p = 8
        // and p = 17 get "," and the cells between them ";". An empty type is left out but still
        // counts in p.
        const char* sep = (p + 1) % perRow == 0 ? "," : ";";
        typeText += types[p] + sep;
        // The value takes the same separator as its type, so both texts break into rows at the
        // same places; a missing value becomes an empty text.
        valueText += (p < values.size() ? values[p] : std::string()) + sep;
      }
      const std::vector<std::string> typeRows = devtools::NonEmpty(devtools::Split(typeText, ','));
      const std::vector<std::string> valueRows = devtools::NonEmpty(devtools::Split(valueText, ','));
      const std::vector<std::string> allTypeRows = devtools::Split(typeText, ',');
      const std::vector<std::string> allValueRows = devtools::Split(valueText, ',');
      if (allTypeRows.size() != allValueRows.size())
        engine::Log::Write("第几关切割type和value出现问题(Reverse) = " + std::to_string(i) +
                           Len(" typeAfterNumbers.Length = ", allTypeRows.size()) +
                           Len(" valueAfterNumbers.Length = ", allValueRows.size()));
      // Joins the rows from last to first, with no comma after the final one: the rows a, b, c
      // become "c,b,a".
      auto reversed = [](const std::vector<std::string>& rows) {
        std::string text;
        for (size_t r = rows.size(); r-- > 0;) text += rows[r] + (r ? "," : "");
        return text;
      };
      out.Add(OutputFolder(), "QRL_LevelType_Origin.txt", reversed(typeRows));
      out.Add(OutputFolder(), "QRL_LevelValue_Origin.txt", reversed(valueRows));
    }
    if (i % 10 == 0) co_await engine::WaitFrame();
  }
  Finish(out);
}

engine::Sequence Tool_LevelQuorrel::Recode(bool shortTable) {
  Begin();
  LineOutput out;
  std::optional<std::vector<std::string>> typeLines = Lines("Map_Quorrel/QRL_LevelType_Origin");
  std::optional<std::vector<std::string>> valueLines = typeLines ? Lines("Map_Quorrel/QRL_LevelValue_Origin") : std::nullopt;
  if (typeLines && valueLines) {
    engine::Log::Write(Len("mLevelTypeNums.Length = ", typeLines->size()));
    engine::Log::Write(Len("mLevelvalueNums.Length = ", valueLines->size()));
    for (size_t i = 0; i < typeLines->size() && !passFailed; ++i) {
      const std::string level = std::to_string(i);
      // An empty level is logged and adds no line to either output, so the type and value files
      // stay aligned with each other, while their line numbers fall behind those of the source.
      if ((*typeLines)[i].empty()) {
        engine::Log::Write("空的是 = " + level);
        continue;
      }
      const std::vector<std::string> typeRows = devtools::Split((*typeLines)[i], ',');
      const std::vector<std::string> valueRows = devtools::Split(i < valueLines->size() ? (*valueLines)[i] : "", ',');
      std::vector<std::string> newTypeRows;
      std::vector<std::string> newValueRows;
      for (size_t r = 0; r < typeRows.size() && !passFailed; ++r) {
        const std::vector<std::string> types = devtools::Split(typeRows[r], ';');
        const std::vector<std::string> values = devtools::Split(r < valueRows.size() ? valueRows[r] : "", ';');
        // An odd row width is only reported; the row is still recoded.
        if (types.size() % static_cast<size_t>(bricksPerRow) != 0)
          engine::Log::Write("mlevel = " + level + Len(" elementsType.Length = ", types.size()));
        std::vector<std::string> newTypes;
        std::vector<std::string> newValues;
        for (size_t c = 0; c < types.size(); ++c) {
          // A cell beyond the end of its value row counts as "0".
          const std::string value = c < values.size() ? values[c] : "0";
          const std::optional<int> t = devtools::ParseWhole(types[c]);
          if (!t) {
            Fail("mlevel = " + level + " has the cell \"" + types[c] + "\" that is no number");
            // This break leaves only the cell loop; the row and level loops then end on their own
            // tests of passFailed.
            break;
          }
          if (shortTable) {
            // The short table changes the type alone: 7 becomes 11 and its value is passed on
            // untouched. A code without an entry is logged and kept.
            auto it = kShortTable.find(*t);
            if (it == kShortTable.end()) engine::Log::Write("还有什么数字 = " + std::to_string(*t) + " mlevel = " + level);
            newTypes.push_back(std::to_string(it == kShortTable.end() ? *t : it->second));
            newValues.push_back(value);
            continue;
          }
          const Recoded code = FullTable(*t);
          if (code.logIndex) engine::Log::Write("mlevel = " + level + " index = " + std::to_string(*t));
          if (code.logUnknown) engine::Log::Write("还有什么数字 = " + std::to_string(*t) + " mlevel = " + level);
          std::string newValue = value;
          // Doubling needs a number, so a value that is not one fails the operation here, whereas
          // GetColorValue would hand it back. Type 2 with value 15 becomes type 1 with value 30.
          if (code.doubled) {
            const std::optional<int> v = devtools::ParseWhole(value);
            if (!v) {
              Fail("mlevel = " + level + " has the value \"" + value + "\" that is no number");
              break;
            }
            newValue = std::to_string(*v * 2);
          } else if (code.colourValue) {
            // This takes the source type and not code.type, because the new code no longer tells
            // the colours apart: 32 to 38 all become 1.
            newValue = GetColorValue(types[c], value);
          }
          newTypes.push_back(std::to_string(code.type));
          newValues.push_back(newValue);
        }
        newTypeRows.push_back(devtools::Join(newTypes, ";"));
        newValueRows.push_back(devtools::Join(newValues, ";"));
      }
      out.Add(OutputFolder(), "QRL_LevelType_Mapping_42.txt", devtools::Join(newTypeRows, ","));
      out.Add(OutputFolder(), "QRL_LevelValue_Mapping_42.txt", devtools::Join(newValueRows, ","));
      if ((i + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}

engine::Sequence Tool_LevelQuorrel::ReplaceLevelFormat() { return Recode(false); }
engine::Sequence Tool_LevelQuorrel::ReplaceDravikLevelFormat() { return Recode(true); }

// The three results are assigned only after all the files have been read, so on false the caller's
// vectors keep what they held. Each file is read only if the one before it was.
bool Tool_LevelQuorrel::ReadConfigAndMappings(const std::string& version, std::vector<std::vector<std::string>>& config,
                                              std::vector<std::string>& types, std::vector<std::string>& values) {
  auto c = ReadResourceLevelConfigCSV("QRL_LevelConfig_Format_" + version);
  auto t = c ? ReadResourceLevelCSV("QRL_LevelType_Mapping_" + version) : std::nullopt;
  auto v = t ? ReadResourceLevelCSV("QRL_LevelValue_Mapping_" + version) : std::nullopt;
  if (!v) return false;
  config = std::move(*c);
  types = std::move(*t);
  values = std::move(*v);
  return true;
}

engine::Sequence Tool_LevelQuorrel::ExtractColorlevel() {
  Begin();
  LineOutput out;
  std::vector<std::vector<std::string>> config;
  std::vector<std::string> types;
  std::vector<std::string> values;
  if (ReadConfigAndMappings("42", config, types, values)) {
    // Each config row needs a line in both mapping files; extra mapping lines are accepted.
    if (types.size() < config.size() || values.size() < config.size())
      Fail(Len("The mapping files have fewer levels than the config rows: ", config.size()));
    for (size_t r = 0; r < config.size() && !passFailed; ++r) {
      const std::optional<std::vector<int>> fields = ListChangeStringToInt(config[r]);
      if (!fields || fields->size() < 4) {
        Fail("Config row " + std::to_string(r) + " is not four whole numbers");
        break;
      }
      // Fields count from 0: the fourth selects the row and the second is written, so the row
      // 5,12,9,1 adds the line "12".
      if ((*fields)[3] == 1) out.Add(OutFolder("Map_Quorrel_42"), "QRL_LevelConfig_Color_42.txt", std::to_string((*fields)[1]));
      if ((r + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}

// A check that collects no lines: every config row must consist of whole numbers, and then the
// sizes of the three tables are logged without being compared.
engine::Sequence Tool_LevelQuorrel::WriteIntoSQL() {
  Begin();
  LineOutput out;
  std::vector<std::vector<std::string>> config;
  std::vector<std::string> types;
  std::vector<std::string> values;
  if (ReadConfigAndMappings("40", config, types, values)) {
    for (size_t r = 0; r < config.size(); ++r) {
      if (!ListChangeStringToInt(config[r])) {
        Fail("Config row " + std::to_string(r) + " is not whole numbers");
        break;
      }
    }
    if (!passFailed)
      engine::Log::Write(Len("config.count = ", config.size()) + Len(" brickType.count = ", types.size()) +
                         Len(" brickValue.count = ", values.size()));
  }
  // This is the only co_await here, and it is what makes the function a coroutine that can return
  // a Sequence without a return statement.
  co_await engine::WaitFrame();
  Finish(out);
}
