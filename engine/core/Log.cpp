/*
 * Passes each line to stderr, an optional file and an optional sink, with all settings held in one
 * state behind one mutex. The three writing methods share Emit, so severity leaves no mark on the
 * line.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  bool enabled = true;
  bool toStderr = true;
  Log::Sink sink;
};
LogState& State() {
  static LogState s;
  return s;
}
void Emit(std::string_view line) {
  LogState& s = State();
  Log::Sink sink;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // Switching the log off silences the sink too.
    if (!s.enabled) return;
    if (s.toStderr) {
      std::fwrite(line.data(), 1, line.size(), stderr);
      std::fputc('\n', stderr);
    }
    if (s.file) {
      std::fwrite(line.data(), 1, line.size(), s.file);
      std::fputc('\n', s.file);
      // Flushed line by line so that the last lines survive a crash.
      std::fflush(s.file);
    }
    sink = s.sink;
  }
  // Called on a copy after the lock is released: a sink that logs would otherwise lock the same
  // mutex twice and hang.
  if (sink) sink(line);
}
}  // namespace

void Log::Write(std::string_view line) { Emit(line); }
void Log::Warning(std::string_view line) { Emit(line); }
void Log::Error(std::string_view line) { Emit(line); }

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The old file is closed first, so if the new one fails to open, no file is left in use.
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}
void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}
void Log::SetEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().enabled = enabled;
}
bool Log::Enabled() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().enabled;
}
void Log::SetStderr(bool on) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().toStderr = on;
}
void Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().sink = std::move(sink);
}

}  // namespace engine
