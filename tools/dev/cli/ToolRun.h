#pragma once
// The command line of the development tools: `plinkora-tools PASS [--option value ...]`, one
// function per pass found by name in a table.
//
//   const devcli::ToolPass kPasses[] = {{"check-levels", devcli::CheckLevels, "[--assets DIR]"}};
//   return devcli::Dispatch(kPasses, argc, argv);
//
// A pass answers 0 when it did its work, 1 when it failed (the reason is in the log), 2 when it
// was called wrongly.
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/sequence/Sequence.h"

namespace engine {
class Component;
}

namespace devcli {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct PassArgs {
  std::map<std::string, std::string> options;  // "--out DIR" -> options["out"] = "DIR"
  std::vector<std::string> positional;

  bool Has(const std::string& name) const { return options.count(name) > 0; }
  std::string Get(const std::string& name, const std::string& fallback = {}) const;
  // The option as a whole number; none (with a usage line) when it is there and is not one.
  std::optional<int> Int(const std::string& name, int fallback) const;
  // False (with a usage line naming the missing ones) unless every name is given.
  bool Require(std::initializer_list<const char*> names) const;
};

using PassFn = std::function<int(const PassArgs&)>;

struct ToolPass {
  const char* name;
  PassFn run;
  const char* usage;
  std::vector<std::string> flags = {};  // options that take no value: "--trace" -> options["trace"] = ""
};

// Parses "--name value" pairs and the value-less flags (anything else is positional); false on an
// option without value.
bool ParseArgs(int argc, char** argv, int first, PassArgs& out, std::string& error,
               const std::vector<std::string>& flags = {});
int Dispatch(std::span<const ToolPass> passes, int argc, char** argv);

// The engine as a pass needs it: headless, the editor profile, the shipped folder and data folder
// from --assets and --data-dir, the seed from --seed; put back as it was when the session ends.
class EngineSession {
 public:
  explicit EngineSession(const PassArgs& args);
  ~EngineSession();
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  // Runs frames until the sequence has ended; the sequence hands control back between frames.
  // Answers the number of frames it took.
  static int64_t RunToEnd(engine::Component* owner, engine::Sequence sequence);

 private:
  struct Saved;
  Saved* saved_;
};

}  // namespace devcli
