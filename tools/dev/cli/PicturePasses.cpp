// Picture tool and analytics table passes.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "tools/dev/DealWithPictureTool.h"
#include "tools/dev/DevFiles.h"
#include "tools/dev/GADataAnalysis.h"
#include "tools/dev/cli/Passes.h"

namespace devcli {
namespace {

// Stays null until SetGameRunner is called, and Capture answers kFailed as long as it is.
GameRunner gameRunner = nullptr;
// Frames the game runs before the thumbnail is taken: the level has been laid out by then.
constexpr int kCaptureFrame = 120;

engine::TexturePtr ReadPicture(const std::string& path) {
  engine::TexturePtr picture = engine::Texture::FromFile(path);
  if (!picture) engine::Log::Error("Cannot read the picture " + path);
  return picture;
}

// Writing onto the picture that was read is refused (a failed write must never cost the source).
bool DifferentFiles(const std::string& in, const std::string& out) {
  std::error_code ec;
  // Spellings such as a.png and ./a.png differ as text yet name one file, so an output that exists
  // is also compared by file identity. The exists check goes first because equivalent reports an
  // error for a missing path.
  if (in == out || (std::filesystem::exists(out, ec) && std::filesystem::equivalent(in, out, ec))) {
    engine::Log::Error("The output would replace its source: " + in);
    return false;
  }
  return true;
}

// The --in picture of a pass that writes --out, or null (logged) when it cannot be read or the
// output would replace it.
engine::TexturePtr SourceFor(const PassArgs& args) {
  if (!DifferentFiles(args.Get("in"), args.Get("out"))) return nullptr;
  return ReadPicture(args.Get("in"));
}

// The ok argument is worked out before this body runs, so passFailed already reflects the tool
// call made in the caller's argument list. Either of the two can turn the answer into kFailed.
int Answer(const DealWithPictureTool* tool, bool ok) { return ok && !tool->passFailed ? kDone : kFailed; }

}  // namespace

void SetGameRunner(GameRunner runner) { gameRunner = runner; }

// Plays the level through gameRunner and takes the picture from inside that run, with a hook at
// the end of each frame. No EngineSession is opened here: the settings travel to the game as
// command-line arguments.
int Capture(const PassArgs& args) {
  if (!args.Require({"level", "out"})) return kUsage;
  const auto level = args.Int("level", 1);
  if (!level) return kUsage;
  if (!gameRunner) {
    engine::Log::Error("This build cannot run the game");
    return kFailed;
  }
  if (!engine::Files::IsFolder(args.Get("out"))) {
    engine::Log::Error("Output folder does not exist: " + args.Get("out"));
    return kFailed;
  }
  // The game's records of this run go to a folder of their own, never to a player's.
  std::error_code ec;
  const std::filesystem::path data = args.Has("data-dir") ? std::filesystem::path(args.Get("data-dir"))
                                                           : std::filesystem::temp_directory_path(ec) / ("plinkora-capture-" + std::to_string(*level));
  // Shared between the hook and this function. failed starts as true, so a run that ends before
  // the capture does counts as a failure.
  struct Result {
    bool started = false;
    bool done = false;
    bool failed = true;
  };
  auto result = std::make_shared<Result>();
  const std::string folder = args.Get("out");
  const engine::MainLoop::HookId hook = engine::MainLoop::AddHook(engine::LoopPhase::EndFrame, [result, folder, level] {
    if (result->done || engine::Time::frameCount() < kCaptureFrame) return;
    DealWithPictureTool* tool = DealWithPictureTool::Instance();
    if (!tool) return;
    // The first call that gets this far starts the capture. Later frames only poll running, and
    // the outcome is read once it has dropped.
    if (!result->started) {
      tool->captureFolder = folder;
      tool->CaptureGame(*level);
      result->started = true;
    } else if (!tool->running) {
      result->done = true;
      result->failed = tool->passFailed;
    }
  });
  // 120 + 10 gives 130 frames, which leaves the capture about ten frames to start and finish
  // before the game stops.
  std::vector<std::string> argvText = {"plinkora", "--headless", "--level", std::to_string(*level), "--frames",
                                       std::to_string(kCaptureFrame + 10), "--data-dir", data.string()};
  if (args.Has("assets")) argvText.insert(argvText.end(), {"--assets", args.Get("assets")});
  if (args.Has("seed")) argvText.insert(argvText.end(), {"--seed", args.Get("seed")});
  std::vector<char*> argv;
  // The pointers lead into the strings of argvText, so the list must be complete by now: a later
  // insert could move the strings and leave them dangling.
  for (std::string& a : argvText) argv.push_back(a.data());
  const int game = gameRunner(static_cast<int>(argv.size()), argv.data());
  // Taken out before any of the returns below, or the hook would stay in the main loop after this
  // pass.
  engine::MainLoop::RemoveHook(hook);
  // Placed ahead of the check of game so that a failed run is cleaned up too. A folder named with
  // --data-dir is kept.
  if (!args.Has("data-dir")) std::filesystem::remove_all(data, ec);
  if (game != 0) {
    engine::Log::Error("The game run for the capture failed");
    return kFailed;
  }
  if (!result->done) engine::Log::Error("The capture did not finish");
  return result->done && !result->failed ? kDone : kFailed;
}

int ScalePicture(const PassArgs& args) {
  if (!args.Require({"in", "out", "width", "height"})) return kUsage;
  const auto width = args.Int("width", 0);
  const auto height = args.Int("height", 0);
  if (!width || !height) return kUsage;
  // The session resets the world as it opens, so the tool is fetched after it. Declared before the
  // picture, it is also destroyed after it, once the answer has been worked out.
  EngineSession session(args);
  DealWithPictureTool* tool = DealWithPictureTool::Instance();
  engine::TexturePtr picture = SourceFor(args);
  if (!picture) return kFailed;
  if (*width <= 0 || *height <= 0 || *width > 16384 || *height > 16384) {
    engine::Log::Error("图片大小不匹配");
    return kFailed;
  }
  engine::TexturePtr scaled = DealWithPictureTool::ScaleTexture(picture, *width, *height);
  // The && keeps EncodePng from being called when scaling gave no picture.
  return Answer(tool, scaled && devtools::WriteWhole(args.Get("out"), scaled->EncodePng()));
}

int CompressPicture(const PassArgs& args) {
  if (!args.Require({"in"})) return kUsage;
  EngineSession session(args);
  DealWithPictureTool* tool = DealWithPictureTool::Instance();
  return Answer(tool, tool->WXShareImage(args.Get("in")));
}

int RemoveBackground(const PassArgs& args) {
  if (!args.Require({"in", "out"})) return kUsage;
  EngineSession session(args);
  DealWithPictureTool* tool = DealWithPictureTool::Instance();
  engine::TexturePtr picture = SourceFor(args);
  if (!picture) return kFailed;
  // Works on the picture in memory; the result reaches the disk only through the write to --out.
  DealWithPictureTool::RemoveBgTexture(picture);
  // A PNG keeps the transparency this pass makes.
  return Answer(tool, devtools::WriteWhole(args.Get("out"), picture->EncodePng()));
}

int WritePictureBytes(const PassArgs& args) {
  if (!args.Require({"in", "out"})) return kUsage;
  EngineSession session(args);
  DealWithPictureTool* tool = DealWithPictureTool::Instance();
  tool->projectDataFolder = args.Get("out");
  // --out is a folder here, so the source is compared with aaa.jpg inside it rather than with the
  // folder itself.
  if (!DifferentFiles(args.Get("in"), tool->projectDataFolder + "/aaa.jpg")) return kFailed;
  std::optional<std::vector<uint8_t>> bytes = DealWithPictureTool::ReadTexture(args.Get("in"));
  if (!bytes) {
    engine::Log::Error("Cannot read " + args.Get("in"));
    return kFailed;
  }
  return Answer(tool, tool->WritePictureByte(*bytes));
}

int SaveJpg(const PassArgs& args) {
  if (!args.Require({"in", "out"})) return kUsage;
  EngineSession session(args);
  DealWithPictureTool* tool = DealWithPictureTool::Instance();
  engine::TexturePtr picture = SourceFor(args);
  if (!picture) return kFailed;
  // ImageSaveLocal takes just the picture, so the target path has to be set on the tool first.
  tool->localSavePath = args.Get("out");
  return Answer(tool, tool->ImageSaveLocal(picture));
}

int PicturePixels(const PassArgs& args) {
  if (!args.Require({"in"})) return kUsage;
  EngineSession session(args);
  DealWithPictureTool* tool = DealWithPictureTool::Instance();
  tool->testTextureFolder = args.Get("in");
  if (!engine::Files::IsFolder(tool->testTextureFolder)) {
    engine::Log::Error("No folder " + tool->testTextureFolder);
    return kFailed;
  }
  tool->GetTexturePixel();
  return kDone;
}

int AnalyticsTables(const PassArgs& args) {
  if (!args.Require({"in"})) return kUsage;
  EngineSession session(args);
  GADataAnalysis* analysis = GADataAnalysis::Instance();
  analysis->resourceRoot = args.Get("in");
  return analysis->SetLevelProgressData() ? kDone : kFailed;
}

}  // namespace devcli
