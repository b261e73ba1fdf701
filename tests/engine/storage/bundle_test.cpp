/*
 * Packs named texts into zip archives, opens them again from a file, from memory and by resource
 * name, and compares the texts. The fixture gives each test the same three entries and its own
 * folder. The damage tests start from a good archive held as a string, find the bytes to change by
 * walking the zip headers, and expect a null bundle and a log line. Because Pack gives the same
 * bytes for the same entries, a packed string can stand in for the file that Write makes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/storage/Bundle.h"
#include "engine/storage/Files.h"
#include "tests/engine/storage/TestSupport.h"

using engine::Bundle;

namespace {

// Builds the number from its highest byte down, so the bytes 34 12 (hex) give 0x1234. The cast to
// uint8_t keeps a byte above 0x7f from being sign-extended over the bits already gathered. At most
// four bytes fit the result.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

// Offset and size of the stored data of the index-th entry, read from its local header.
std::pair<size_t, size_t> EntryData(const std::string& zip, int index) {
  size_t at = 0;
  for (int i = 0;; ++i) {
    // EXPECT, since ASSERT needs a function returning void. An index past the last entry would run
    // into the central directory and fail here.
    EXPECT_EQ(zip.substr(at, 4), std::string("PK\x03\x04", 4));
    // A local header has 30 fixed bytes, then the name (length at 26) and an extra field (length
    // at 28). For the first entry, "Level1" without an extra field, the data would start at 36.
    size_t data = at + 30 + Le(zip, at + 26, 2) + Le(zip, at + 28, 2);
    // This is the compressed size. The walk to the next entry depends on it being filled in here
    // rather than in a descriptor after the data.
    size_t size = Le(zip, at + 18, 4);
    if (i == index) return {data, size};
    at = data + size;
  }
}

// Overwrites four bytes in place, lowest first, so the string keeps its length and offsets found
// earlier stay valid.
void SetLe(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

class BundleTest : public ::testing::Test {
 protected:
  // Tests pick these by position: a short text, a long one with long runs, and an empty one. The
  // second alone has an extension, for the lookup without it.
  Bundle::Entries entries_ = {
      {"Level1", "1|0|11|8|30|900|1;1;1,\n0;1;0|1;2;3,\n0;4;0|0"},
      {"Level2.txt", std::string(3000, 'x') + " long enough to be deflated " + std::string(3000, 'y')},
      {"Level3", ""},
  };
  testutil::TempFolder tmp_;
};

TEST_F(BundleTest, WrittenBundleReadsBackByName) {
  // The folder "Level" does not exist yet, so Write has to create it.
  const std::string path = tmp_ / "Level/chapter1.zip";
  ASSERT_TRUE(Bundle::Write(path, entries_));
  auto bundle = Bundle::Open(path);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->EntryNames(), (std::vector<std::string>{"Level1", "Level2.txt", "Level3"}));
  for (const auto& [name, text] : entries_) EXPECT_EQ(bundle->ReadText(name), text) << name;
  EXPECT_EQ(bundle->ReadText("Level2"), entries_[1].second);  // without its extension
  EXPECT_EQ(bundle->ReadText("Level4"), std::nullopt);
  // "Level" begins all three names, so matching by prefix would show here.
  EXPECT_FALSE(bundle->Contains("Level"));
  EXPECT_EQ(engine::Files::List(tmp_ / "Level"), std::vector<std::string>{"chapter1.zip"});
}

TEST_F(BundleTest, ShippedBundlesAreFoundByResourceName) {
  engine::AppConfig saved = engine::AppConfig::Current();
  engine::AppConfig::Current().assetsDir = tmp_ / "assets";
  ASSERT_TRUE(Bundle::Write(tmp_ / "assets/Level/chapter1.zip", entries_));
  // A valid archive one level above the assets folder: the null for "../outside" then comes from
  // the path, not from an absent file.
  ASSERT_TRUE(Bundle::Write(tmp_ / "outside.zip", entries_));
  auto bundle = Bundle::OpenShipped("Level/chapter1");
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->ReadText("Level1"), entries_[0].second);
  testutil::LogCapture log;
  EXPECT_EQ(Bundle::OpenShipped("../outside"), nullptr);
  EXPECT_EQ(Bundle::OpenShipped("Level/chapter2"), nullptr);
  engine::AppConfig::Current() = saved;
}

TEST_F(BundleTest, PackingIsDeterministicAndTheFileCrcMatches) {
  auto a = Bundle::Pack(entries_);
  auto b = Bundle::Pack(entries_);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);
  ASSERT_TRUE(Bundle::Write(tmp_ / "c.zip", entries_));
  EXPECT_EQ(engine::Crc32OfFile(tmp_ / "c.zip"), engine::Crc32(*a));
  EXPECT_EQ(engine::Crc32("123456789"), 0xCBF43926u);  // the CRC-32 check value
  testutil::LogCapture log;
  EXPECT_EQ(engine::Crc32OfFile(tmp_ / "missing"), std::nullopt);
}

TEST_F(BundleTest, OpensFromMemoryAndHandlesTheEmptyArchive) {
  auto bytes = Bundle::Pack(entries_);
  ASSERT_TRUE(bytes);
  auto bundle = Bundle::OpenMemory(*bytes);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->ReadText("Level1"), entries_[0].second);

  // An archive with no entries is valid and opens to a bundle without names, which differs from
  // the null given for damage.
  auto empty = Bundle::Pack({});
  ASSERT_TRUE(empty);
  auto none = Bundle::OpenMemory(*empty);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->EntryNames().empty());
}

TEST_F(BundleTest, PackRefusesEmptyAndRepeatedNames) {
  testutil::LogCapture log;
  EXPECT_EQ(Bundle::Pack({{"a", "1"}, {"a", "2"}}), std::nullopt);
  EXPECT_EQ(Bundle::Pack({{"", "1"}}), std::nullopt);
  // The refusal must come before anything is left at the target path.
  EXPECT_FALSE(Bundle::Write(tmp_ / "x.zip", {{"a", "1"}, {"a", "2"}}));
  EXPECT_FALSE(engine::Files::Exists(tmp_ / "x.zip"));
}

TEST_F(BundleTest, ADamagedArchiveIsRefusedWhole) {
  const std::string good = *Bundle::Pack(entries_);
  // The archive is passed by value, so each change works on its own copy and the good one stays
  // intact for the next round.
  struct Damage {
    const char* what;
    std::function<std::string(std::string)> apply;
  };
  const std::vector<Damage> damages = {
      {"flipped byte in a short entry",
       [](std::string z) {
         auto [at, size] = EntryData(z, 0);
         z[at + size / 2] ^= 0x5a;
         return z;
       }},
      {"flipped bytes in a deflated entry",
       [](std::string z) {
         auto [at, size] = EntryData(z, 1);
         for (size_t i = size / 3; i < size / 3 + 4; ++i) z[at + i] ^= 0xff;
         return z;
       }},
      {"CRC changed in the central directory",
       [](std::string z) {
         // This signature starts a directory header, and the first hit is taken as the first
         // entry's. Its CRC lies at offset 16, so one flipped bit makes it disagree with the local
         // header.
         size_t central = z.find(std::string("PK\x01\x02", 4));
         z[central + 16] ^= 0x01;
         return z;
       }},
      {"CRC changed in both headers, data intact",
       [](std::string z) {
         size_t central = z.find(std::string("PK\x01\x02", 4));
         z[central + 16] ^= 0x01;
         // The first local header starts at 0 and has its CRC at 14. With the same bit flipped in
         // both places the headers agree, and only a CRC computed over the text can reveal the
         // change.
         z[14] ^= 0x01;
         return z;
       }},
      {"truncated", [](std::string z) { return z.substr(0, z.size() / 2); }},
      {"not a zip", [](std::string) { return std::string("1|0|11|8|30|900|1|1|0"); }},
      {"empty file", [](std::string) { return std::string(); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    const std::string path = tmp_ / "damaged.zip";
    ASSERT_TRUE(engine::Files::Write(path, d.apply(good)));
    // A new capture each round, so that a line logged for an earlier damage cannot satisfy the
    // check.
    testutil::LogCapture log;
    EXPECT_EQ(Bundle::Open(path), nullptr);
    EXPECT_TRUE(log.Contains("Bundle: refused")) << (log.Lines().empty() ? "" : log.Lines()[0]);
  }
  testutil::LogCapture log;
  EXPECT_EQ(Bundle::Open(tmp_ / "missing.zip"), nullptr);
  // The undamaged bytes go through the same write and open, which ties the refusals above to the
  // damage.
  ASSERT_TRUE(engine::Files::Write(tmp_ / "good.zip", good));
  EXPECT_NE(Bundle::Open(tmp_ / "good.zip"), nullptr);
}

// The directory's sizes are what the reader reserves memory for, so they are bounded before any
// entry is read; headers that agree with each other are not enough.
TEST_F(BundleTest, AnEntryClaimingMoreThanTheCapIsRefusedBeforeItIsRead) {
  std::string z = *Bundle::Pack(entries_);
  auto [data0, size0] = EntryData(z, 0);
  const size_t local1 = data0 + size0;
  // The search resumes four bytes after the first signature and so lands on the second entry's
  // directory header.
  const size_t central1 = z.find(std::string("PK\x01\x02", 4), z.find(std::string("PK\x01\x02", 4)) + 4);
  ASSERT_NE(central1, std::string::npos);
  const uint32_t claimed = static_cast<uint32_t>(Bundle::kMaxTextBytes) + 1;
  // The uncompressed size is at 22 in a local header and at 24 in a directory header. Both get the
  // cap plus one, so they agree while the real text stays about 6000 bytes long.
  SetLe(z, local1 + 22, claimed);
  SetLe(z, central1 + 24, claimed);
  testutil::LogCapture log;
  EXPECT_EQ(Bundle::OpenMemory(z), nullptr);
  EXPECT_TRUE(log.Contains("entry Level2.txt makes the texts larger than")) << (log.Lines().empty() ? "" : log.Lines()[0]);
}

}  // namespace
