/*
 * Turns a command line into one call of a pass and sets the engine up around it. Dispatch finds
 * the pass by name, ParseArgs sorts the remaining words into options and positionals, and the pass
 * reads them through PassArgs. A pass that needs the engine opens an EngineSession, which changes
 * global settings and restores them in its destructor, so sessions must end in the reverse order
 * of their opening.
 */
#include "tools/dev/cli/ToolRun.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneGraph.h"
#include "tools/dev/DevFiles.h"

namespace devcli {

std::string PassArgs::Get(const std::string& name, const std::string& fallback) const {
  auto it = options.find(name);
  return it == options.end() ? fallback : it->second;
}

std::optional<int> PassArgs::Int(const std::string& name, int fallback) const {
  if (!Has(name)) return fallback;
  std::optional<int> n = devtools::ParseWhole(Get(name));
  if (!n) std::fprintf(stderr, "plinkora-tools: --%s needs a whole number, not \"%s\"\n", name.c_str(), Get(name).c_str());
  return n;
}

// Goes through the whole list instead of stopping at the first gap, so one run reports each
// missing option.
bool PassArgs::Require(std::initializer_list<const char*> names) const {
  bool all = true;
  for (const char* name : names) {
    if (!Has(name)) {
      std::fprintf(stderr, "plinkora-tools: --%s is needed\n", name);
      all = false;
    }
  }
  return all;
}

bool ParseArgs(int argc, char** argv, int first, PassArgs& out, std::string& error,
               const std::vector<std::string>& flags) {
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) == 0 && arg.size() > 2) {
      // Flags are tested before a value is looked for; otherwise "--trace --in DIR" would take
      // "--in" as the value of trace.
      if (std::find(flags.begin(), flags.end(), arg.substr(2)) != flags.end()) {
        out.options[arg.substr(2)] = "";
        continue;
      }
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      // The next word is taken as it is, even if it starts with dashes. An option given twice
      // keeps its last value.
      out.options[arg.substr(2)] = argv[++i];
    } else {
      out.positional.push_back(arg);
    }
  }
  return true;
}

namespace {

void PrintUsage(std::span<const ToolPass> passes) {
  std::fprintf(stderr, "usage: plinkora-tools PASS [--option value ...] [--flag ...]\npasses:\n");
  for (const ToolPass& pass : passes) std::fprintf(stderr, "  %s %s\n", pass.name, pass.usage);
}

}  // namespace

int Dispatch(std::span<const ToolPass> passes, int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(passes);
    return kUsage;
  }
  const std::string name = argv[1];
  for (const ToolPass& pass : passes) {
    if (name != pass.name) continue;
    PassArgs args;
    std::string error;
    if (!ParseArgs(argc, argv, 2, args, error, pass.flags)) {
      std::fprintf(stderr, "plinkora-tools: %s\n  %s %s\n", error.c_str(), pass.name, pass.usage);
      return kUsage;
    }
    return pass.run(args);
  }
  std::fprintf(stderr, "plinkora-tools: no pass named %s\n", name.c_str());
  PrintUsage(passes);
  return kUsage;
}

struct EngineSession::Saved {
  engine::AppConfig config;
  bool virtualClock = true;
};

// The old configuration and clock mode are copied into saved_ before anything below changes them.
EngineSession::EngineSession(const PassArgs& args) : saved_(new Saved{engine::AppConfig::Current(), engine::MainLoop::VirtualClock()}) {
  engine::AppConfig& config = engine::AppConfig::Current();
  config.headless = true;
  config.editor = true;  // development runs: no downloaded chapters, no player data
  if (args.Has("assets")) config.assetsDir = args.Get("assets");
  if (args.Has("data-dir")) config.dataDir = args.Get("data-dir");
  engine::MainLoop::SetVirtualClock(true);
  engine::MainLoop::ResetWorld();
  // A seed that is not a whole number prints the usage line from Int and then falls back to 1.
  engine::Random::InitState(static_cast<uint32_t>(args.Int("seed", 1).value_or(1)));
}

EngineSession::~EngineSession() {
  // The world is reset while the session's settings still hold; the caller's clock and
  // configuration come back afterwards.
  engine::MainLoop::ResetWorld();
  engine::MainLoop::SetVirtualClock(saved_->virtualClock);
  engine::AppConfig::Current() = saved_->config;
  delete saved_;
}

int64_t EngineSession::RunToEnd(engine::Component* owner, engine::Sequence sequence) {
  engine::SequenceHandle handle = owner->StartSequence(std::move(sequence));
  int64_t frames = 0;
  while (handle.IsRunning()) {
    engine::MainLoop::RunFrame();
    ++frames;
  }
  return frames;
}

}  // namespace devcli
