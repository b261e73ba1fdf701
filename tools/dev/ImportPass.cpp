/*
 * Reads input lines for the import tools and carries the state of an operation: Begin clears the
 * last failure, Fail records a new one, and Finish commits the collected lines only if there was
 * none.
 */
#include "tools/dev/ImportPass.h"

#include "engine/core/Log.h"
#include "tools/dev/DevFiles.h"

std::optional<std::vector<std::string>> ImportPass::Lines(const std::string& name) {
  std::optional<std::string> text = devtools::ReadResource(inputRoot, name);
  if (!text) {
    Fail("Missing input " + name);
    return std::nullopt;
  }
  return devtools::SplitLines(*text);
}

std::optional<std::vector<std::string>> ImportPass::LevelLines(const std::string& name) {
  std::optional<std::vector<std::string>> lines = Lines(name);
  // Drops one empty line at most, and only at the end; blank lines further up stay, so line
  // positions do not shift.
  if (lines && !lines->empty() && lines->back().empty()) lines->pop_back();
  return lines;
}

std::optional<std::vector<std::string>> ImportPass::NonEmptyLines(const std::string& name) {
  std::optional<std::vector<std::string>> lines = Lines(name);
  if (lines) *lines = devtools::NonEmpty(*lines);
  return lines;
}

std::string ImportPass::OutFolder(const std::string& sub) const { return outputRoot + "/" + sub; }

void ImportPass::Begin() {
  running = true;
  passFailed = false;
}

void ImportPass::Fail(const std::string& why) {
  engine::Log::Error(why);
  passFailed = true;
}

bool ImportPass::Finish(LineOutput& out) {
  // Cleared before the check, so a failed operation ends too.
  running = false;
  if (passFailed) return false;
  if (!out.Commit()) passFailed = true;
  return !passFailed;
}
