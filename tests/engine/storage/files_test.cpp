/*
 * Checks where Files puts data and assets, which names and paths it accepts, and how it writes,
 * copies, deletes and lists. The folder tests change process-wide state, the environment and the
 * current AppConfig, through guards that put the old values back at the end of a scope. The file
 * tests work in a temporary folder and look at its listing as well as at the results, so leftover
 * temporary files are noticed. One test forks, because the file size limit it needs would
 * otherwise hold for the whole test process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/storage/Files.h"
#include "tests/engine/storage/TestSupport.h"

using engine::Files;

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied because setenv may invalidate the pointer from getenv. An empty old_
  // means the variable was not set, which is restored by unsetting it and is not the same as an
  // empty value. A null value unsets the variable for the scope.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Copies the whole settings on entry and writes them back on exit. The arrow operator reaches the
// live shared settings, not the saved copy, so changes made through it take effect at once.
class ScopedConfig {
 public:
  ScopedConfig() : saved_(engine::AppConfig::Current()) {}
  ~ScopedConfig() { engine::AppConfig::Current() = saved_; }
  engine::AppConfig* operator->() { return &engine::AppConfig::Current(); }

 private:
  engine::AppConfig saved_;
};

TEST(FilesFolders, DataFolderFollowsSettingsThenXdgThenHome) {
  testutil::TempFolder tmp;
  struct Case {
    const char* what;
    std::string dataDir;
    std::optional<std::string> xdg;
    bool editor;
    std::string expected;
  };
  // The first row sets all sources at once to show that dataDir wins, and that the editor suffix
  // is not added to it. The suffix applies to the folders derived from XDG_DATA_HOME or HOME.
  const std::vector<Case> cases = {
      {"run setting wins", tmp / "chosen", tmp / "xdg", true, tmp / "chosen"},
      {"xdg", "", tmp / "xdg", false, tmp / "xdg/plinkora"},
      {"xdg, editor", "", tmp / "xdg", true, tmp / "xdg/plinkora-editor"},
      {"relative xdg ignored", "", std::string("relative/xdg"), false, tmp / "home/.local/share/plinkora"},
      {"home", "", std::nullopt, false, tmp / "home/.local/share/plinkora"},
      {"home, editor", "", std::nullopt, true, tmp / "home/.local/share/plinkora-editor"},
  };
  // HOME points into the temporary folder, so the rows that fall back to it create nothing in the
  // real home.
  ScopedEnv home("HOME", (tmp / "home").c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both guards live for one round, so no row sees the settings or the variable of the row
    // before.
    ScopedConfig config;
    config->dataDir = c.dataDir;
    config->editor = c.editor;
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    EXPECT_EQ(Files::DataFolder(), c.expected);
    // Nothing in the test creates this folder, so asking for the data folder must have done it.
    EXPECT_TRUE(Files::IsFolder(c.expected));
  }
}

TEST(FilesFolders, AssetsFolderIsTheSettingElseTheBuildFolder) {
  ScopedConfig config;
  // An empty setting counts as not set.
  config->assetsDir = "";
  EXPECT_EQ(Files::AssetsFolder(), PLINKORA_DEFAULT_ASSETS);
  config->assetsDir = "/some/where";
  EXPECT_EQ(Files::AssetsFolder(), "/some/where");
}

TEST(FilesNames, SafeNames) {
  for (const char* good : {"abc", "a-b_c", "chapter3", "manifest.json", "9", "d41d8cd98f00b204e9800998ecf8427e"})
    EXPECT_TRUE(Files::IsSafeName(good)) << good;
  // One inner dot is accepted, as in "manifest.json", but not two, nor one at either end. The last
  // name is built with its length, 3, to keep the zero byte; as a plain literal it would end after
  // "a", which is a good name.
  for (const std::string& bad : std::vector<std::string>{"", ".", "..", "a.b.c", "a/b", ".hidden", "name.", "a b", "caf\xc3\xa9", "a\\b",
                          std::string("a\0b", 3)})
    EXPECT_FALSE(Files::IsSafeName(bad)) << bad;
}

TEST(FilesNames, ResolveInsideRefusesEveryWayOut) {
  testutil::TempFolder tmp;
  const std::string folder = tmp / "inside";
  ASSERT_TRUE(Files::CreateFolder(folder + "/sub"));
  ASSERT_TRUE(Files::CreateFolder(tmp / "outside"));
  // Two links inside the folder: "escape" leads out and must be refused, "alias" leads to a folder
  // within and must work.
  std::filesystem::create_symlink(tmp / "outside", folder + "/escape");
  std::filesystem::create_symlink(folder + "/sub", folder + "/alias");

  testutil::LogCapture log;
  // Paths that name the folder itself, such as "." and "sub/..", are refused too. So is
  // "sub/../../inside/x", which climbs out and comes back in.
  for (const std::string& bad : std::vector<std::string>{"../x", "/etc/passwd", "a/../../b", "..", "sub/..", "", ".", "./", "escape",
                          "escape/file", "sub/../../inside/x", std::string("x\0y", 3)}) {
    EXPECT_EQ(Files::ResolveInside(folder, bad), std::nullopt) << bad;
  }
  EXPECT_TRUE(log.Contains("refused path"));

  EXPECT_EQ(Files::ResolveInside(folder, "x"), folder + "/x");
  EXPECT_EQ(Files::ResolveInside(folder, "./sub//x.txt"), folder + "/sub/x.txt");
  // The link stays in the result as written and is not replaced by its target.
  EXPECT_EQ(Files::ResolveInside(folder, "alias/x"), folder + "/alias/x");
  // Parts that do not exist yet are accepted, so a path can be resolved before its folders are
  // made.
  EXPECT_EQ(Files::ResolveInside(folder, "new/folder/x"), folder + "/new/folder/x");
}

TEST(FilesNames, DataPathStaysInTheDataFolder) {
  testutil::TempFolder tmp;
  ScopedConfig config;
  config->dataDir = tmp.Path();
  testutil::LogCapture log;
  EXPECT_EQ(Files::DataPath("InternetLevel/chapter3"), tmp / "InternetLevel/chapter3");
  EXPECT_EQ(Files::DataPath("../prefs.db"), std::nullopt);
}

class FilesOps : public ::testing::Test {
 protected:
  testutil::TempFolder tmp_;
};

TEST_F(FilesOps, WriteCreatesFoldersAndReadsBackEveryByte) {
  const std::string path = tmp_ / "a/b/data.bin";
  // The length is given because the text starts with a zero byte; without it the string would be
  // empty.
  const std::string bytes("\0\x01\xff text\n\0", 10);
  ASSERT_TRUE(Files::Write(path, bytes));
  EXPECT_EQ(Files::ReadText(path), bytes);
  EXPECT_EQ(Files::ReadBytes(path), std::vector<uint8_t>(bytes.begin(), bytes.end()));
  // Writing a shorter text over a longer one would show any old bytes left at the end.
  ASSERT_TRUE(Files::Write(path, std::string_view("short")));
  EXPECT_EQ(Files::ReadText(path), "short");
  EXPECT_EQ(Files::List(tmp_ / "a/b"), std::vector<std::string>{"data.bin"});
  EXPECT_EQ(Files::ReadText(tmp_ / "missing"), std::nullopt);
  EXPECT_EQ(Files::ReadText(tmp_ / "a"), std::nullopt);  // a folder is not a file
}

TEST_F(FilesOps, AWriteThatFailsMidwayLeavesTheOldFileAndNoLeftovers) {
  const std::string path = tmp_ / "save.json";
  ASSERT_TRUE(Files::Write(path, std::string_view("old content")));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Past this size the kernel refuses further writes, as a full disk would.
    signal(SIGXFSZ, SIG_IGN);
    // The limit is 4096 bytes and the text below 1 MiB, so the write fails part way. With SIGXFSZ
    // ignored the failure comes back as an error instead of killing the child.
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    engine::Log::SetStderr(false);
    bool wrote = Files::Write(path, std::string(1 << 20, 'n'));
    // _exit runs no destructors, so the child does not remove the folder that the parent still
    // examines. Status 0 means that the write was refused.
    _exit(wrote ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the oversized write claimed success";
  EXPECT_EQ(Files::ReadText(path), "old content");
  EXPECT_EQ(Files::List(tmp_.Path()), std::vector<std::string>{"save.json"});
}

TEST_F(FilesOps, AtomicFileAppearsOnlyOnCommit) {
  const std::string path = tmp_ / "chapter1";
  {
    // This file goes out of scope without Commit, and the empty listing afterwards shows that its
    // temporary file went with it.
    engine::AtomicFile file;
    ASSERT_TRUE(file.Begin(path));
    ASSERT_TRUE(file.Append("half", 4));
    EXPECT_FALSE(Files::Exists(path));
    // A rename is atomic only within one file system, so the temporary file belongs in the
    // target's own folder.
    EXPECT_EQ(std::filesystem::path(file.TempPath()).parent_path(), tmp_.Path());
  }
  EXPECT_TRUE(Files::List(tmp_.Path()).empty());
  engine::AtomicFile file;
  ASSERT_TRUE(file.Begin(path));
  ASSERT_TRUE(file.Append("whole", 5));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(Files::ReadText(path), "whole");
  EXPECT_EQ(Files::List(tmp_.Path()), std::vector<std::string>{"chapter1"});
}

TEST_F(FilesOps, CopyRefusesAnExistingTargetUnlessAskedToReplace) {
  testutil::LogCapture log;
  // "sub" does not exist yet, so Copy has to create it.
  const std::string from = tmp_ / "from", to = tmp_ / "sub/to";
  ASSERT_TRUE(Files::Write(from, std::string_view("one")));
  EXPECT_TRUE(Files::Copy(from, to));
  EXPECT_EQ(Files::ReadText(to), "one");
  // The source changes first, so an overwrite by the refused copy would show as "two".
  ASSERT_TRUE(Files::Write(from, std::string_view("two")));
  EXPECT_FALSE(Files::Copy(from, to));
  EXPECT_EQ(Files::ReadText(to), "one");
  EXPECT_TRUE(Files::Copy(from, to, true));
  EXPECT_EQ(Files::ReadText(to), "two");
  EXPECT_FALSE(Files::Copy(tmp_ / "missing", tmp_ / "other"));
  EXPECT_FALSE(Files::Exists(tmp_ / "other"));
}

TEST_F(FilesOps, DeleteRemovesFilesOnly) {
  testutil::LogCapture log;
  ASSERT_TRUE(Files::Write(tmp_ / "f", std::string_view("x")));
  ASSERT_TRUE(Files::CreateFolder(tmp_ / "d"));
  EXPECT_TRUE(Files::Delete(tmp_ / "f"));
  EXPECT_FALSE(Files::Exists(tmp_ / "f"));
  EXPECT_TRUE(Files::Delete(tmp_ / "f"));  // already gone
  // The folder is empty, so the refusal is about its being a folder and not about its contents.
  EXPECT_FALSE(Files::Delete(tmp_ / "d"));
  EXPECT_TRUE(Files::IsFolder(tmp_ / "d"));
}

TEST_F(FilesOps, ListIsSortedAndEmptyForMissingFolders) {
  // Created out of order, so the sorted listing is not just the order of creation. Folders are
  // listed along with files.
  for (const char* name : {"b", "a", "c"}) ASSERT_TRUE(Files::Write(tmp_ / name, std::string_view(name)));
  ASSERT_TRUE(Files::CreateFolder(tmp_ / "folder"));
  EXPECT_EQ(Files::List(tmp_.Path()), (std::vector<std::string>{"a", "b", "c", "folder"}));
  EXPECT_TRUE(Files::List(tmp_ / "nope").empty());
}

}  // namespace
