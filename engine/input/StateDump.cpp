#include "engine/input/StateDump.h"

#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

std::vector<std::pair<std::string, StateDump::Section>>& Sections() {
  static std::vector<std::pair<std::string, StateDump::Section>> s;
  return s;
}

}  // namespace

void StateDump::AddSection(const std::string& name, Section section) {
  for (auto& [n, fn] : Sections()) {
    if (n == name) {
      fn = std::move(section);
      return;
    }
  }
  Sections().emplace_back(name, std::move(section));
}

void StateDump::RemoveSection(const std::string& name) {
  auto& s = Sections();
  for (auto it = s.begin(); it != s.end(); ++it) {
    if (it->first == name) {
      s.erase(it);
      return;
    }
  }
}

bool StateDump::HasSection(const std::string& name) {
  for (const auto& [n, fn] : Sections())
    if (n == name) return true;
  return false;
}

void StateDump::Clear() { Sections().clear(); }

nlohmann::ordered_json StateDump::Build() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["frame"] = Time::frameCount();
  out["time"] = Time::time();
  // A copy: a section may register or remove others while it runs.
  auto sections = Sections();
  for (const auto& [name, fn] : sections) {
    if (name == "frame" || name == "time") {
      Log::Warning("StateDump: section name '" + name + "' is reserved; skipped");
      continue;
    }
    try {
      out[name] = fn ? fn() : nlohmann::ordered_json();
    } catch (const std::exception& e) {
      Log::Error("StateDump: section '" + name + "' failed: " + e.what());
      out[name] = nullptr;
    }
  }
  return out;
}

std::string StateDump::Text() {
  return Build().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool StateDump::WriteFile(const std::string& path) {
  // The file is replaced by a rename, which would also replace a link or a device node.
  std::string why;
  if (!Files::IsReplaceableOutput(path, &why)) {
    Log::Error("StateDump: refusing to write " + path + ": " + why);
    return false;
  }
  // A dump into a folder that is not there is a mistyped path, not a folder to make.
  const size_t slash = path.find_last_of('/');
  if ((slash != std::string::npos && slash > 0 && !Files::IsFolder(path.substr(0, slash))) ||
      !Files::Write(path, Text())) {
    Log::Error("StateDump: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
