// The import tools on small map fixtures: each step's lines, the re-coding tables, and the bad
// inputs that stop a step before it writes anything.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "tests/tools/dev/DevToolsTest.h"
#include "tools/dev/DevFiles.h"
#include "tools/dev/LevelExtractTool.h"
#include "tools/dev/LevelMergeTools.h"
#include "tools/dev/Tool_ColorLevel.h"
#include "tools/dev/Tool_LevelQuorrel.h"

namespace {

using devtest::DevToolsTest;

// Runs the map import steps on a private copy of the fixtures and compares the files and log lines
// they leave. A test gets a tool through Use, which points its input and output at the same work
// folder, so one step can read what an earlier one wrote; Run then drives a step to its end and
// turns the tool's passFailed into a result. Since steps append to their outputs, order matters,
// and tests that count lines remove or replace old files first. The last tests damage the input or
// stop a step midway and expect no output.
class ImportTest : public DevToolsTest {
 public:  // the bad-input table drives the fixture from its cases
  template <class Tool>
  Tool* Use(int count = 3) {
    Tool* tool = Tool::Instance();
    tool->inputRoot = work;
    tool->outputRoot = work;
    // The tools differ in which count they have, so the one that exists is found at compile time.
    // A tool with neither would ignore the argument without an error.
    if constexpr (requires { tool->mapCount; }) tool->mapCount = count;
    if constexpr (requires { tool->pictureCount; }) tool->pictureCount = count;
    return tool;
  }
  // Runs one operation; whether it did its work.
  template <class Tool>
  bool Run(Tool* tool, engine::Sequence (Tool::*op)()) {
    // The operation only makes the sequence; RunPass carries it out, so passFailed has its answer
    // only after this line.
    RunPass(tool, (tool->*op)());
    return !tool->passFailed;
  }
  std::string File(const std::string& name) const { return work + "/" + name; }
  using DevToolsTest::work;
};

TEST_F(ImportTest, RzdStepsMakeReversedGridsAndConfigLines) {
  auto* x = Use<LevelExtractTool>();
  using X = LevelExtractTool;
  // The steps run in working order: combine, split, cut into rows, reverse, then write the config.
  // ASSERT stops at the first that fails, as the checks below read the files they leave.
  for (auto op : {&X::CombineResourceLevelTxt, &X::SplitResourceRZDLevelTxt, &X::SpiltRZDLevelTypeToRowLevel,
                  &X::SpiltRZDLevelValueToRowLevel, &X::ReverseLevelTypeAddEmptyRow, &X::ReverseLevelValueAddEmptyRow,
                  &X::ReplaceGRIDRZDREverseLeveToUs})
    ASSERT_TRUE(Run(x, op));
  // Map 1: the rows of both halves after their three header lines, joined.
  const std::vector<std::string> map = devtools::SplitLines(Read(File("LevelCombine/mapdata100ball_1.txt")));
  // Twelve lines are two halves of six, with three header lines and three rows in each. That is
  // why rows 3 to 5 and 9 to 11 are joined below.
  ASSERT_EQ(map.size(), 12u);
  EXPECT_EQ(FileLines(File("LevelCombine/RZDLevel.txt"))[0], map[3] + map[4] + map[5] + map[9] + map[10] + map[11]);
  // Putting one "." back between the type and value parts must restore the combined line, so the
  // split loses nothing but that separator.
  EXPECT_EQ(FileLines(File("LevelCombine/RZDLevelType.txt"))[0] + "." + FileLines(File("LevelCombine/RZDLevelValue.txt"))[0],
            FileLines(File("LevelCombine/RZDLevel.txt"))[0]);

  const std::vector<std::string> reversed = FileLines(File("LevelCombine/GRIDRZDREverseLevelType.txt"));
  const std::vector<std::string> config = FileLines(File("LevelCombine/LevelConfig_OneShot.txt"));
  ASSERT_EQ(reversed.size(), 3u);
  ASSERT_EQ(config.size(), 3u);
  for (size_t i = 0; i < reversed.size(); ++i) {
    // rfind with position 0 asks whether the line starts with the text: the empty row of nine
    // zeros comes first.
    EXPECT_EQ(reversed[i].rfind("0;0;0;0;0;0;0;0;0,", 0), 0u);
    // Cells from 1 to 10 count as bricks, and the last config field is 5 * n * (n + 1). Map 1 has
    // 8 + 8 + 6 = 22 such cells, so its line is "0,100,2530".
    int bricks = 0;
    for (const std::string& row : devtools::Split(reversed[i], ','))
      for (const std::string& cell : devtools::Split(row, ';'))
        if (auto n = devtools::ParseWhole(cell); n && *n >= 1 && *n <= 10) ++bricks;
    EXPECT_EQ(config[i], std::to_string(i) + ",100," + std::to_string(5 * bricks * (bricks + 1)));
  }
  // Map 1's three type rows, lowest first after the empty row.
  EXPECT_EQ(reversed[0], "0;0;0;0;0;0;0;0;0,0;2;10;3;7;1;3;1;2,2;0;7;10;1;7;1;2;1,1;0;7;0;3;7;2;1;0");
  // A line of a full row and a row of two.
  EXPECT_EQ(LevelExtractTool::ReverseWithEmptyRow("1;2;3;4;5;6;7;8;9,10;11"), "0;0;0;0;0;0;0;0;0,10;11,1;2;3;4;5;6;7;8;9");

  ASSERT_TRUE(Run(x, &X::CreatLevelConfig));
  EXPECT_TRUE(Logged("rowLevels.Length = 3"));
  const std::vector<std::string> all = FileLines(File("LevelCombine/LevelConfig_OneShot.txt"));
  // The file already holds the three lines of the earlier steps, so the last two are compared;
  // their numbering starts again at 0.
  EXPECT_EQ(std::vector<std::string>(all.end() - 2, all.end()), (std::vector<std::string>{"0,100,100", "1,100,150"}));
}

TEST_F(ImportTest, QuorrelFullTableRecodesTypesAndValues) {
  auto* q = Use<Tool_LevelQuorrel>();
  ASSERT_TRUE(Run(q, &Tool_LevelQuorrel::ReplaceLevelFormat));
  const std::vector<std::string> types = FileLines(File("Map_Quorrel/QRL_LevelType_Mapping_42.txt"));
  const std::vector<std::string> values = FileLines(File("Map_Quorrel/QRL_LevelValue_Mapping_42.txt"));
  ASSERT_EQ(types.size(), 2u);  // the empty line is skipped
  // 2/7 -> 1/14, 35/30 -> 1/39, 39/30 stays, 32/30 -> 1/31, 61/30 -> -2/30, 10 stays.
  EXPECT_EQ(types[0], "1;1;39;0;1;-1;10;1;-2,8;9;16;17;0;7;5;6;15");
  EXPECT_EQ(values[0], "14;39;30;0;5;5;5;31;30,1;1;1;1;1;1;1;1;1");
  for (const char* line : {"mLevelTypeNums.Length = 4", "mLevelvalueNums.Length = 4", "还有什么数字 = 39 mlevel = 0",
                           "mlevel = 0 index = 10", "空的是 = 1"})
    EXPECT_TRUE(Logged(line)) << line;
}

// Types change here but values do not: the first cell comes out as type 1 with value 7, where the
// full table gives 1 with 14, and 35, 32 and 61 remain as types.
TEST_F(ImportTest, QuorrelShortTableKeepsValues) {
  auto* q = Use<Tool_LevelQuorrel>();
  ASSERT_TRUE(Run(q, &Tool_LevelQuorrel::ReplaceDravikLevelFormat));
  const std::vector<std::string> types = FileLines(File("Map_Quorrel/QRL_LevelType_Mapping_42.txt"));
  const std::vector<std::string> values = FileLines(File("Map_Quorrel/QRL_LevelValue_Mapping_42.txt"));
  EXPECT_EQ(types[0], "1;35;39;0;1;-1;14;32;61,11;12;13;8;10;7;27;28;29");
  EXPECT_EQ(values[0], "7;30;30;0;5;5;5;30;30,1;1;1;1;1;1;1;1;1");
  EXPECT_TRUE(Logged("还有什么数字 = 35 mlevel = 0"));
  EXPECT_TRUE(Logged("还有什么数字 = 1 mlevel = 2"));
}

TEST_F(ImportTest, QuorrelMapsBecomeReversedOriginGrids) {
  // The step appends to these two files, so lines left from the fixtures would upset the count of
  // two below.
  std::filesystem::remove(File("Map_Quorrel/QRL_LevelType_Origin.txt"));
  std::filesystem::remove(File("Map_Quorrel/QRL_LevelValue_Origin.txt"));
  auto* q = Use<Tool_LevelQuorrel>();
  ASSERT_TRUE(Run(q, &Tool_LevelQuorrel::CombineResourceLevelTxt));
  EXPECT_TRUE(Logged("第几关分离type和value出现问题 = 3 numbers.Length = 1"));
  const std::vector<std::string> types = FileLines(File("Map_Quorrel/QRL_LevelType_Origin.txt"));
  ASSERT_EQ(types.size(), 2u) << "map 3 has no type and value halves";
  // Map 1's type rows, the last first.
  const std::vector<std::string> map = devtools::SplitLines(Read(File("Map_Quorrel/mapdata1.txt")));
  // Brings a source row into the output form: dots go, then one trailing comma, and the other
  // commas become semicolons, so "1,2,3." turns into "1;2;3". The row must not be empty once the
  // dots are gone, since its last character is read.
  auto row = [](std::string text) {
    std::erase(text, '.');
    if (text.back() == ',') text.pop_back();
    std::replace(text.begin(), text.end(), ',', ';');
    return text;
  };
  EXPECT_EQ(types[0], row(map[5]) + "," + row(map[4]) + "," + row(map[3]));

  // An odd number of lines and halves of different lengths are reported, and the work goes on.
  Write(File("Map_Quorrel/mapdata1.txt"), "#h\n#h\n#h\n1,1,1,1.\n#h\n#h\n#h\n5,5,5\n\n#tail");
  // Empties the log, so that the messages checked next come from the second run.
  lines.clear();
  q = Use<Tool_LevelQuorrel>(1);
  ASSERT_TRUE(Run(q, &Tool_LevelQuorrel::CombineResourceLevelTxt));
  // The text has ten lines, one of them blank. The blank is not counted, which leaves the odd
  // number 9.
  EXPECT_TRUE(Logged("第几关出现奇数行 = 1 validRows = 9"));
  EXPECT_TRUE(Logged("第几关切割type和value出现问题 = 1 typeNumbers.Length = 4 valueNumbers.Length = 3"));
}

TEST_F(ImportTest, QuorrelColourListAndCounts) {
  auto* q = Use<Tool_LevelQuorrel>();
  // The step reads its config from Map_Quorrel_40 but writes to Map_Quorrel_42, which has to exist
  // beforehand.
  std::filesystem::create_directories(File("Map_Quorrel_42"));
  ASSERT_TRUE(Run(q, &Tool_LevelQuorrel::ExtractColorlevel));
  EXPECT_EQ(FileLines(File("Map_Quorrel_42/QRL_LevelConfig_Color_42.txt")), (std::vector<std::string>{"101", "103"}));
  ASSERT_TRUE(Run(q, &Tool_LevelQuorrel::WriteIntoSQL));
  // Counts that differ, 2 configs against 3 types and 3 values, are logged and do not fail the
  // step.
  EXPECT_TRUE(Logged("config.count = 2 brickType.count = 3 brickValue.count = 3"));
}

TEST_F(ImportTest, ChosenLevelsAndBlankColourGrids) {
  auto* c = Use<Tool_ColorLevel>();
  ASSERT_TRUE(Run(c, &Tool_ColorLevel::ExtractColorLevel));
  EXPECT_TRUE(Logged("Index = 2"));
  EXPECT_TRUE(Logged("Index = 0"));
  // Type and colour files stay in step line by line and cell by cell: "0;1," goes with
  // "0;0000FF,", where the empty cell is 0 in both. The trailing comma is kept.
  EXPECT_EQ(FileLines(File("ColorCartoon_Level/LevelType_Cartoon_Choice.txt")), (std::vector<std::string>{"0;1,", "1;1,"}));
  EXPECT_EQ(FileLines(File("ColorCartoon_Level/LevelColorhex_Cartoon_Choice.txt")),
            (std::vector<std::string>{"0;0000FF,", "FF0000;FF0000,"}));
  ASSERT_TRUE(Run(c, &Tool_ColorLevel::ExtractColorLevel_20));
  EXPECT_EQ(FileLines(File("Map_Fennimor/YvLevelType_Chocie.txt")), std::vector<std::string>{"1;0;1"});
  // Removed first because the check expects the whole file to be the two new lines.
  std::filesystem::remove(File("Map_Fennimor/YvLevelColorHex_Mapping.txt"));
  ASSERT_TRUE(Run(c, &Tool_ColorLevel::CreatQRLLevelColorHex));
  // The blank grid keeps the shape of its level: two rows of three cells, then a single row of
  // three, with 0 in each cell.
  EXPECT_EQ(FileLines(File("Map_Fennimor/YvLevelColorHex_Mapping.txt")), (std::vector<std::string>{"0;0;0,0;0;0", "0;0;0"}));
}

TEST_F(ImportTest, PictureSizesAndPicturesOfTheWrongWidth) {
  std::filesystem::create_directories(File("ColorCartoon_Level"));
  ASSERT_TRUE(engine::Texture::Create(10, 4, engine::Color::White())->SavePng(File("ColorCartoon_Level/s1.png")));
  ASSERT_TRUE(engine::Texture::Create(12, 4, engine::Color::White())->SavePng(File("ColorCartoon_Level/s2.png")));
  // Two pictures are made for a count of three. The size complaint and the empty-map line come
  // once each, and neither fails the step.
  auto* c = Use<Tool_ColorLevel>(3);
  ASSERT_TRUE(Run(c, &Tool_ColorLevel::ReadColorLevel));
  EXPECT_TRUE(Logged(" width = 10height = 4"));
  EXPECT_TRUE(Logged(" width = 12height = 4"));
  EXPECT_EQ(CountLogged("图片大小不匹配"), 1);
  EXPECT_EQ(CountLogged("map是空的"), 1);
}

TEST_F(ImportTest, MergedStepsSplitReverseRecodeAndNumber) {
  auto* m = Use<LevelMergeTools>();
  using M = LevelMergeTools;
  for (auto op : {&M::CombineResourceLevelTxt, &M::SplitResourceMergedLevelTxt, &M::ReverseResourceMergedLevelTxt,
                  &M::ReplaceResourceReverseMergedLevelTxt, &M::AddLevelId})
    ASSERT_TRUE(Run(m, op));
  const std::vector<std::string> types = FileLines(File("Level/ReplaceReverseMergedLevelType.txt"));
  ASSERT_EQ(types.size(), 3u) << "one line per map, no line for the end of the file";
  // Map 1: rows "0,1,2,2,24,21,0,21,3" and "3,7,21,24,2,1,0,24,3" reversed and re-coded.
  EXPECT_EQ(types[0], "0;0;0;0;0;0;0;0;0,-1;11;2;7;1;1;0;7;-1,0;1;1;1;7;2;0;2;-1");
  EXPECT_EQ(FileLines(File("Level/ReplaceReverseMergedLevelValue.txt"))[0],
            "0;0;0;0;0;0;0;0;0,4;0;0;4;8;8;4;0;4,0;0;8;8;4;4;8;4;4");
  EXPECT_EQ(FileLines(File("Level/ReplaceReverseMergedLevelConfig.txt"))[0], "0,50,96");
  // The halves of one line: a "," after every ninth part of the line.
  std::vector<std::string> parts;
  for (int i = 0; i < 20; ++i) parts.push_back(std::to_string(i));
  // Twenty parts are cut in the middle, ten to a half. The ninths are counted over the whole line,
  // so commas follow parts 8 and 17, and the second half's first row has eight parts, not nine.
  EXPECT_EQ(LevelMergeTools::SplitHalves(devtools::Join(parts, ",")),
            std::make_pair(std::string("0;1;2;3;4;5;6;7;8,9"), std::string("10;11;12;13;14;15;16;17,18;19")));
}

TEST_F(ImportTest, LevelNumbersRiseEveryHundredLines) {
  std::string text;
  for (int i = 0; i < 250; ++i) text += "1;1;0\n";
  // Writing the input of AddLevelId directly spares the earlier steps. The lines are alike, so the
  // last config field stays 24 while the middle one changes.
  Write(File("Level/ReplaceReverseMergedLevelType.txt"), text);
  auto* m = Use<LevelMergeTools>();
  ASSERT_TRUE(Run(m, &LevelMergeTools::AddLevelId));
  const std::vector<std::string> config = FileLines(File("Level/ReplaceReverseMergedLevelConfig.txt"));
  ASSERT_EQ(config.size(), 250u);
  EXPECT_EQ(config[98], "98,50,24");
  EXPECT_EQ(config[99], "99,60,24");
  EXPECT_EQ(config[199], "199,70,24");
}

TEST_F(ImportTest, RunningACombineTwiceAppendsEveryLevelTwice) {
  auto* m = Use<LevelMergeTools>();
  ASSERT_TRUE(Run(m, &LevelMergeTools::CombineResourceLevelTxt));
  ASSERT_TRUE(Run(m, &LevelMergeTools::CombineResourceLevelTxt));
  const std::vector<std::string> merged = FileLines(File("Level/MergedLevel.txt"));
  ASSERT_EQ(merged.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(merged.begin(), merged.begin() + 3), std::vector<std::string>(merged.begin() + 3, merged.end()));
  // One success line comes per map, so two runs over three maps log six.
  EXPECT_EQ(CountLogged("Write Success!!!"), 6);
}

// Bad input stops the step before it writes: nothing appended, no success line, the reason logged.
TEST_F(ImportTest, BadInputWritesNothing) {
  // One row of the table: damage spoils the fresh fixtures, run starts the step, reason is part of
  // the message it must log, and untouched is a path under the work folder.
  struct Case {
    const char* name;
    std::function<void(DevToolsTest&, const std::string&)> damage;
    std::function<bool(ImportTest&)> run;
    const char* reason;
    const char* untouched;  // an output that must not appear
  };
  // Makes a damage function that overwrites one file. It keeps the bare pointers, so the arguments
  // must outlive the table, as string literals do.
  auto write = [](const char* file, const char* text) {
    return [file, text](DevToolsTest&, const std::string& work) { Write(work + "/" + file, text); };
  };
  const Case cases[] = {
      {"truncated rzd map", write("LevelCombine/mapdata100ball_2.txt", "#only\n#two"),
       [](ImportTest& t) { return t.Run(t.Use<LevelExtractTool>(), &LevelExtractTool::CombineResourceLevelTxt); },
       "Map 2 is too short", "LevelCombine/RZDLevel.txt"},
      {"missing merged map", [](DevToolsTest&, const std::string& work) { std::filesystem::remove(work + "/Level/mapdata2.txt"); },
       [](ImportTest& t) { return t.Run(t.Use<LevelMergeTools>(), &LevelMergeTools::CombineResourceLevelTxt); },
       "Missing input Level/mapdata2", "Level/MergedLevel.txt"},
      {"merged files of different lengths",
       [](DevToolsTest&, const std::string& work) {
         // Three type lines against two value lines; the final line end adds no line to either
         // count.
         Write(work + "/Level/ReverseMergedLevelType.txt", "1;1\n1;1\n1;1\n");
         Write(work + "/Level/ReverseMergedLevelValue.txt", "1;1\n1;1\n");
       },
       [](ImportTest& t) { return t.Run(t.Use<LevelMergeTools>(), &LevelMergeTools::ReplaceResourceReverseMergedLevelTxt); },
       "valueLines.Length = 2-----typeLines.Length = 3", "Level/ReplaceReverseMergedLevelType.txt"},
      {"merged grids of different rows",
       [](DevToolsTest&, const std::string& work) {
         // The files agree on one line each, so the mismatch shows only inside the grid: two type
         // rows against one value row.
         Write(work + "/Level/ReverseMergedLevelType.txt", "1;1,2;2\n");
         Write(work + "/Level/ReverseMergedLevelValue.txt", "1;1\n");
       },
       [](ImportTest& t) { return t.Run(t.Use<LevelMergeTools>(), &LevelMergeTools::ReplaceResourceReverseMergedLevelTxt); },
       "id = 0-----valueRows.Length = 1-----typeRows.Length = 2", "Level/ReplaceReverseMergedLevelType.txt"},
      {"merged cell that is no number",
       [](DevToolsTest&, const std::string& work) {
         Write(work + "/Level/ReverseMergedLevelType.txt", "1;x\n");
         Write(work + "/Level/ReverseMergedLevelValue.txt", "1;1\n");
       },
       [](ImportTest& t) { return t.Run(t.Use<LevelMergeTools>(), &LevelMergeTools::ReplaceResourceReverseMergedLevelTxt); },
       "that is no number", "Level/ReplaceReverseMergedLevelType.txt"},
      {"quorrel origin cell that is no number", write("Map_Quorrel/QRL_LevelType_Origin.txt", "1;1;1;1;1;1;1;1;?\n"),
       [](ImportTest& t) { return t.Run(t.Use<Tool_LevelQuorrel>(), &Tool_LevelQuorrel::ReplaceLevelFormat); },
       "that is no number", "Map_Quorrel/QRL_LevelType_Mapping_42.txt"},
      {"config row too short", write("Map_Quorrel_40/QRL_LevelConfig_Format_42.txt", "0,101\n"),
       [](ImportTest& t) {
         // The output folder is made here so the step gets as far as the short config row instead
         // of stopping at a missing folder.
         std::filesystem::create_directories(t.File("Map_Quorrel_42"));
         return t.Run(t.Use<Tool_LevelQuorrel>(), &Tool_LevelQuorrel::ExtractColorlevel);
       },
       "is not four whole numbers", "Map_Quorrel_42/QRL_LevelConfig_Color_42.txt"},
      {"chosen index past the files", write("ColorCartoon_Level/ColorCartoon_Choice.txt", "0\n9\n"),
       [](ImportTest& t) { return t.Run(t.Use<Tool_ColorLevel>(), &Tool_ColorLevel::ExtractColorLevel); },
       "is past the last line", "ColorCartoon_Level/LevelType_Cartoon_Choice.txt"},
      {"output folder that is a file",
       [](DevToolsTest&, const std::string& work) {
         // The folder has to go before a plain file can take its name. The inputs move under "in"
         // so they stay readable while the output path is blocked.
         std::filesystem::remove_all(work + "/Map_Fennimor");
         std::filesystem::create_directories(work + "/in/Map_Fennimor");
         Write(work + "/in/Map_Fennimor/YvLevelType_Mapping.txt", "1;1\n");
         Write(work + "/in/Map_Fennimor/YvLevelValue_Mapping.txt", "1;1\n");
         Write(work + "/Map_Fennimor", "not a folder");
       },
       [](ImportTest& t) {
         auto* c = t.Use<Tool_ColorLevel>();
         // Set after Use, which points both roots at the work folder; the output root stays there.
         c->inputRoot = t.work + "/in";
         return t.Run(c, &Tool_ColorLevel::CreatQRLLevelColorHex);
       },
       "Output folder does not exist", "Map_Fennimor/YvLevelColorHex_Mapping.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts over with an empty log and new fixtures. The old folder is removed first
    // because this copy does not overwrite and would throw on files that exist.
    Restart();
    lines.clear();
    std::filesystem::remove_all(work);
    std::filesystem::copy(std::string(PLINKORA_SOURCE_DIR) + "/tests/tools/dev/fixtures", work,
                          std::filesystem::copy_options::recursive);
    c.damage(*this, work);
    EXPECT_FALSE(c.run(*this));
    EXPECT_TRUE(Logged(c.reason));
    EXPECT_FALSE(Logged("Write Success!!!"));
    // Holds for input that is partly good too: in the chosen-index case 0 is a usable index and 9
    // is not, yet no line is written for 0.
    EXPECT_FALSE(std::filesystem::is_regular_file(File(c.untouched)));
  }
}

// Stopped between two hand-backs, a step has appended nothing: its files are whole or absent.
TEST_F(ImportTest, InterruptedStepLeavesNoOutput) {
  // The fixtures bring three maps; copies raise that to 25, enough for the step to hand back
  // before it is done.
  for (int i = 4; i <= 25; ++i) std::filesystem::copy(File("Level/mapdata1.txt"), File("Level/mapdata" + std::to_string(i) + ".txt"));
  auto* m = Use<LevelMergeTools>(25);
  engine::SequenceHandle run = m->StartSequence(m->CombineResourceLevelTxt());
  Frames(1);
  // Makes sure the stop falls in the middle of the work. Had the step already finished, the
  // missing file below would prove nothing.
  ASSERT_TRUE(run.IsRunning());
  run.Stop();
  EXPECT_FALSE(Exists(File("Level/MergedLevel.txt")));
  EXPECT_FALSE(Logged("Write Success!!!"));
  Restart();
  m = Use<LevelMergeTools>(25);
  EXPECT_EQ(RunPass(m, m->CombineResourceLevelTxt()), 2);  // handed back after maps 10 and 20
  // Exactly 25 lines also shows that the stopped run left nothing behind, since this run would
  // have appended to it.
  EXPECT_EQ(FileLines(File("Level/MergedLevel.txt")).size(), 25u);
}

}  // namespace
