// The import tools' operations as passes: --in is the folder of the text resources they read,
// --out the folder that stands for the project's resource folder they append to.
#include "tools/dev/LevelExtractTool.h"
#include "tools/dev/LevelMergeTools.h"
#include "tools/dev/Tool_ColorLevel.h"
#include "tools/dev/Tool_LevelQuorrel.h"
#include "tools/dev/cli/Passes.h"

namespace devcli {
namespace {

// Shared by all the passes made here, though Operation reads --count only for a tool with a
// mapCount or pictureCount field.
constexpr const char* kUsageText = "--in DIR --out DIR [--count N]";

// Wraps a member function of a tool singleton as a command-line pass. The lambda copies the member
// pointer, as it runs long after this call has returned.
template <class Tool>
ToolPass Operation(const char* name, engine::Sequence (Tool::*operation)()) {
  return {name,
          [operation](const PassArgs& args) {
            // Missing folders are answered with the usage before an engine session is opened.
            if (!args.Require({"in", "out"})) return kUsage;
            EngineSession session(args);
            Tool* tool = Tool::Instance();
            tool->inputRoot = args.Get("in");
            tool->outputRoot = args.Get("out");
            // How many map files or pictures the operation goes over, where it has such a count.
            if constexpr (requires { tool->mapCount; }) {
              // The tool's own field serves as the default, so the instance must be fetched first.
              // A count that is no number ends the pass before the operation starts.
              const auto count = args.Int("count", tool->mapCount);
              if (!count) return kUsage;
              tool->mapCount = *count;
            } else if constexpr (requires { tool->pictureCount; }) {
              const auto count = args.Int("count", tool->pictureCount);
              if (!count) return kUsage;
              tool->pictureCount = *count;
            }
            // The operation only returns a Sequence; RunToEnd drives it to its end, so passFailed
            // is read after that and not before.
            EngineSession::RunToEnd(tool, (tool->*operation)());
            return tool->passFailed ? kFailed : kDone;
          },
          kUsageText};
}

}  // namespace

std::vector<ToolPass> ImportPasses() {
  using X = LevelExtractTool;
  using Q = Tool_LevelQuorrel;
  using C = Tool_ColorLevel;
  using M = LevelMergeTools;
  // The combine pass of the Quorrel group makes the Origin files that its two recode passes read.
  // Both recode passes name the same _42 output files, and output is appended, so running both, or
  // one of them twice, into one folder puts the new lines after the old ones.
  return {
      Operation("rzd-combine", &X::CombineResourceLevelTxt),
      Operation("rzd-split", &X::SplitResourceRZDLevelTxt),
      Operation("rzd-type-rows", &X::SpiltRZDLevelTypeToRowLevel),
      Operation("rzd-value-rows", &X::SpiltRZDLevelValueToRowLevel),
      Operation("rzd-reverse-type", &X::ReverseLevelTypeAddEmptyRow),
      Operation("rzd-reverse-value", &X::ReverseLevelValueAddEmptyRow),
      Operation("rzd-config", &X::ReplaceGRIDRZDREverseLeveToUs),
      Operation("rzd-config-111", &X::CreatLevelConfig),
      Operation("quorrel-combine", &Q::CombineResourceLevelTxt),
      Operation("quorrel-recode", &Q::ReplaceLevelFormat),
      Operation("quorrel-recode-short", &Q::ReplaceDravikLevelFormat),
      Operation("quorrel-colour-list", &Q::ExtractColorlevel),
      Operation("quorrel-counts", &Q::WriteIntoSQL),
      Operation("colour-pick-cartoon", &C::ExtractColorLevel),
      Operation("colour-pick-fennimor", &C::ExtractColorLevel_20),
      Operation("colour-blank-grids", &C::CreatQRLLevelColorHex),
      Operation("colour-picture-sizes", &C::ReadColorLevel),
      Operation("merged-combine", &M::CombineResourceLevelTxt),
      Operation("merged-split", &M::SplitResourceMergedLevelTxt),
      Operation("merged-reverse", &M::ReverseResourceMergedLevelTxt),
      Operation("merged-recode", &M::ReplaceResourceReverseMergedLevelTxt),
      Operation("merged-config", &M::AddLevelId),
  };
}

}  // namespace devcli
