// Passes over the shipped levels and the remaker's passes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/levels/DataLevelManager.h"
#include "data/levels/LevelProgress.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "tools/dev/DevFiles.h"
#include "tools/dev/EditorReplace.h"
#include "tools/dev/cli/Passes.h"
#include "tools/levelbot/LevelBot.h"

namespace devcli {
namespace {

// The remaker set up for a run; false (usage) on a bad number.
EditorReplace* Remaker(const PassArgs& args) {
  // The fields already in the instance are the defaults, so an option left out keeps the remaker's
  // own level range.
  EditorReplace* r = EditorReplace::Instance();
  const auto from = args.Int("from", r->firstLevel);
  const auto to = args.Int("to", r->lastLevel);
  // Both numbers are checked before either is stored, so a bad one leaves the range as it was.
  if (!from || !to) return nullptr;
  r->firstLevel = *from;
  r->lastLevel = *to;
  r->resourceRoot = args.Get("in");
  r->autoLevelFolder = args.Get("out");
  return r;
}

// The ten chapters of the shipped folder; a chapter that does not load leaves its levels empty.
void LoadShippedLevels() {
  DataLevelManager* levels = DataLevelManager::Instance();
  // Chapters count from 1, so the last number is included.
  for (int c = 1; c <= LevelProgress::menuCount; ++c) levels->LoadChapter(c);
}

// Reads the flag left by the run, so it must be called after the work has ended.
int Answer(const EditorReplace* r) { return r->passFailed ? kFailed : kDone; }

}  // namespace

// Has no required folders, and CheckLevel is a plain call that needs no RunToEnd. The levels are
// loaded first because the check works on the shipped ones.
int CheckLevels(const PassArgs& args) {
  EngineSession session(args);
  EditorReplace* r = Remaker(args);
  if (!r) return kUsage;
  LoadShippedLevels();
  r->CheckLevel();
  return Answer(r);
}

int StripColours(const PassArgs& args) {
  if (!args.Require({"out"})) return kUsage;
  EngineSession session(args);
  EditorReplace* r = Remaker(args);
  if (!r) return kUsage;
  LoadShippedLevels();
  EngineSession::RunToEnd(r, r->RemoveAllColorHex());
  return Answer(r);
}

int ThinLaserBricks(const PassArgs& args) {
  if (!args.Require({"out"})) return kUsage;
  EngineSession session(args);
  EditorReplace* r = Remaker(args);
  if (!r) return kUsage;
  const auto first = args.Int("first-thinned", r->firstThinnedLevel);
  // A bad number is turned away before the chapters are loaded and before any level is thinned.
  if (!first) return kUsage;
  r->firstThinnedLevel = *first;
  LoadShippedLevels();
  EngineSession::RunToEnd(r, r->RemoveAllLevelSomeLaserBrick());
  return Answer(r);
}

// Works on a single grid file through a static function, so neither the remaker's settings nor the
// shipped levels are needed.
int ConvertOldCodes(const PassArgs& args) {
  if (!args.Require({"in"})) return kUsage;
  EngineSession session(args);
  std::optional<std::string> grid = engine::Files::ReadText(args.Get("in"));
  if (!grid) {
    engine::Log::Error("Cannot read " + args.Get("in"));
    return kFailed;
  }
  const std::string converted = EditorReplace::ReplaceBrickType(*grid);
  // Without --out the grid goes to standard output, which leaves the source file untouched.
  if (!args.Has("out")) {
    std::printf("%s\n", converted.c_str());
    return kDone;
  }
  if (args.Get("out") == args.Get("in")) {
    engine::Log::Error("The converted grid would replace its source: " + args.Get("in"));
    return kFailed;
  }
  return devtools::WriteWhole(args.Get("out"), converted + "\n") ? kDone : kFailed;
}

int RemakeOne(const PassArgs& args) {
  if (!args.Require({"in", "out", "name"})) return kUsage;
  EngineSession session(args);
  EditorReplace* r = Remaker(args);
  if (!r) return kUsage;
  r->inputFieldLevel = args.Get("name");
  // No editor board here: the remade level is written under the source's name instead.
  std::string made;
  // RemakeLevel hands its result to this callback, which stores it in made for the SaveCsv call
  // below.
  r->openOnEditorBoard = [&made](const std::string& record) { made = record; };
  if (!r->RemakeLevel()) {
    // Only a failure with mLoadCheck set is reported here as a missing source; other failures just
    // return kFailed.
    if (r->mLoadCheck) engine::Log::Error("No source level SqlLevel/" + r->inputFieldLevel);
    return kFailed;
  }
  return r->SaveCsv(made, r->inputFieldLevel) ? kDone : kFailed;
}

int RemakeBatch(const PassArgs& args) {
  if (!args.Require({"in", "out"})) return kUsage;
  EngineSession session(args);
  EditorReplace* r = Remaker(args);
  if (!r) return kUsage;
  const auto firstSource = args.Int("first-source", r->firstSource);
  const auto lastSource = args.Int("last-source", r->lastSource);
  const auto firstSaved = args.Int("first-saved", r->firstSaved);
  const auto lastSaved = args.Int("last-saved", r->lastSaved);
  // All four numbers must be good before the first is stored, so a bad option does not leave the
  // source and saved ranges half changed.
  if (!firstSource || !lastSource || !firstSaved || !lastSaved) return kUsage;
  r->firstSource = *firstSource;
  r->lastSource = *lastSource;
  r->firstSaved = *firstSaved;
  r->lastSaved = *lastSaved;
  EngineSession::RunToEnd(r, r->Making());
  return Answer(r);
}

int LevelBot(const PassArgs& args) {
  if (!args.positional.empty()) {
    std::fprintf(stderr, "plinkora-tools: levelbot takes no %s\n", args.positional.front().c_str());
    return kUsage;
  }
  // Handed on as the simulated player's own command line, which it checks itself.
  std::vector<std::string> words = {"levelbot"};
  for (const auto& [name, value] : args.options) {
    words.push_back("--" + name);
    // A name in kLevelBotFlags stands alone as one word; any other option is followed by its
    // value, so an option with the value 10 gives two words.
    if (std::find(kLevelBotFlags.begin(), kLevelBotFlags.end(), name) == kLevelBotFlags.end()) words.push_back(value);
  }
  // The pointers are taken only once words is complete, because a later push_back could move the
  // strings and leave them dangling. words also has to outlive the call to RunLevelBot.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  return levelbot::RunLevelBot(static_cast<int>(argv.size()), argv.data());
}

}  // namespace devcli
