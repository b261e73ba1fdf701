#pragma once
// Picks chosen levels out of the cartoon and Fennimor grid files, makes blank colour grids, and
// reports the sizes of the cartoon pictures.
#include "engine/sequence/Sequence.h"
#include "framework/core/Singleton.h"
#include "tools/dev/ImportPass.h"

class Tool_ColorLevel : public Singleton<Tool_ColorLevel>, public ImportPass {
  ENGINE_TYPE_NAME("Tool_ColorLevel")
 public:
  int pictureCount = 200;
  // The cartoon pictures give one cell per pixel of a row this wide.
  static constexpr int kPictureWidth = 10;

  engine::Sequence ExtractColorLevel();
  engine::Sequence ExtractColorLevel_20();
  engine::Sequence CreatQRLLevelColorHex();
  engine::Sequence ReadColorLevel();

  std::optional<std::vector<std::string>> ReadResourceLevelToString(const std::string& content, const std::string& fileName);

 private:
  engine::Sequence Pick(std::string folder, std::string choice, std::vector<std::string> inputs,
                        std::vector<std::string> outputs);
};
