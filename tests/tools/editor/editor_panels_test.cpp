// The editor's keys, buttons and panels on the real editor scene: the key table, the number
// inputs, the output, clear and load panels, the cache across starts and every bad input refused
// with the previous state kept.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <filesystem>
#include <fstream>

#include "data/levels/DataLevelManager.h"
#include "data/save/GameSaveData.h"
#include "engine/storage/Bundle.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "screens/EditorLink.h"
#include "tools/dev/EditorReplace.h"
#include "tools/editor/EditorReplacePanel.h"
#include "tests/tools/editor/EditorFixture.h"

namespace {

constexpr int kPlain = 1, kBomb = 14;

std::string LevelFile(const std::string& name) { return engine::Files::Join(EditorOutput::LevelFolder(), name); }

bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  // The last argument is the byte length of one row, four bytes per pixel, so the buffer must hold
  // w * h * 4 bytes with the top row first. The library returns 0 on failure.
  return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

// A missing file gives a marker text, so a comparison fails with a readable message instead of the
// test reading an empty optional.
std::string Read(const std::string& path) { return engine::Files::ReadText(path).value_or("<missing>"); }

// A level text of `rows` rows of `columns` cells with a plain brick of rank 3 in every first cell.
std::string LevelText(int columns, int rows) {
  // Type and value grid are built side by side and keep the same shape, which a level needs to
  // load. LevelText(3, 2) gives the types "1;0;0,\n1;0;0" and the values "3;0;0,\n3;0;0".
  std::string type, value;
  for (int r = 0; r < rows; ++r) {
    std::string t = "1", v = "3";
    for (int c = 1; c < columns; ++c) t += ";0", v += ";0";
    type += (r ? ",\n" : "") + t;
    value += (r ? ",\n" : "") + v;
  }
  // The header holds level number 7, no colours, the given columns, 40 balls and the score 2500.
  // The 13 is fixed and does not follow the rows argument, so a text can have more or fewer rows
  // than it says.
  return "7|0|" + std::to_string(columns) + "|13|40|2500|\n\n" + type + "|\n\n" + value + "|\n\n|";
}

class EditorPanelsTest : public EditorFixture {};

TEST_F(EditorPanelsTest, TheKeyTable) {
  struct Case {
    engine::KeyCode key;
    // A function and not a stored value, because each case asks twice: after the key pressed with
    // focus and after the key pressed without it.
    std::function<bool()> happened;
  };
  const std::vector<Case> cases = {
      {engine::KeyCode::L, [&] { return manager->editorLoad->isShow(); }},
      {engine::KeyCode::O, [&] { return manager->editorOutput->isShow(); }},
      {engine::KeyCode::C, [&] { return manager->editorClear->isShow(); }},
      {engine::KeyCode::E, [&] { return board->isEraser; }},
      {engine::KeyCode::B, [&] { return board->isBrickNum; }},
      {engine::KeyCode::S, [&] { return Cache()->HasCache(); }},
      {engine::KeyCode::R, [&] { return manager->editorReplace->isShow(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::KeyCodeName(c.key)));
    // While an input has the focus the key is typing, not a command.
    manager->inputBallCount->Focus();
    Key(c.key);
    // The check also proves that no earlier case has set this state already, so the EXPECT_TRUE
    // below can only be met by the second key press.
    EXPECT_FALSE(c.happened());
    manager->inputBallCount->EndEdit();
    Key(c.key);
    EXPECT_TRUE(c.happened());
    // Panels opened by one case are closed before the next, so every key is tested from a screen
    // without panels.
    for (EditorPanel* p : {static_cast<EditorPanel*>(manager->editorLoad), static_cast<EditorPanel*>(manager->editorOutput),
                           static_cast<EditorPanel*>(manager->editorClear), manager->editorReplace})
      p->Close();
  }
  // T saves the board and loads the game scene for test play.
  manager->inputBallCount->Focus();
  // This key stands outside the table because it leaves the editor scene. It has to be the last
  // step: manager and board belong to that scene and must not be used afterwards, while Cache()
  // can still be asked.
  Key(engine::KeyCode::T);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "EditorScene");
  manager->inputBallCount->EndEdit();
  Key(engine::KeyCode::T);
  EXPECT_TRUE(Cache()->isEditorMode);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
  EXPECT_FALSE(EditorManager::Instance) << "the editor scene is gone";
}

TEST_F(EditorPanelsTest, TheNumberButtonsStopAtTheirEnds) {
  // Six presses are more than the four states 0 to 3, so the index must stop at 3 and not wrap
  // round. The icon list is indexed by the same number, and only the current icon may be on.
  for (int i = 0; i < 6; ++i) manager->BtnPlusStatus();
  EXPECT_EQ(manager->statusIndex, 3);
  EXPECT_TRUE(manager->mStatusIcon[3]->activeSelf());
  EXPECT_FALSE(manager->mStatusIcon[0]->activeSelf());
  for (int i = 0; i < 6; ++i) manager->BtnMinusStatus();
  EXPECT_EQ(manager->statusIndex, 0);
  manager->inputBallCount->SetText("1");
  // From 1 the first press gives 0 and the second must stay there, since a negative ball count
  // would be refused as no whole number on saving.
  manager->BtnMinusBallCount();
  manager->BtnMinusBallCount();
  EXPECT_EQ(manager->inputBallCount->text(), "0");
  manager->BtnPlusBallCount();
  EXPECT_EQ(manager->inputBallCount->text(), "1");
  manager->inputBrickRank->SetText("0");
  manager->BtnMinusBrickRank();
  EXPECT_EQ(manager->inputBrickRank->text(), "0");
  manager->BtnPlusBrickRank();
  EXPECT_EQ(manager->inputBrickRank->text(), "1");
}

TEST_F(EditorPanelsTest, TypedNumbersThatAreNoneOrOutOfRangeAreRefusedAndChangeNothing) {
  ASSERT_TRUE(Paint(kPlain, 2, 0));
  ASSERT_TRUE(board->SaveBoard());
  const std::string saved = Cache()->GetCacheString();
  // One text for each way to fail: no digits, empty, a sign, digits with a letter behind them, and
  // a number larger than a 32-bit int, whose limit is 2147483647.
  const std::vector<std::string> bad = {"abc", "", "-1", "12x", "99999999999"};
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    lines.clear();
    manager->inputBallCount->SetText(text);
    manager->BtnPlusBallCount();
    // The plus button must not repair the text: a refused number stays as typed, so the user can
    // see and correct it.
    EXPECT_EQ(manager->inputBallCount->text(), text);
    EXPECT_FALSE(board->SaveBoard());
    EXPECT_EQ(Cache()->GetCacheString(), saved);
    EXPECT_TRUE(Logged("is not a whole number"));
    // The ball count is made valid again before the rank is broken, so the refused Paint below can
    // only be due to the rank.
    manager->inputBallCount->SetText("50");
    manager->inputBrickRank->SetText(text);
    EXPECT_FALSE(Paint(kPlain, 3, 0));
    manager->inputBrickRank->SetText("5");
  }
  // A score typed as no number is written as typed, so the record checks refuse the save.
  manager->editorOutput->inputFieldScore->SetText("lots");
  EXPECT_FALSE(board->SaveBoard());
  EXPECT_EQ(Cache()->GetCacheString(), saved);
  manager->editorOutput->inputFieldDifficult->SetText("hard");
  // With the score valid again, only the difficulty is wrong. BtnCreateScore then has to log the
  // bad field and leave the score at 1000.
  manager->editorOutput->inputFieldScore->SetText("1000");
  manager->editorOutput->BtnCreateScore();
  EXPECT_EQ(manager->editorOutput->inputFieldScore->text(), "1000");
  EXPECT_TRUE(Logged("the difficulty \"hard\" is not a whole number"));
}

TEST_F(EditorPanelsTest, OpeningTheOutputPanelOffersTheCachedScore) {
  struct Case {
    int cached;
    const char* typed;
    const char* shown;
  };
  // The cached score replaces the typed one only while the field shows the default 1000: 2500 wins
  // over 1000, but a typed 1800 is kept. With no cached score the field goes back to 1000, even
  // from 1800.
  for (const Case& c : {Case{0, "1800", "1000"}, Case{2500, "1000", "2500"}, Case{2500, "1800", "1800"}}) {
    SCOPED_TRACE(c.typed);
    Cache()->dataEditorCache.cacheScore = c.cached;
    manager->editorOutput->inputFieldScore->SetText(c.typed);
    manager->editorOutput->Show();
    EXPECT_EQ(manager->editorOutput->inputFieldScore->text(), c.shown);
    manager->editorOutput->Close();
  }
}

TEST_F(EditorPanelsTest, LevelAndModeFilesAreWrittenWholeAndNeverOverwrittenUnasked) {
  EditorOutput* out = manager->editorOutput;
  ASSERT_TRUE(Paint(kPlain, 2, 0));
  out->SetLevelText("Level12");
  out->BtnOutput();
  const std::string first = Read(LevelFile("Level12.csv"));
  // rfind with position 0 tests whether the text starts this way. The 12 comes from the name
  // Level12, 50 is the ball count and 1000 the score. The first grid row is board row 2, as rows 0
  // and 1 of page 0 never belong to a level.
  EXPECT_EQ(first.rfind("12|0|11|13|50|1000|\n\n1;0;", 0), 0u) << first;
  EXPECT_EQ(first.back(), '\n');
  // Line ends must be a bare line feed on every platform, so the file may not be written in a text
  // mode that adds carriage returns.
  EXPECT_EQ(first.find('\r'), std::string::npos);
  ASSERT_TRUE(Paint(kBomb, 2, 1));
  out->BtnOutput();
  EXPECT_TRUE(out->mOutPutCheck->activeSelf()) << "a second output of the name asks first";
  // The question alone must not touch the file. Only BtnReplace writes the new board, which is
  // recognised by the bomb next to the plain brick as "1;14;".
  EXPECT_EQ(Read(LevelFile("Level12.csv")), first);
  out->BtnReplace();
  EXPECT_FALSE(out->mOutPutCheck->activeSelf());
  EXPECT_NE(Read(LevelFile("Level12.csv")).find("1;14;"), std::string::npos);
  // A mode file holds the rows after the first 11: a 20-row level on the small board.
  manager->editorLoad->CreateMap(LevelText(11, 20));
  out->SetLevelText("Level12");
  out->BtnOutputMode();
  const std::string mode = Read(LevelFile("Mode12.csv"));
  const LevelInfo parts = LevelRecord::Split(mode);
  ASSERT_EQ(parts.size(), 2u) << mode;
  // 20 rows minus the first 11 leaves 9, and both grids of the mode file must be cut in the same
  // way or their cells would no longer match.
  EXPECT_EQ(DataLevelManager::SplitStrAndChangeToListString(parts[0]).size(), 9u);
  EXPECT_EQ(DataLevelManager::SplitStrAndChangeToListString(parts[1]).size(), 9u);
  // Names that would leave the level folder or hold no number write nothing.
  for (const char* name : {"../Level3", "Levels/Level3", "..", "Level", "Level3.csv.bak"}) {
    SCOPED_TRACE(name);
    lines.clear();
    out->SetLevelText(name);
    out->BtnOutput();
    out->BtnOutputMode();
    EXPECT_TRUE(Logged("cannot be a file name") || Logged("holds no level number"));
  }
  // The exact listing proves that none of the refused names left a file behind, not even a partly
  // written one. The next check looks outside the level folder, which the listing does not cover.
  EXPECT_EQ(engine::Files::List(EditorOutput::LevelFolder()), (std::vector<std::string>{"Level12.csv", "Mode12.csv"}));
  EXPECT_FALSE(engine::Files::Exists(engine::Files::Join(engine::Files::DataFolder(), "Level3.csv")));
}

TEST_F(EditorPanelsTest, ClearingEmptiesTheCacheAndKeepsSizeAndBalls) {
  manager->BtnPlusBoardSize();
  manager->inputBallCount->SetText("77");
  ASSERT_TRUE(Paint(kPlain, 2, 0));
  manager->SetIsColorful();
  ASSERT_TRUE(board->SaveBoard());
  manager->editorClear->Show();
  manager->editorClear->BtnClear();
  EXPECT_FALSE(manager->editorClear->isShow());
  const DataEditorCacheSave& c = Cache()->dataEditorCache;
  // The score and the win mark have to go together with the text, or a new level would inherit the
  // result of a test play on the old one.
  EXPECT_TRUE(!c.hasCache && c.cacheString.empty() && c.cacheScore == 0 && !c.isWin);
  EXPECT_EQ(manager->rowCount, 15);
  EXPECT_EQ(manager->inputBallCount->text(), "77");
  EXPECT_FALSE(manager->isColorful);
  EXPECT_EQ(board->GetBrickCount(), 0);
  // Size and balls survive only in the running editor. The cleared record holds no level, so the
  // next start returns to 13 rows although 15 were shown.
  Restart();
  OpenEditor();
  EXPECT_EQ(manager->rowCount, 13) << "the next start shows an empty small board";
}

TEST_F(EditorPanelsTest, TheSavedLevelComesBackOnTheNextStartAtItsSize) {
  manager->BtnPlusBoardSize();
  manager->BtnPlusBoardSize();
  ASSERT_TRUE(Paint(kPlain, 5, 4));
  Key(engine::KeyCode::S);
  const std::string text = Cache()->GetCacheString();
  Restart();
  OpenEditor();
  // Two size steps give index 2 and 15 columns (11 + 2 * 2). The size has to be restored before
  // the pieces, or the text would not fit the board it was saved from.
  EXPECT_EQ(manager->boardSizeIndex, 2);
  EXPECT_EQ(manager->columnCount, 15);
  EXPECT_EQ(CodeAt(5, 4), kPlain);
  ASSERT_TRUE(board->SaveBoard());
  EXPECT_EQ(Cache()->GetCacheString(), text);
}

TEST_F(EditorPanelsTest, ACorruptCacheRecordShowsAnEmptyBoardAndIsKept) {
  // The first record fails in the header, where the column count is no number. The second has a
  // good header but an "x" in the type grid, and a size index of 9 where the largest board has
  // index 7.
  for (const char* stored : {R"({"hasCache":true,"cacheString":"1|0|eleven|13","cacheSizeIndex":0})",
                             R"({"hasCache":true,"cacheString":"1|0|11|13|50|1000|\n\n1;x|\n\n5;0|","cacheSizeIndex":9})"}) {
    SCOPED_TRACE(stored);
    engine::Prefs::SetString("DataEditorCacheSave", stored);
    // The record is written first and the restart follows, because the editor reads it on
    // starting. Messages are cleared between the two, so the log check sees only this start.
    Restart();
    lines.clear();
    OpenEditor();
    EXPECT_TRUE(Logged("the editor's level cannot be read"));
    EXPECT_EQ(board->editorCellList.size(), 13u);
    EXPECT_EQ(board->GetBrickCount(), 0);
    // An unreadable level must stay stored exactly as it was. If opening the editor saved its
    // empty board, the user's level would be lost.
    EXPECT_EQ(engine::Prefs::GetString("DataEditorCacheSave", ""), stored) << "nothing written over it";
  }
  // A record that is no JSON at all starts a new one; the old text is kept aside.
  engine::Prefs::SetString("DataEditorCacheSave", "{not json");
  Restart();
  OpenEditor();
  EXPECT_EQ(Cache()->dataEditorCache, DataEditorCacheSave{});
  EXPECT_EQ(engine::Prefs::GetString("DataEditorCacheSave.bad", ""), "{not json");
}

TEST_F(EditorPanelsTest, LoadingAShippedLevelAndStepping) {
  // The shipped levels arrive over several frames, so the test runs frames until the list is long
  // enough and the entry it waits for is filled.
  ASSERT_TRUE(RunFramesUntil([] {
    DataLevelManager* levels = DataLevelManager::Instance();
    return levels && levels->allLevelInfo.size() >= 1000 && !levels->allLevelInfo[11].empty();
  }));
  EditorLoad* load = manager->editorLoad;
  // Arrow keys before any load only step the number.
  load->Show();
  Key(engine::KeyCode::DownArrow);
  EXPECT_EQ(load->currentLevel, 1);
  EXPECT_FALSE(Cache()->HasCache());
  load->inputFieldLevel->SetText("Level12");
  load->BtnABPath();
  load->BtnLoad();
  EXPECT_FALSE(load->isShow());
  EXPECT_EQ(load->currentLevel, 12);
  const std::optional<LevelInfo> twelve = DataLevelManager::Instance()->GetLevelInfo(12, false);
  ASSERT_TRUE(twelve);
  // The loaded level's target score is taken over as the cached score and the level counts as won,
  // so a shipped level needs no test play of its own.
  EXPECT_EQ(Cache()->GetCacheScore(), std::stoi((*twelve)[LevelRecord::TargetScore]));
  EXPECT_TRUE(Cache()->IsWin());
  EXPECT_EQ(manager->editorOutput->LevelName(), "Level12");
  load->Show();
  Key(engine::KeyCode::DownArrow);
  EXPECT_EQ(load->currentLevel, 13);
  EXPECT_EQ(manager->editorOutput->LevelName(), "Level12") << "the output name keeps what was typed";
  // Flattens the held cells into one list of codes, so two whole boards can be compared with a
  // single check.
  auto codes = [&] {
    std::vector<int> out;
    for (const auto& row : board->HeldCells())
      for (const EditorHeldCell& cell : row) out.push_back(cell.type);
    return out;
  };
  const std::vector<int> stepped = codes();
  load->Show();
  load->inputFieldLevel->SetText("Level13");
  // Level 13 is loaded once by the arrow and once by name. The arrow keys can also move the board,
  // so a key handled twice would leave the stepped board one row off from this one.
  load->BtnLoad();
  EXPECT_EQ(codes(), stepped) << "the arrow that stepped the level did not move the board";
  const std::optional<LevelInfo> thirteen = DataLevelManager::Instance()->GetLevelInfo(13, false);
  EXPECT_EQ(Cache()->GetCacheScore(), std::stoi((*thirteen)[LevelRecord::TargetScore]));
  for (int i = 0; i < 2; ++i) {
    // A successful load closes the panel, so it has to be shown again before each key. Two steps
    // lead from 13 to 11.
    load->Show();
    Key(engine::KeyCode::UpArrow);
  }
  EXPECT_EQ(load->currentLevel, 11);
  // Loading the same level twice gives the same editor.
  const std::string once = Cache()->GetCacheString();
  load->Show();
  load->inputFieldLevel->SetText("Level11");
  load->BtnLoad();
  EXPECT_EQ(Cache()->GetCacheString(), once);
  // Numbers past the shipped levels are refused.
  load->Show();
  load->inputFieldLevel->SetText("Level1000");
  load->BtnLoad();
  EXPECT_TRUE(load->mLoadCheck->activeSelf());
  // The refused number must leave the cache on level 11, which was loaded just before.
  EXPECT_EQ(Cache()->GetCacheString(), once);
}

TEST_F(EditorPanelsTest, ALoadedLevelTakesTheBoardSizeOfItsColumns) {
  EditorLoad* load = manager->editorLoad;
  ASSERT_TRUE(load->CreateMap(LevelText(15, 4)));
  EXPECT_EQ(manager->boardSizeIndex, 2);
  // The board for 15 columns has 18 rows, so its top row is 17. The level's four rows end there,
  // and the space below them stays empty.
  EXPECT_EQ(manager->rowCount, 18);
  EXPECT_EQ(CodeAt(17, 0), kPlain) << "a short level stands at the top of page 0";
  EXPECT_EQ(manager->inputBallCount->text(), "40");
  // The board sizes have odd column counts, so 12 matches none of them and the level goes onto the
  // smallest board, index 0.
  ASSERT_TRUE(load->CreateMap(LevelText(12, 4)));
  EXPECT_EQ(manager->boardSizeIndex, 0);
}

TEST_F(EditorPanelsTest, TheRemakerPanelRemakesATypedSourceOntoTheBoard) {
  const std::string sources = engine::Files::Join(EditorReplacePanel::SourceRoot(), "SqlLevel");
  std::filesystem::create_directories(sources);
  // A source of 25 rows with a plain brick in every first cell; the remake cuts it to 19 rows.
  std::ofstream(engine::Files::Join(sources, "Level80.txt")) << LevelText(11, 25) << "\n";
  auto* panel = static_cast<EditorReplacePanel*>(manager->editorReplace);
  ASSERT_TRUE(Paint(kBomb, 4, 4));
  ASSERT_TRUE(board->SaveBoard());
  const std::string saved = Cache()->GetCacheString();
  manager->BtnReplace();
  ASSERT_TRUE(panel->isShow());

  // Refused and missing sources leave the board, the cache and the output name as they were.
  struct Bad {
    const char* typed;
    bool notFound;
  };
  // Only the missing Level81 opens the not-found notice. "Level" has no number and the third name
  // leads through a folder, so both are refused with a log message, although the last one points
  // at a file that exists.
  for (const Bad& bad : {Bad{"Level", false}, Bad{"Level81", true}, Bad{"../SqlLevel/Level80", false}}) {
    SCOPED_TRACE(bad.typed);
    lines.clear();
    panel->inputFieldLevel->SetText(bad.typed);
    EXPECT_FALSE(panel->RemakeLevel());
    EXPECT_EQ(panel->mLoadCheck->activeSelf(), bad.notFound);
    EXPECT_EQ(Logged("was refused"), !bad.notFound);
    EXPECT_TRUE(panel->isShow());
    EXPECT_EQ(Cache()->GetCacheString(), saved);
    EXPECT_EQ(CodeAt(4, 4), kBomb);
    EXPECT_NE(manager->editorOutput->inputFieldLevel->text(), bad.typed);
  }
  panel->CloseLoadCheck();
  EXPECT_FALSE(panel->mLoadCheck->activeSelf());

  lines.clear();
  // The board is set to another size first, so that index 0 further down is a result of the remake
  // and not just the starting state.
  manager->SetBoardSizeIndex(3);
  panel->inputFieldLevel->SetText("Level80");
  ASSERT_TRUE(panel->RemakeLevel());
  EXPECT_FALSE(panel->isShow());
  EXPECT_FALSE(EditorReplace::Instance()->isShow());
  EXPECT_EQ(CountLogged("GetTargetScore = "), 5);
  // The remade level is on the 13 by 11 board through the cache, named after its source.
  std::string made = EditorReplace::Instance()->lastCreatedMap;
  while (!made.empty() && made.back() == '\n') made.pop_back();  // as a level file's last line end
  EXPECT_EQ(Cache()->GetCacheString(), made);
  EXPECT_EQ(manager->boardSizeIndex, 0);
  EXPECT_EQ(manager->columnCount, 11);
  EXPECT_EQ(manager->editorOutput->inputFieldLevel->text(), "Level80");
  EXPECT_EQ(CodeAt(4, 4), 0) << "the board was cleared first";
  const std::vector<std::string> fields = LevelRecord::Split(made);
  ASSERT_GT(fields.size(), static_cast<size_t>(LevelRecord::ValueGrid));
  // Number and ball count come from the source's text (7 and 40), not from the file name. Only the
  // output name follows the typed Level80.
  EXPECT_EQ(fields[0], "7");
  EXPECT_EQ(fields[4], "40");
  const LevelGridText types = DataLevelManager::SplitStrAndChangeToListString(fields[LevelRecord::TypeGrid]);
  ASSERT_EQ(types.size(), 19u);
  // Page 0 shows rows 2 to 12, which are 11 rows. With a plain brick in the first cell of every
  // source row, each of them should hold at least one brick.
  EXPECT_GE(board->GetBrickCount(), 11) << "page 0 shows the remade level's lowest rows";
}

TEST_F(EditorPanelsTest, BadLevelTextsAndNamesLeaveTheEditorAsItWas) {
  ASSERT_TRUE(Paint(kBomb, 4, 4));
  ASSERT_TRUE(board->SaveBoard());
  const std::string saved = Cache()->GetCacheString();
  EditorLoad* load = manager->editorLoad;
  // Besides the empty and the unreadable text, the third has two cells in its type row but three
  // in its value row, and the last has zero columns with empty grids.
  for (const char* text : {"", "garbage", "1|0|11|13|50|1000|\n\n1;0|\n\n1;0;0|", "1|0|0|13|50|1000|||"}) {
    SCOPED_TRACE(text);
    // The notice of the previous case is closed first, otherwise it would still be showing and the
    // check below would pass without this text being refused.
    load->CloseLoadCheck();
    EXPECT_FALSE(load->CreateMap(text));
    EXPECT_TRUE(load->mLoadCheck->activeSelf());
    EXPECT_EQ(Cache()->GetCacheString(), saved);
    EXPECT_EQ(CodeAt(4, 4), kBomb);
  }
  // A file that is no level, a missing file and names with "/" or "..".
  ASSERT_TRUE(engine::Files::Write(LevelFile("Level5.csv"), "not a level\n"));
  load->BtnStreamPath();
  for (const char* name : {"Level5", "Level6", "../Level5", "a/Level5", ".."}) {
    SCOPED_TRACE(name);
    load->CloseLoadCheck();
    load->Show();
    load->inputFieldLevel->SetText(name);
    load->BtnLoad();
    EXPECT_TRUE(load->mLoadCheck->activeSelf());
    EXPECT_TRUE(load->isShow()) << "a failed load leaves the panel open";
    EXPECT_EQ(Cache()->GetCacheString(), saved);
  }
  // The test-level source reads nothing outside its folder either.
  load->BtnResourcesPath();
  load->inputFieldLevel->SetText("../Level/chapter1");
  load->BtnLoad();
  EXPECT_EQ(Cache()->GetCacheString(), saved);
}

TEST_F(EditorPanelsTest, TheRowSummaryCountsLeadingEmptyRows) {
  std::string type;
  // The first 4 of the 20 rows are empty, so the summary has to report 20 rows in all and 20 - 4 =
  // 16 real ones.
  for (int r = 0; r < 20; ++r) type += std::string(r ? ",\n" : "") + (r < 4 ? "0;0;0" : "1;0;0");
  ASSERT_TRUE(engine::Files::Write(LevelFile("Level3.csv"), "3|0|3|13|5|100|\n\n" + type + "|\n\n" + type + "|\n"));
  ASSERT_TRUE(engine::Files::Write(LevelFile("Level4.csv"), LevelText(19, 2)));  // too wide for the summary
  manager->editorLoad->OutputMyLevelInfo();
  // The whole file is compared, so the check also proves that Level4 got no line and did not stop
  // the summary of Level3.
  EXPECT_EQ(Read(LevelFile("myrowcount.csv")), "level 3 rowcount = 20 realrowcount = 16\n\n");
}

TEST_F(EditorPanelsTest, APictureBecomesAColourfulLevel) {
  // 11 x 2 pixels: a red bottom row, one transparent pixel.
  const std::string folder = engine::Files::Join(engine::Files::DataFolder(), EditorLoad::kPictureFolder);
  ASSERT_TRUE(engine::Files::CreateFolder(folder));
  // All bytes start at 0, so alpha is 0 as well and the untouched top row is fully transparent.
  std::vector<uint8_t> rgba(11 * 2 * 4, 0);
  for (int x = 0; x < 11; ++x) {
    // Skips the 11 pixels of the top row, then counts four bytes per pixel: x = 0 gives byte 44,
    // the first of the bottom row.
    const size_t at = (11 + static_cast<size_t>(x)) * 4;
    // The pixel at x = 3 is red like its neighbours and differs only in alpha. An empty cell there
    // proves that transparency decides, not the colour.
    rgba[at] = 255, rgba[at + 3] = x == 3 ? 0 : 255;
  }
  ASSERT_TRUE(WritePng(engine::Files::Join(folder, "Pic1.png"), 11, 2, rgba));
  EditorLoad* load = manager->editorLoad;
  load->inputFieldLevel->SetText("Pic1");
  load->BtnLoadImageLevel();
  ASSERT_FALSE(load->mLoadCheck->activeSelf());
  EXPECT_TRUE(manager->isColorful);
  EXPECT_EQ(load->loadPath, EditorLoad::LoadPath::Image);
  EXPECT_EQ(CodeAt(4, 0), kPlain) << "picture row 0 is level row 2, board row 4";
  EXPECT_EQ(CodeAt(4, 3), 0);
  EXPECT_EQ(Held(4, 0)->GetColor(), "FF0000");
  // The rank is remembered from the first load and compared with a neighbouring cell after the
  // second. Cells of the same colour must get the same rank, and loading again must not change it.
  const int value = Held(4, 0)->rank();
  const std::string text = Cache()->GetCacheString();
  load->BtnLoadImageLevel();
  EXPECT_EQ(Cache()->GetCacheString(), text) << "the same picture gives the same level";
  EXPECT_EQ(Held(4, 5)->rank(), value);
}

TEST_F(EditorPanelsTest, TheShippedPicturesBringBackTheBonusLevelsColours) {
  // Picture 7 is drawn from asset Level7 of the bonus bundle.
  std::unique_ptr<engine::Bundle> bundle = engine::Bundle::OpenShipped("Level/colorful");
  ASSERT_TRUE(bundle);
  const std::optional<std::string> record = bundle->ReadText("Level7");
  ASSERT_TRUE(record);
  const LevelGridText bonus = DataLevelManager::SplitStrAndChangeToListString(LevelRecord::Split(*record)[LevelRecord::ColorGrid]);
  ASSERT_FALSE(bonus.empty());
  EditorLoad* load = manager->editorLoad;
  load->Show();
  // Source and number are set directly and not through a typed name, which is the same state the
  // arrow keys work from.
  load->loadPath = EditorLoad::LoadPath::Image;
  load->currentLevel = 7;
  load->ClickToLoadLevel();
  ASSERT_FALSE(load->mLoadCheck->activeSelf()) << load->textLoadCheck->text();
  EXPECT_TRUE(manager->isColorful);
  const LevelGridText loaded =
      DataLevelManager::SplitStrAndChangeToListString(LevelRecord::Split(Cache()->GetCacheString())[LevelRecord::ColorGrid]);
  // The picture's bottom row is level row 2; every row that fits the board comes back cell for cell.
  const size_t rows = std::min(bonus.size(), loaded.size() - EditorLevelText::kFirstPageSkippedRows);
  // Demands more than 5 comparable rows, so the loop below cannot pass because it had nothing to
  // compare.
  ASSERT_GT(rows, 5u);
  for (size_t r = 0; r < rows; ++r) {
    std::vector<std::string> expected = bonus[r];
    for (std::string& cell : expected)
      for (char& ch : cell) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(loaded[r + EditorLevelText::kFirstPageSkippedRows], expected) << "row " << r;
  }
  // Past the shipped pictures the arrows find none.
  load->loadPath = EditorLoad::LoadPath::Image;
  load->currentLevel = 101;
  load->Show();
  load->ClickToLoadLevel();
  EXPECT_TRUE(load->mLoadCheck->activeSelf());
}

TEST_F(EditorPanelsTest, TestPlayKeepsTheScoreOfAWonTestOnly) {
  ASSERT_TRUE(Paint(kPlain, 2, 0));
  ASSERT_TRUE(board->SaveBoard());
  // The link is a set of function hooks that the editor fills in. They are tested for being set
  // before the first call, since calling an empty one would end the test.
  ASSERT_TRUE(EditorLink::IsEditorMode && EditorLink::GetCacheString && EditorLink::SetCacheScore);
  EXPECT_FALSE(EditorLink::IsEditorMode());
  EXPECT_EQ(EditorLink::GetCacheString(), Cache()->GetCacheString());
  // Passing a score through the link also marks the level as won, as the two checks below show.
  // Nothing else has to be called after a won test.
  EditorLink::SetCacheScore(1234);
  EXPECT_EQ(Cache()->GetCacheScore(), 1234);
  EXPECT_TRUE(Cache()->IsWin());
  manager->BtnTry();
  EXPECT_TRUE(EditorLink::IsEditorMode());
  // BtnTry only requests the scene change. The editor is still the active scene until the next
  // frame, so the new name may be checked only after Frames(1).
  EXPECT_TRUE(engine::SceneManager::LoadPending());
  Frames(1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
  // The record is read from storage and not from the live cache, which shows that the score was
  // really saved by the time the game scene runs.
  const std::optional<DataEditorCacheSave> stored = GameSaveData::Load<DataEditorCacheSave>("DataEditorCacheSave");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->cacheScore, 1234);
}

}  // namespace
