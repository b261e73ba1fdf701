#pragma once
// A fresh preference store, a clean world and a fixed clock per test. Managers are reached as
// the game reaches them (Instance()); Restart() drops every object, so the next access loads
// the records again as on a new start of the app.
#include <cstdint>
#include <string_view>

#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Prefs.h"
#include "tests/support/GameTest.h"

namespace records_test {

// 2024-03-15 12:00:00 UTC, a Friday.
constexpr int64_t kMarch15Noon = 1710504000;

class RecordsTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    engine::WallClock::SetUtcOffset(0);
    engine::WallClock::Set(kMarch15Noon);
  }
};

// Counts the broadcasts of one message while alive.
class MessageCounter {
 public:
  explicit MessageCounter(std::string_view name)
      : id(engine::Messenger::AddListener<>(name, [this] { ++count; })) {}
  ~MessageCounter() { engine::Messenger::RemoveListener(id); }
  int count = 0;

 private:
  engine::Messenger::ListenerId id;
};

}  // namespace records_test
