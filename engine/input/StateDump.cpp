#include "engine/input/StateDump.h"

#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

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
  std::string text = Text();
  std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) {
      Log::Error("StateDump: cannot write " + path);
      return false;
    }
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    f.flush();
    if (!f) {
      Log::Error("StateDump: cannot write " + path);
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("StateDump: cannot write " + path);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
