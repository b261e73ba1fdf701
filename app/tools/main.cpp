// plinkora-tools PASS [--option value ...]: the development tools from the command line.
#include <vector>

#include "app/game/GameEntry.h"
#include "tools/dev/cli/Passes.h"

// Builds the table of passes, completes it, then lets Dispatch work on it with the untouched
// command line; whatever Dispatch returns becomes the exit code.
int main(int argc, char** argv) {
  // Each row holds the name typed on the command line, the function behind it and its usage text.
  // Only levelbot fills the fourth field; the other rows leave it at its default.
  std::vector<devcli::ToolPass> passes = {
      {"check-levels", devcli::CheckLevels, "[--assets DIR] [--from N] [--to N]"},
      {"strip-colours", devcli::StripColours, "--out AUTOLEVEL_DIR [--assets DIR] [--from N] [--to N]"},
      {"thin-laser-bricks", devcli::ThinLaserBricks, "--out AUTOLEVEL_DIR [--assets DIR] [--from N] [--to N] [--seed N]"},
      {"convert-old-codes", devcli::ConvertOldCodes, "--in GRID_FILE [--out FILE]"},
      {"remake", devcli::RemakeOne, "--in RESOURCES_DIR --name SOURCE --out AUTOLEVEL_DIR [--seed N]"},
      {"remake-batch", devcli::RemakeBatch,
       "--in RESOURCES_DIR --out AUTOLEVEL_DIR [--first-source N] [--last-source N] [--first-saved N] [--last-saved N] [--seed N]"},
      {"capture", devcli::Capture, "--level N --out DIR [--assets DIR] [--data-dir DIR] [--seed N]"},
      {"scale", devcli::ScalePicture, "--in PICTURE --out PNG --width W --height H"},
      {"compress", devcli::CompressPicture, "--in PICTURE.png"},
      {"remove-background", devcli::RemoveBackground, "--in PICTURE --out PNG"},
      {"write-bytes", devcli::WritePictureBytes, "--in FILE --out DIR"},
      {"save-jpg", devcli::SaveJpg, "--in PICTURE --out JPG"},
      {"pixels", devcli::PicturePixels, "--in DIR"},
      {"analytics", devcli::AnalyticsTables, "--in DIR"},
      {"levelbot", devcli::LevelBot,
       "[--main LEVELS] [--bonus LEVELS] [--seed N] [--jobs N] [--out FILE [--update|--retarget]] [--assets DIR] [--trace]",
       devcli::kLevelBotFlags},
  };
  // Appended before Dispatch receives the list, so these passes stand beside the rows above.
  for (devcli::ToolPass& pass : devcli::ImportPasses()) passes.push_back(pass);
  // Must come before Dispatch, so that the game's entry is already set when a pass runs.
  devcli::SetGameRunner(game::RunGame);
  return devcli::Dispatch(passes, argc, argv);
}
