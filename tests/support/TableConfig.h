#pragma once
// The remote configuration as a test writes it: ready at once and local unless told otherwise.
#include <map>
#include <string>

#include "services/config/RemoteConfigProvider.h"

namespace testsupport {

class TableConfig : public Qov::RemoteConfigProvider {
 public:
  std::map<std::string, std::string> values;
  bool ready = true;
  Qov::RemoteMode mode = Qov::RemoteMode::Local;

  bool Ready() override { return ready; }
  Qov::RemoteMode GetMode() const override { return mode; }
  std::string GetValue(const std::string& key) override {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  }
  bool BoolValue(const std::string& key) override {
    auto it = values.find(key);
    if (it == values.end()) throw Qov::RemoteReadError("missing " + key);
    return it->second == "true";
  }
};

}  // namespace testsupport
