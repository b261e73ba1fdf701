// The stand-ins' call files stay bounded in the player's data folder.
#include <filesystem>
#include <string>

#include "tests/services/analytics/AnalyticsFixture.h"

namespace analyticstest {
namespace {

// The size limit is static and outlives a test, so TearDown puts the default back for the tests
// that follow.
class CallLogCap : public AnalyticsTest {
 protected:
  void TearDown() override {
    standins::CallLog::SetMaxFileBytes(standins::CallLog::kDefaultMaxFileBytes);
    AnalyticsTest::TearDown();
  }
  // A missing file counts as size 0, which lets the limit checks hold before the first move has
  // created the second file.
  static uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
  }
};

TEST_F(CallLogCap, AFullFileIsMovedAsideOnceAndTheFolderStaysBounded) {
  constexpr uintmax_t kCap = 2000;
  standins::CallLog::SetMaxFileBytes(kCap);
  const std::string path = standins::CallLog::FilePath("capped");
  for (int i = 0; i < 500; ++i) {
    standins::CallLog::Record("capped", "event", "e" + std::to_string(i), i);
    ASSERT_LE(SizeOf(path), kCap) << "call " << i;
    ASSERT_LE(SizeOf(path + ".1"), kCap) << "call " << i;
  }
  EXPECT_GT(SizeOf(path + ".1"), 0u) << "the older calls were moved aside";
  EXPECT_FALSE(std::filesystem::exists(path + ".2")) << "rotated once, never more files";
  // What is kept reads back in call order, ending with the last call.
  const auto lines = standins::CallLog::Read("capped");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["name"], "e499");
  // Two files of at most 2000 bytes cannot promise to keep all 500 calls, so the first number is
  // left open. Dropping the leading e leaves the call number, which must rise by exactly one, also
  // across the join between the two files.
  for (size_t k = 1; k < lines.size(); ++k)
    EXPECT_EQ(std::stoi(lines[k]["name"].get<std::string>().substr(1)),
              std::stoi(lines[k - 1]["name"].get<std::string>().substr(1)) + 1);
  standins::CallLog::Clear("capped");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".1"));
}

}  // namespace
}  // namespace analyticstest
