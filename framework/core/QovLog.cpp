/*
 * Stamps and tags log lines and passes them to the engine log at their severity. The public
 * logging calls go through Emit, which drops a line when IsAllow finds its level bit missing from
 * the shared flag. SetLogType replaces that flag, which is atomic so that other threads can log
 * meanwhile.
 */
#include "framework/core/QovLog.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

// 15 is 1 + 2 + 4 + 8, all four levels.
std::atomic<int> QovLog::flag{15};

namespace {

enum class Severity { Plain, Warning, Error };

void Emit(int level, Severity severity, std::string_view tag, std::string_view text) {
  std::string line = QovLog::Format(tag, text);
  if (!QovLog::IsAllow(level)) return;
  switch (severity) {
    case Severity::Plain: engine::Log::Write(line); break;
    case Severity::Warning: engine::Log::Warning(line); break;
    case Severity::Error: engine::Log::Error(line); break;
  }
}

}  // namespace

std::string QovLog::Format(std::string_view tag, std::string_view text) {
  engine::LocalDateTime t = engine::WallClock::LocalTime();
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  std::string line(stamp);
  line.reserve(line.size() + tag.size() + 1 + text.size());
  line.append(tag);
  line.push_back(' ');
  line.append(text);
  return line;
}

// With flag 12 (warning and error), info gives 2 & ~12 = 2 and is refused, while error gives 8 &
// ~12 = 0 and is allowed.
bool QovLog::IsAllow(int permission) { return (permission & ~flag.load()) == 0; }

void QovLog::SetLogType(int logType) {
  flag.store(logType);
  // Set before the report lines so that they can appear when logging is switched back on. They go
  // straight to the engine log, past the level filter.
  engine::Log::SetEnabled(logType != Enable_None);
  auto report = [](const char* name, int bit) {
    engine::Log::Write(std::string("IsAllow ") + name + (IsAllow(bit) ? "True" : "False"));
  };
  report("Enable_Debug", Enable_Debug);
  report("Enable_Info", Enable_Info);
  report("Enable_Warning", Enable_Warning);
  report("Enable_Error", Enable_Error);
}

void QovLog::Debug(std::string_view text) { Emit(Enable_Debug, Severity::Plain, TAG, text); }
void QovLog::Debug(std::string_view tag, std::string_view text) { Emit(Enable_Debug, Severity::Plain, tag, text); }
void QovLog::Info(std::string_view text) { Emit(Enable_Info, Severity::Plain, TAG, text); }
void QovLog::Info(std::string_view tag, std::string_view text) { Emit(Enable_Info, Severity::Plain, tag, text); }
void QovLog::IntegrationLog(std::string_view text) { Emit(Enable_Info, Severity::Plain, TAG_INTEGRATION, text); }
void QovLog::Warning(std::string_view text) { Emit(Enable_Warning, Severity::Warning, TAG, text); }
void QovLog::Warning(std::string_view tag, std::string_view text) {
  Emit(Enable_Warning, Severity::Warning, tag, text);
}
void QovLog::Error(std::string_view text) { Emit(Enable_Error, Severity::Error, TAG, text); }
void QovLog::Error(std::string_view tag, std::string_view text) { Emit(Enable_Error, Severity::Error, tag, text); }
