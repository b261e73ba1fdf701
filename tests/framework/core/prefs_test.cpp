/*
 * Checks the framework's preference store: plain values, records kept as JSON text, and the
 * helpers that validate and edit JSON. Typical tests write through one side and read the stored
 * text back, so they pin the exact text as well as the values. That text matters because the
 * framework and the game share the consent record, each with its own writer. Unreadable text is
 * also covered: loading gives nothing, and the old text is kept under the key with .bad added.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/net/Web.h"
#include "engine/storage/Json.h"
#include "engine/storage/Prefs.h"
#include "framework/core/DataGDPRConfirm.h"
#include "framework/core/JsonTokenExtensions.h"
#include "framework/core/QovPlayerPrefs.h"
#include "framework/core/QovSerialization.h"
#include "tests/framework/core/FrameworkFixture.h"

namespace fwtest {
namespace {

// A record that cannot be written.
struct Unwritable {
  int value = 0;
};
// Found through the namespace of its argument, so it has to stay beside the type. Limited to the
// engine's JSON types so that it does not match others.
template <class J, std::enable_if_t<engine::json_detail::kIsJson<J>, int> = 0>
void to_json(J&, const Unwritable&) {
  throw std::runtime_error("not writable");
}
template <class J, std::enable_if_t<engine::json_detail::kIsJson<J>, int> = 0>
void from_json(const J&, Unwritable&) {}

using PrefsTest = FrameworkTest;

// A stored value reads as true only if it is exactly 1; 2 and -1 read as false even when the
// default is true. The default counts only when nothing is stored.
TEST_F(PrefsTest, FlagsReadTrueOnlyForAStoredOne) {
  struct Case {
    std::optional<int> stored;
    bool defaultValue;
    bool expected;
  };
  const Case cases[] = {{1, false, true},  {0, true, false},          {2, true, false},
                        {-1, true, false}, {std::nullopt, true, true}, {std::nullopt, false, false}};
  for (const Case& c : cases) {
    // Without this, the cases with nothing stored would read the value left by the case before.
    engine::Prefs::DeleteKey("flag");
    if (c.stored) QovPlayerPrefs::SetInt("flag", *c.stored);
    EXPECT_EQ(QovPlayerPrefs::GetBool("flag", c.defaultValue), c.expected)
        << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default " << c.defaultValue;
  }
  QovPlayerPrefs::SetBool("flag", true);
  // The default of 7 is neither 0 nor 1, so it can't be mistaken for a stored flag.
  EXPECT_EQ(QovPlayerPrefs::GetInt("flag", 7), 1);
  QovPlayerPrefs::SaveBool("flag", false);
  EXPECT_EQ(QovPlayerPrefs::GetInt("flag", 7), 0);

  EXPECT_EQ(QovPlayerPrefs::GetString("missing"), "");
  EXPECT_EQ(QovPlayerPrefs::GetString("missing", "dflt"), "dflt");
  EXPECT_EQ(QovPlayerPrefs::GetInt("missing", 42), 42);
}

TEST_F(PrefsTest, ValuesSurviveAKilledProcess) {
  // The child opens its own connection; nothing of the parent's store crosses the fork.
  engine::Web::Shutdown();
  engine::Prefs::Close();
  pid_t child = fork();
  ASSERT_NE(child, -1);
  // A failed check in the child would be recorded only in the child's copy of the test, so the
  // child just writes and the parent does the checking.
  if (child == 0) {
    engine::Prefs::Open(DbPath());
    QovPlayerPrefs::SetBool("SetOnly", true);  // every write is committed, not only the Save ones
    QovPlayerPrefs::SaveInt("Level", 37);
    QovPlayerPrefs::SaveString("Name", "Plinkora");
    QovPlayerPrefs::SaveJsonData("GDPRConfirm", Qov::GDPRConfirm{false, true});
    // SIGKILL cannot be caught: no destructor, exit handler or buffered write runs after it.
    // Whatever the parent finds was already handed over by the calls above.
    kill(getpid(), SIGKILL);
    _exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the child died from the signal; had it ended in another way, the test would not
  // show what it claims.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  ASSERT_TRUE(engine::Prefs::Open(DbPath()));
  EXPECT_TRUE(QovPlayerPrefs::GetBool("SetOnly", false));
  EXPECT_EQ(QovPlayerPrefs::GetInt("Level", 0), 37);
  EXPECT_EQ(QovPlayerPrefs::GetString("Name"), "Plinkora");
  EXPECT_EQ(QovPlayerPrefs::GetString("GDPRConfirm"), R"({"firstShow":false,"agree":true})");
}

// The text has no blanks and keeps the order of the fields, so it can be compared as a plain
// string.
TEST_F(PrefsTest, RecordIsStoredAsCompactJsonInDeclarationOrder) {
  QovPlayerPrefs::SaveJsonData("GDPRConfirm", Qov::GDPRConfirm{});
  EXPECT_EQ(QovPlayerPrefs::GetString("GDPRConfirm"), R"({"firstShow":true,"agree":true})");
  EXPECT_TRUE(Logged(R"([Qov] Save name: GDPRConfirm , value : {"firstShow":true,"agree":true})"));

  std::optional<Qov::GDPRConfirm> back = QovPlayerPrefs::LoadFromJson<Qov::GDPRConfirm>("GDPRConfirm");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, Qov::GDPRConfirm{});
}

// The record must be turned into text before the key is touched. When that step throws, the error
// is logged, the old value stays, and the exception does not reach the caller.
TEST_F(PrefsTest, UnwritableRecordLeavesTheStoredTextAlone) {
  QovPlayerPrefs::SetString("Rec", "kept");
  lines.clear();
  QovPlayerPrefs::SaveJsonData("Rec", Unwritable{});
  EXPECT_EQ(QovPlayerPrefs::GetString("Rec"), "kept");
  EXPECT_TRUE(Logged("[Qov] Save name: Rec , ToJson error!"));
}

TEST_F(PrefsTest, LoadGivesNothingForMissingEmptyOrUnreadableText) {
  EXPECT_FALSE(QovPlayerPrefs::LoadFromJson<Qov::GDPRConfirm>("GDPRConfirm"));
  QovPlayerPrefs::SetString("GDPRConfirm", "");
  EXPECT_FALSE(QovPlayerPrefs::LoadFromJson<Qov::GDPRConfirm>("GDPRConfirm"));

  // Valid JSON, but a string where a bool belongs; this counts as unreadable just like broken
  // syntax.
  QovPlayerPrefs::SetString("GDPRConfirm", R"({"firstShow":"yes"})");
  EXPECT_FALSE(QovPlayerPrefs::LoadFromJson<Qov::GDPRConfirm>("GDPRConfirm"));
  // The rejected text is copied aside before anything can overwrite it.
  EXPECT_EQ(QovPlayerPrefs::GetString("GDPRConfirm.bad"), R"({"firstShow":"yes"})");
  EXPECT_TRUE(Logged("[Qov] InitData exception = "));

  // Members the text lacks keep their defaults; unknown members are ignored.
  QovPlayerPrefs::SetString("GDPRConfirm", R"({"agree":false,"extra":1})");
  std::optional<Qov::GDPRConfirm> partial = QovPlayerPrefs::LoadFromJson<Qov::GDPRConfirm>("GDPRConfirm");
  ASSERT_TRUE(partial.has_value());
  // Absent from the text, so it keeps its default of true, while agree takes the stored false.
  EXPECT_TRUE(partial->firstShow);
  EXPECT_FALSE(partial->agree);
}

// The services' consent manager and the game's save routine share one record. The game writes
// its records with the engine's JSON writer, so a record of the same fields written that way
// must give the very text the framework writes, and either manager reads the other's.
struct GameSideConsent {
  bool firstShow = true;
  bool agree = true;
};
// The order given here is the order in the text, so it must match the framework's record or the
// two texts will differ.
ENGINE_JSON_RECORD(GameSideConsent, firstShow, agree)

TEST_F(PrefsTest, ConsentRecordHasOneTextForBothWriters) {
  Qov::DataGDPRConfirm* consent = Qov::DataGDPRConfirm::Instance();
  ASSERT_NE(consent, nullptr);
  // The first start stores the defaults at once.
  EXPECT_EQ(QovPlayerPrefs::GetString("GDPRConfirm"), R"({"firstShow":true,"agree":true})");
  EXPECT_EQ(engine::JsonToText(GameSideConsent{}), R"({"firstShow":true,"agree":true})");

  // No save call follows: the setter itself must store the whole record.
  consent->SetGDPRFirstShow(false);
  EXPECT_EQ(QovPlayerPrefs::GetString("GDPRConfirm"), R"({"firstShow":false,"agree":true})");
  consent->SetGDPRAgreeState(false);
  const std::string frameworkText = QovPlayerPrefs::GetString("GDPRConfirm");
  EXPECT_EQ(frameworkText, R"({"firstShow":false,"agree":false})");
  std::optional<GameSideConsent> gameView = engine::JsonFromText<GameSideConsent>(frameworkText);
  ASSERT_TRUE(gameView.has_value());
  EXPECT_FALSE(gameView->firstShow);
  EXPECT_FALSE(gameView->agree);

  // The game writes last; the services read its text on their next start.
  engine::Prefs::SetString("GDPRConfirm", engine::JsonToText(GameSideConsent{false, true}));
  // Drops the live manager, so that the next access builds a new one from the stored text. The old
  // one still held false for agree, and reading true below proves the reload.
  engine::MainLoop::ResetWorld();
  consent = Qov::DataGDPRConfirm::Instance();
  EXPECT_FALSE(consent->GetGDPRFirstShow());
  EXPECT_TRUE(consent->GetGDPRAgreeState());
}

// The manager starts from the defaults and stores them at once, which replaces the broken text;
// the copy under .bad is then all that is left of it.
TEST_F(PrefsTest, UnreadableConsentRecordStartsOverFromDefaults) {
  engine::Prefs::SetString("GDPRConfirm", "{not json");
  Qov::DataGDPRConfirm* consent = Qov::DataGDPRConfirm::Instance();
  EXPECT_TRUE(consent->GetGDPRFirstShow());
  EXPECT_TRUE(consent->GetGDPRAgreeState());
  EXPECT_EQ(QovPlayerPrefs::GetString("GDPRConfirm"), R"({"firstShow":true,"agree":true})");
  EXPECT_EQ(QovPlayerPrefs::GetString("GDPRConfirm.bad"), "{not json");
}

// The list is stored inside an object, under target, and not as a bare array.
TEST_F(PrefsTest, ListWrapperStoresItsTarget) {
  QovPlayerPrefs::SaveJsonData("List", QovSerialization<int>({3, 1, 2}));
  EXPECT_EQ(QovPlayerPrefs::GetString("List"), R"({"target":[3,1,2]})");
  auto back = QovPlayerPrefs::LoadFromJson<QovSerialization<int>>("List");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->ToList(), (std::vector<int>{3, 1, 2}));
}

TEST_F(PrefsTest, DictionaryWrapperKeepsOrderAndPairsUpToTheShorterList) {
  QovDictionary<std::string, int> dict;
  // b goes in before a, so the stored order shows insertion order and not sorted order.
  dict["b"] = 2;
  dict["a"] = 1;
  QovPlayerPrefs::SaveJsonData("Dict", QovSerialization<std::string, int>(dict));
  EXPECT_EQ(QovPlayerPrefs::GetString("Dict"), R"({"keys":["b","a"],"values":[2,1]})");

  // Three keys but two values: x and y are paired, and z is dropped without an error.
  QovPlayerPrefs::SetString("Dict", R"({"keys":["x","y","z"],"values":[7,8]})");
  auto back = QovPlayerPrefs::LoadFromJson<QovSerialization<std::string, int>>("Dict");
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->ToDictionary().size(), 2u);
  EXPECT_EQ(back->ToDictionary().at("x"), 7);
  EXPECT_EQ(back->ToDictionary().at("y"), 8);

  // A repeated key makes the record unreadable rather than silently dropping a value.
  QovPlayerPrefs::SetString("Dict", R"({"keys":["x","x"],"values":[1,2]})");
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_FALSE((QovPlayerPrefs::LoadFromJson<QovSerialization<std::string, int>>("Dict")));
}

// Stricter than JSON itself: a bare number or string parses but is refused, because the text must
// be an object or an array. Blanks around it are allowed, other trailing text is not.
TEST_F(PrefsTest, IsValidJsonNeedsABracedTextThatParses) {
  const std::pair<const char*, bool> cases[] = {
      {"{\"a\":1}", true},   {"  [1, 2]\n", true}, {"{}", true},     {"{\"a\":}", false}, {"[1,}", false},
      {"1", false},          {"\"text\"", false},  {"{", false},     {"[}", false},       {"", false},
      {"   ", false},        {"{\"a\":1} x", false}};
  for (const auto& [text, valid] : cases) EXPECT_EQ(JsonTokenExtensions::IsValidJson(text), valid) << text;
  lines.clear();
  JsonTokenExtensions::IsValidJson("{\"a\":}");
  EXPECT_FALSE(lines.empty());  // the parser's message
}

// The token is named by its parent and key. Renaming must not remove and append, or b would move
// behind c.
TEST_F(PrefsTest, RenameKeepsPlaceAndValue) {
  engine::OrderedJson j = engine::OrderedJson::parse(R"({"a":1,"b":[2],"c":3})");
  JsonTokenExtensions::Rename(JsonProperty{&j, "b"}, "renamed");
  EXPECT_EQ(j.dump(), R"({"a":1,"renamed":[2],"c":3})");
  try {
    JsonTokenExtensions::Rename(JsonProperty{nullptr, "b"}, "x");
    // Reached only if nothing was thrown. FAIL records the failure and returns, so the handler
    // below cannot hide it.
    FAIL() << "no error for a token without a parent";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The parent is missing.");
  }
}

}  // namespace
}  // namespace fwtest
