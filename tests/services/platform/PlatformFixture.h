#pragma once
// A clean world with a data folder, every framework log level on, and helpers to read the
// stand-ins' call files and the start-up lines.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Files.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/QovLog.h"
#include "services/ads/AdConfig.h"
#include "services/ads/AdSdk.h"
#include "services/standins/CallLog.h"
#include "services/standins/PlatformServices.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TableConfig.h"

namespace platformtest {

inline constexpr int64_t kNow = testsupport::kFixedNow;

using testsupport::TableConfig;

class PlatformTest : public testsupport::FixedClockTest {
 protected:
  void SetUp() override {
    FixedClockTest::SetUp();
    engine::Random::InitState(7);
    engine::Files::CreateFolder(engine::Files::DataFolder());
  }

  // The ad configuration ready at once with the test's values.
  std::shared_ptr<TableConfig> StartConfig(std::map<std::string, std::string> values) {
    auto table = std::make_shared<TableConfig>();
    table->values = std::move(values);
    // The mode goes in before Init, and one frame runs afterwards, so a caller can read the
    // configuration on return.
    Qov::AdSdk::REMOTECONFIG_MODE = Qov::RemoteMode::Local;
    Qov::AdConfig::Instance()->Init({table});
    Frames(1);
    return table;
  }

  engine::SceneObject* Canvas() {
    // Built on first use, and again once the reference no longer holds an object.
    if (!canvas) {
      engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>("AdCanvas");
      o->AddComponent<engine::Canvas>();
      canvas = o;
    }
    return canvas.Get();
  }

  // The texts of the start-up progress lines, in order.
  std::vector<std::string> IntegrationLines() const {
    std::vector<std::string> out;
    const std::string tag = std::string(QovLog::TAG_INTEGRATION) + " ";
    for (const std::string& l : lines)
      if (size_t at = l.find(tag); at != std::string::npos) out.push_back(l.substr(at + tag.size()));
    return out;
  }

  static std::vector<engine::OrderedJson> Calls(std::string_view file, std::string_view call) {
    std::vector<engine::OrderedJson> out;
    // A record without a call name counts as an empty name, so it does not match a named call.
    for (engine::OrderedJson& j : standins::CallLog::ReadFile(file))
      if (j.value("call", "") == call) out.push_back(j);
    return out;
  }

  static void WriteData(const std::string& name, const std::string& text) {
    engine::Files::Write(engine::Files::Join(engine::Files::DataFolder(), name), text);
  }

  engine::Ref<engine::SceneObject> canvas;
};

}  // namespace platformtest
