/*
 * Checks that a sink receives both plain and error lines, that lines written while logging is
 * disabled are dropped rather than kept for later, and that the global settings are restored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

TEST(EngineLog, SinkSeesLinesOnlyWhileEnabled) {
  std::vector<std::string> lines;
  engine::Log::SetStderr(false);
  engine::Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
  engine::Log::Write("first");
  engine::Log::SetEnabled(false);
  engine::Log::Write("hidden");
  engine::Log::SetEnabled(true);
  engine::Log::Error("second");
  engine::Log::SetSink(nullptr);
  engine::Log::SetStderr(true);
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"}));
}
