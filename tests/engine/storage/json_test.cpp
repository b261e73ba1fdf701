/*
 * Declares a few record types through the ENGINE_JSON_RECORD macros and sends them through
 * JsonToText and JsonFromText. Writing is checked against exact text, reading against whole
 * records or against a missing result with its log line. The rules under test are that absent or
 * unknown members do no harm, while a wrong type, a number out of range, bad syntax or too deep
 * nesting refuses the whole record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "tests/engine/storage/TestSupport.h"

namespace game {

// type defaults to 1 and not 0, so a reader that zeroes absent members would be noticed.
struct Reward {
  int type = 1;
  int count = 0;
  bool operator==(const Reward&) const = default;
};
ENGINE_JSON_RECORD(Reward, type, count)

// Fields deliberately out of alphabetical order, with non-zero defaults.
struct Save {
  // The defaults of stamp and crc do not fit a signed 32-bit integer, so narrowing them on the way
  // would change the value.
  int zeta = 7;
  std::string alpha = "a";
  float mid = 0.1f;
  bool flag = true;
  int64_t stamp = 1700000000123;
  uint32_t crc = 4000000000u;
  std::vector<int> list = {1, 2};
  std::vector<Reward> rewards;
  std::map<std::string, int> counts;
  Reward best;
  bool operator==(const Save&) const = default;
};
ENGINE_JSON_RECORD(Save, zeta, alpha, mid, flag, stamp, crc, list, rewards, counts, best)

class Manager {
 public:
  // Here the macro stands inside the struct, in its friend form, since the type is nested in a
  // class.
  struct Item {
    int id = 0;
    std::string file;
    ENGINE_JSON_RECORD_FRIEND(Item, id, file)
  };
};

// A record without fields, to cover the macro with an empty list.
struct Empty {};
ENGINE_JSON_RECORD(Empty)

}  // namespace game

namespace {

using engine::JsonFromText;
using engine::JsonToText;

TEST(JsonRecords, WrittenInDeclarationOrderAndReadBack) {
  game::Save s;
  s.zeta = -3;
  s.alpha = "quote \" and \\ and \xe2\x82\xac";
  s.mid = 2.5f;
  s.rewards = {{1, 50}, {10, 2}};
  s.counts = {{"b", 2}, {"a", 1}};
  s.best = {16, 1};
  const std::string text = JsonToText(s);
  // Fields come in the order given to the macro, with zeta before alpha, but the map comes sorted
  // by key, as std::map holds it: "b" was put in first and "a" is written first. The euro sign
  // stays as UTF-8 and is not turned into an escape.
  EXPECT_EQ(text,
            R"({"zeta":-3,"alpha":"quote \" and \\ and €","mid":2.5,"flag":true,"stamp":1700000000123,)"
            R"("crc":4000000000,"list":[1,2],"rewards":[{"type":1,"count":50},{"type":10,"count":2}],)"
            R"("counts":{"a":1,"b":2},"best":{"type":16,"count":1}})");
  EXPECT_EQ(JsonFromText<game::Save>(text), s);
}

TEST(JsonRecords, FloatsKeepTheirValueThroughText) {
  game::Save s;
  s.mid = 0.1f;
  auto back = JsonFromText<game::Save>(JsonToText(s));
  ASSERT_TRUE(back);
  // An exact comparison, so text with too few digits would fail.
  EXPECT_EQ(back->mid, 0.1f);
}

TEST(JsonRecords, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  auto s = JsonFromText<game::Save>(R"({"alpha":"set","unknown":{"deep":[1,2,3]},"best":{"count":4}})");
  ASSERT_TRUE(s);
  game::Save expected;
  expected.alpha = "set";
  expected.best.count = 4;  // its type keeps the default 1
  EXPECT_EQ(*s, expected);
}

TEST(JsonRecords, NullListsReadEmptyAndOtherNullsKeepDefaults) {
  // list defaults to {1, 2}, so finding it empty shows that null cleared it and was not skipped. A
  // null number or string is skipped and leaves 7 and "a".
  auto s = JsonFromText<game::Save>(R"({"list":null,"rewards":null,"counts":null,"zeta":null,"alpha":null})");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->list.empty());
  EXPECT_TRUE(s->rewards.empty());
  EXPECT_EQ(s->zeta, 7);
  EXPECT_EQ(s->alpha, "a");
}

TEST(JsonRecords, MalformedOrWrongTypedTextGivesNoneWithALogLine) {
  // Broken syntax comes first, then roots that are not objects, then wrong types in fields, list
  // elements and nested records. The last text holds a byte that is not valid UTF-8; it is no raw
  // literal because it needs the escape.
  const std::vector<std::string> bad = {
      "",
      "{",
      R"({"zeta":})",
      R"({"zeta":1} trailing)",
      "[1,2]",
      "5",
      R"({"zeta":"seven"})",
      R"({"alpha":12})",
      R"({"list":[1,"x"]})",
      R"({"rewards":[{"type":1},3]})",
      R"({"best":[]})",
      "{\"alpha\":\"\xff\"}",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    testutil::LogCapture log;
    // The reason must reach the caller's string as well as the log.
    std::string error;
    EXPECT_EQ(JsonFromText<game::Save>(text, &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(log.Contains("JSON: cannot read record"));
  }
}

TEST(JsonRecords, NumbersThatDoNotFitTheirFieldGiveNone) {
  // Mostly values just past a limit: 2147483648 is one above the largest int and 4294967296 one
  // above the largest uint32_t. 1e300 fits a double but not a float, and 18446744073709551615 fits
  // an unsigned 64-bit integer but not the signed stamp.
  const std::vector<std::string> bad = {
      R"({"zeta":2147483648})",          R"({"zeta":-2147483649})", R"({"zeta":1e300})",
      R"({"crc":-1})",                   R"({"crc":4294967296})",   R"({"mid":1e300})",
      R"({"stamp":18446744073709551615})", R"({"best":{"count":99999999999}})",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    testutil::LogCapture log;
    EXPECT_EQ(JsonFromText<game::Save>(text), std::nullopt);
    EXPECT_TRUE(log.Contains("does not fit its field"));
  }
  // Values at or next to the limits are accepted, and so is 3.0 for an integer, because it has no
  // fraction.
  auto edges = JsonFromText<game::Save>(
      R"({"zeta":-2147483648,"crc":4294967295,"stamp":-9223372036854775807,"mid":2.5,"best":{"count":3.0}})");
  ASSERT_TRUE(edges.has_value());
  // Written as a subtraction because 2147483648 is no int literal, and negating it would give a
  // wider type.
  EXPECT_EQ(edges->zeta, -2147483647 - 1);
  EXPECT_EQ(edges->crc, 4294967295u);
  EXPECT_EQ(edges->stamp, -9223372036854775807LL);
  EXPECT_FLOAT_EQ(edges->mid, 2.5f);
  EXPECT_EQ(edges->best.count, 3);
}

// Elements of lists and maps pass the same checks as fields; integers take no booleans or
// fractions; a record that is null itself is unreadable, not a record of defaults.
TEST(JsonRecords, ElementsBooleansFractionsAndNullRecordsAreRefused) {
  // 4294967297 is 2^32 + 1: cut to 32 bits it would become a harmless-looking 1, so the range must
  // be checked before the conversion. A null inside a list is refused, although a null in place of
  // the list reads as empty.
  const std::vector<std::string> bad = {
      R"({"list":[1e10]})",        R"({"list":[4294967297]})", R"({"list":[1,-2147483649]})",
      R"({"list":[true]})",        R"({"list":[1.5]})",        R"({"list":[null]})",
      R"({"list":{"a":1}})",       R"({"counts":{"a":1e10}})", R"({"counts":{"a":false}})",
      R"({"rewards":[{"count":4294967297}]})", R"({"zeta":true})", R"({"zeta":2.5})",
      R"({"crc":0.5})",            R"({"mid":true})",          "null",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    testutil::LogCapture log;
    EXPECT_EQ(JsonFromText<game::Save>(text), std::nullopt);
    EXPECT_TRUE(log.Contains("JSON: cannot read record"));
  }
  // At the root, null is refused for a list too, unlike a null list member.
  EXPECT_EQ(JsonFromText<std::vector<int>>("null"), std::nullopt);
  EXPECT_EQ(JsonFromText<int>("true"), std::nullopt);
  auto good = JsonFromText<game::Save>(R"({"list":[2147483647,-2147483648,4.0],"counts":{"b":2}})");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->list, (std::vector<int>{2147483647, -2147483647 - 1, 4}));
  EXPECT_EQ(good->counts, (std::map<std::string, int>{{"b", 2}}));
}

// Deep text would recurse once per level when the tree is copied or destroyed.
TEST(JsonRecords, NestingDeeperThanTheCapIsRefusedWithALogLine) {
  // The outer object is the first level, so depth - 1 brackets follow: depth 3 gives
  // "unknown":[[]]. The brackets inside the alpha string must not be counted, or the text at
  // exactly the cap would be refused.
  auto nested = [](int depth) {
    return R"({"alpha":"[[{{","unknown":)" + std::string(static_cast<size_t>(depth - 1), '[') +
           std::string(static_cast<size_t>(depth - 1), ']') + "}";
  };
  EXPECT_TRUE(JsonFromText<game::Save>(nested(engine::kJsonMaxDepth)));
  // One level over the cap pins the limit, and 100000 levels show that the refusal itself does not
  // use up the stack.
  for (int depth : {engine::kJsonMaxDepth + 1, 100000}) {
    SCOPED_TRACE(depth);
    testutil::LogCapture log;
    std::string error;
    EXPECT_EQ(JsonFromText<game::Save>(nested(depth), &error), std::nullopt);
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains("JSON: cannot read record"));
  }
  // Parsing without a record is capped too, here on text whose braces are never closed.
  EXPECT_FALSE(engine::JsonParse(std::string(200000, '{')));
}

TEST(JsonRecords, ListsOfRecordsAndNestedClassRecords) {
  std::vector<game::Manager::Item> items = {{3, "chapter3"}, {1, "chapter1"}};
  const std::string text = JsonToText(items);
  EXPECT_EQ(text, R"([{"id":3,"file":"chapter3"},{"id":1,"file":"chapter1"}])");
  auto back = JsonFromText<std::vector<game::Manager::Item>>(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].file, "chapter3");
  EXPECT_EQ((*back)[1].id, 1);
  EXPECT_EQ(JsonToText(game::Empty{}), "{}");
  // With no fields to match, a member is still just an unknown one and is ignored.
  EXPECT_TRUE(JsonFromText<game::Empty>(R"({"x":1})"));
}

TEST(JsonRecords, InvalidUtf8IsWrittenReplacedNotThrown) {
  game::Save s;
  s.alpha = "bad \xff byte";
  const std::string text = JsonToText(s);
  ASSERT_FALSE(text.empty());
  auto back = JsonFromText<game::Save>(text);
  ASSERT_TRUE(back);
  // The bad byte becomes U+FFFD, three bytes in UTF-8, so the written text can be read again; left
  // as it was, the reader would refuse it.
  EXPECT_EQ(back->alpha, "bad \xef\xbf\xbd byte");
}

}  // namespace
