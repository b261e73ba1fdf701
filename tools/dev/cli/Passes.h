#pragma once
// The passes of plinkora-tools, one function each (see ToolRun.h for the answers).
#include <string>
#include <vector>

#include "tools/dev/cli/ToolRun.h"

namespace devcli {

// Shipped levels, read through the level manager from the shipped folder (--assets).
int CheckLevels(const PassArgs& args);
int StripColours(const PassArgs& args);
int ThinLaserBricks(const PassArgs& args);
int ConvertOldCodes(const PassArgs& args);
// Remaking stored source levels ("SqlLevel/..." under --in).
int RemakeOne(const PassArgs& args);
int RemakeBatch(const PassArgs& args);
// The level proof's simulated player, with the options of plinkora-levelbot; these take no value.
inline const std::vector<std::string> kLevelBotFlags = {"update", "retarget", "trace"};
int LevelBot(const PassArgs& args);
// Import tools: each operation reads text resources under --in and appends under --out.
std::vector<ToolPass> ImportPasses();
// Pictures and analytics tables.
int Capture(const PassArgs& args);
int ScalePicture(const PassArgs& args);
int CompressPicture(const PassArgs& args);
int RemoveBackground(const PassArgs& args);
int WritePictureBytes(const PassArgs& args);
int SaveJpg(const PassArgs& args);
int PicturePixels(const PassArgs& args);
int AnalyticsTables(const PassArgs& args);

// The capture runs the game itself; the executable hands over its entry.
using GameRunner = int (*)(int argc, char** argv);
void SetGameRunner(GameRunner runner);

}  // namespace devcli
