/*
 * Reads level grids, one level per line, and collects either the lines that a choice file names or
 * grids of zeros; another operation only logs picture sizes. The collecting operations call Begin,
 * fill a local LineOutput and hand it to Finish at the end, so no line is written while others are
 * still being made. The work runs in coroutines that yield a frame after every tenth item, and
 * passFailed ends the collecting loops at the first bad input.
 */
#include "tools/dev/Tool_ColorLevel.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "tools/dev/DevFiles.h"

std::optional<std::vector<std::string>> Tool_ColorLevel::ReadResourceLevelToString(const std::string& content,
                                                                                   const std::string& fileName) {
  return NonEmptyLines(content + "/" + fileName);
}

// The parameters are taken by value because the coroutine still uses them after a suspension, when
// the temporaries made by its callers are gone. The loops rely on index f meaning the same file in
// inputs, files and outputs.
engine::Sequence Tool_ColorLevel::Pick(std::string folder, std::string choice, std::vector<std::string> inputs,
                                       std::vector<std::string> outputs) {
  Begin();
  LineOutput out;
  std::optional<std::vector<std::string>> chosen = ReadResourceLevelToString(folder, choice);
  std::vector<std::vector<std::string>> files;
  for (const std::string& input : inputs) {
    if (passFailed) break;
    if (std::optional<std::vector<std::string>> lines = ReadResourceLevelToString(folder, input)) files.push_back(*lines);
  }
  if (chosen && !passFailed) {
    // The output follows the order of the choice file, and an index listed twice is copied twice.
    for (size_t k = 0; k < chosen->size(); ++k) {
      const std::optional<int> n = devtools::ParseWhole((*chosen)[k]);
      if (!n) {
        Fail("Chosen index \"" + (*chosen)[k] + "\" is no number");
        break;
      }
      engine::Log::Write("Index = " + std::to_string(*n));
      for (size_t f = 0; f < files.size(); ++f) {
        // Indexes count from 0, so a file of 200 lines accepts 0 to 199. The sign is tested before
        // the cast, since -1 as size_t would be a huge number.
        if (*n < 0 || static_cast<size_t>(*n) >= files[f].size()) {
          Fail("Chosen index " + std::to_string(*n) + " is past the last line of " + inputs[f]);
          break;
        }
        out.Add(OutFolder(folder), outputs[f], files[f][static_cast<size_t>(*n)]);
      }
      if (passFailed) break;
      if ((k + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}

engine::Sequence Tool_ColorLevel::ExtractColorLevel() {
  return Pick("ColorCartoon_Level", "ColorCartoon_Choice", {"LevelType_Cartoon", "LevelValue_Cartoon", "LevelColorhex_Cartoon"},
              {"LevelType_Cartoon_Choice.txt", "LevelValue_Cartoon_Choice.txt", "LevelColorhex_Cartoon_Choice.txt"});
}

engine::Sequence Tool_ColorLevel::ExtractColorLevel_20() {
  return Pick("Map_Fennimor", "YvLevelIdChoose", {"YvLevelType_Mapping", "YvLevelValue_Mapping", "YvLevelColorHex_Mapping"},
              {"YvLevelType_Chocie.txt", "YvLevelValue_Choice.txt", "YvLevelColorHex_Choice.txt"});
}

engine::Sequence Tool_ColorLevel::CreatQRLLevelColorHex() {
  Begin();
  LineOutput out;
  auto types = ReadResourceLevelToString("Map_Fennimor", "YvLevelType_Mapping");
  auto values = types ? ReadResourceLevelToString("Map_Fennimor", "YvLevelValue_Mapping") : std::nullopt;
  if (types && values) {
    // The values are read as numbers too: a damaged value file stops the operation.
    for (size_t i = 0; i < values->size() && !passFailed; ++i)
      for (const std::string& row : devtools::NonEmpty(devtools::Split((*values)[i], ',')))
        for (const std::string& cell : devtools::Split(row, ';'))
          if (!devtools::ParseWhole(cell)) Fail("Value line " + std::to_string(i) + " has the cell \"" + cell + "\" that is no number");
    for (size_t i = 0; i < types->size() && !passFailed; ++i) {
      std::vector<std::string> rows;
      for (const std::string& row : devtools::NonEmpty(devtools::Split((*types)[i], ','))) {
        std::vector<std::string> cells;
        for (const std::string& cell : devtools::Split(row, ';')) {
          if (!devtools::ParseWhole(cell)) {
            Fail("Type line " + std::to_string(i) + " has the cell \"" + cell + "\" that is no number");
            break;
          }
          // Only the shape of the type grid survives: "3;0;7,1;2;4" becomes "0;0;0,0;0;0".
          cells.push_back("0");
        }
        rows.push_back(devtools::Join(cells, ";"));
      }
      out.Add(OutFolder("Map_Fennimor"), "YvLevelColorHex_Mapping.txt", devtools::Join(rows, ","));
      if ((i + 1) % 10 == 0) co_await engine::WaitFrame();
    }
  }
  Finish(out);
}

engine::Sequence Tool_ColorLevel::ReadColorLevel() {
  Begin();
  for (int s = 1; s <= pictureCount; ++s) {
    std::string path;
    // .png is tried first, so it wins where a picture exists in both formats.
    for (const char* ext : {".png", ".jpg"}) {
      const std::string candidate = engine::Files::Join(inputRoot, "ColorCartoon_Level/s" + std::to_string(s) + ext);
      if (engine::Files::IsFile(candidate)) {
        path = candidate;
        break;
      }
    }
    // A missing file and one that does not load both end as a null picture and get the same
    // message; the loop goes on with the next number.
    engine::TexturePtr picture = path.empty() ? nullptr : engine::Texture::FromFile(path);
    if (!picture) {
      engine::Log::Write("map是空的");
    } else {
      engine::Log::Write(" width = " + std::to_string(picture->width()) + "height = " + std::to_string(picture->height()));
      if (picture->width() != kPictureWidth) engine::Log::Write("图片大小不匹配");
    }
    if (s % 10 == 0) co_await engine::WaitFrame();
  }
  // Nothing was collected for output, so the operation ends by clearing running itself and does
  // not call Finish.
  running = false;
}
