// The editor run the way a level designer makes a level: the real executable on the editor
// profile, headless and scripted. It paints plain, long, square, special and iced bricks, saves,
// writes the level file, clears, loads the file back, test-plays it as level 45 through the game
// and returns to the editor through the pause dialog. A second run remakes a source record with
// the R key's panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadAll;

// The editor board's cell (row, col) on the 13 by 11 board, in screenshot pixels (720 x 1280).
std::string At(int row, int col) {
  return std::to_string(360 + (col - 5) * 65) + " " + std::to_string(830 - (row - 6) * 65);
}

class EditorRun : public testsupport::GameRunTest {
 protected:
  void Add(const std::string& event, int gap = 2) {
    script_ << frame_ << " " << event << "\n";
    frame_ += gap;
  }
  void Stamp(int row, int col) {
    Add("move " + At(row, col));
    Add("down " + At(row, col));
    Add("up " + At(row, col));
  }
  void Pick(const std::string& page, int slot) {
    Add("button Canvas/Editor/Top/BtnShowPage");
    Add("button Canvas/Editor/EditorPage/Btn" + page);
    Add("button Canvas/Editor/EditorPage/" + page + "/Slot" + std::to_string(slot));
  }
  nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(ReadAll(dir_ / name)); }

  int Run() {
    std::ofstream(dir_ / "script.txt") << script_.str();
    return RunGame(PLINKORA_GAME_EXE, "--editor --seed 3 --now 1800000000 --frames " + std::to_string(frame_ + 2) +
                                          " --script \"" + File("script.txt") + "\"");
  }

  std::ostringstream script_;
  int frame_ = 5;
};

TEST_F(EditorRun, PaintSaveLoadBackTestPlayAndReturn) {
  // A stroke of plain bricks (the first common shape) over row 3.
  Add("button Canvas/Editor/Top/CommonShapes/Common0");
  Add("move " + At(3, 0));
  Add("down " + At(3, 0));
  for (int c = 1; c < 5; ++c) Add("move " + At(3, c));
  Add("up " + At(3, 4));
  Pick("Unite", 0);   // code 87, two cells wide
  Stamp(5, 0);
  Pick("Unite", 12);  // code 88, two by two
  Stamp(7, 2);
  Pick("Base", 15);   // code 14, the bomb brick
  Stamp(8, 6);
  Add("button Canvas/Editor/Top/BtnPlusStatus");
  Add("button Canvas/Editor/Top/CommonShapes/Common0");  // 201: a plain brick under one layer of ice
  Stamp(10, 8);
  Add("right");
  Add("screenshot " + File("painted.png"));
  Add("key S");
  Add("dump " + File("saved.json"));
  Add("button Canvas/Editor/Top/BtnOutput");
  Add("button Canvas/Editor/EditorOutput/InputLevel");
  Add("key Backspace");
  Add("text 4");
  Add("key Return");
  Add("button Canvas/Editor/EditorOutput/BtnOutputLevel");
  Add("button Canvas/Editor/EditorOutput/BtnClose");
  Add("button Canvas/Editor/Top/BtnClear");
  Add("button Canvas/Editor/EditorClear/BtnClearAll");
  Add("dump " + File("cleared.json"));
  Add("button Canvas/Editor/Top/BtnLoad");
  Add("button Canvas/Editor/EditorLoad/BtnStreamPath");
  Add("button Canvas/Editor/EditorLoad/InputLevel");
  Add("key Backspace");
  Add("text 4");
  Add("key Return");
  Add("button Canvas/Editor/EditorLoad/BtnLoadLevel");
  Add("dump " + File("loaded.json"));
  Add("key T", 300);
  Add("dump " + File("playing.json"));
  Add("button Canvas/UIGameLevel/Hud/Pause", 90);
  Add("button Canvas/UITipPause/Panel/Quit", 60);
  Add("dump " + File("back.json"));

  ASSERT_EQ(Run(), 0) << ReadAll(dir_ / "err.txt");
  const nlohmann::json saved = Dump("saved.json")["editor"];
  const nlohmann::json cells = saved["cells"];
  EXPECT_EQ(saved["bricks"], 9);
  EXPECT_EQ(cells[3][4]["code"], 1);
  EXPECT_EQ(cells[5][0]["code"], 87);
  EXPECT_EQ(cells[5][1]["covered"], true);
  EXPECT_EQ(cells[7][2]["code"], 88);
  EXPECT_EQ(cells[8][3]["covered"], true);
  EXPECT_EQ(cells[8][6]["code"], 14);
  EXPECT_EQ(cells[10][8]["code"], 201);
  EXPECT_TRUE(saved["cache"]["hasCache"]);
  const std::string level = ReadAll(dir_ / "data" / "EditorLevels" / "Level4.csv");
  EXPECT_EQ(level.rfind("4|0|11|13|50|1000|", 0), 0u) << level;
  EXPECT_EQ(Dump("cleared.json")["editor"]["bricks"], 0);
  const nlohmann::json loaded = Dump("loaded.json")["editor"];
  EXPECT_EQ(loaded["cells"], cells) << "the level comes back identical";
  EXPECT_EQ(loaded["pages"], saved["pages"]);
  const nlohmann::json playing = Dump("playing.json");
  EXPECT_EQ(playing["level"]["level"], 45);
  EXPECT_EQ(playing["level"]["state"], "aim");
  EXPECT_EQ(playing["screen"]["top"], "UIGameLevel");
  EXPECT_FALSE(playing.contains("editor"));
  int pieces = 0;
  for (const auto& row : playing["board"]["cells"])
    for (const auto& cell : row)
      if (cell.is_object() && cell.contains("code")) ++pieces;
  EXPECT_EQ(pieces, 9) << "the game lays out the editor's level";
  const nlohmann::json back = Dump("back.json");
  ASSERT_TRUE(back.contains("editor")) << "quitting the test returns to the editor scene";
  EXPECT_FALSE(back.contains("level"));
  EXPECT_EQ(back["editor"]["cells"], cells);
  EXPECT_EQ(back["editor"]["cache"]["cacheScore"], loaded["cache"]["cacheScore"]) << "a quit test keeps the cached score";
  EXPECT_EQ(back["editor"]["cache"]["isWin"], loaded["cache"]["isWin"]);
  EXPECT_TRUE(fs::file_size(dir_ / "painted.png") > 1000);
}

TEST_F(EditorRun, RemakeASourceRecordOntoTheBoard) {
  // A source record of 24 rows: a plain brick of value 80 in the first four cells of each row.
  std::string type, value, colour;
  for (int r = 0; r < 24; ++r) {
    type += std::string(r ? ",\n" : "") + "1;1;1;1;0;0;0;0;0;0;0";
    value += std::string(r ? ",\n" : "") + "80;80;80;80;0;0;0;0;0;0;0";
    colour += std::string(r ? ",\n" : "") + "0;0;0;0;0;0;0;0;0;0;0";
  }
  fs::create_directories(dir_ / "data" / "SqlLevel");
  std::ofstream(dir_ / "data" / "SqlLevel" / "Level80.txt") << "80|0|11|13|60|3000|" << type << "|" << value << "|" << colour << "\n";
  Add("key R");
  Add("button Canvas/Editor/EditorReplace/InputLevel");
  for (int i = 0; i < 6; ++i) Add("key Backspace");
  Add("text Level80");
  Add("key Return");
  Add("screenshot " + File("remaker.png"));
  Add("button Canvas/Editor/EditorReplace/BtnRemake");
  Add("screenshot " + File("remade.png"));
  Add("dump " + File("remade.json"));

  ASSERT_EQ(Run(), 0) << ReadAll(dir_ / "err.txt");
  const std::string err = ReadAll(dir_ / "err.txt");
  EXPECT_NE(err.find("GetTargetScore = "), std::string::npos) << err;
  const nlohmann::json editor = Dump("remade.json")["editor"];
  EXPECT_EQ(editor["sizeIndex"], 0);
  EXPECT_EQ(editor["cols"], 11);
  EXPECT_TRUE(editor["cache"]["hasCache"]);
  const std::string cached = editor["cache"]["cacheString"];
  EXPECT_EQ(cached.rfind("80|0|11|13|60|", 0), 0u) << cached;
  EXPECT_GE(editor["bricks"].get<int>(), 30) << "page 0 shows the remade rows";
  EXPECT_TRUE(fs::file_size(dir_ / "remade.png") > 1000);
}

}  // namespace
