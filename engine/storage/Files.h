#pragma once
// The two folders the game knows: the data folder (saves, caches, downloaded chapters) and the
// shipped folder (content built with the game). Plain file operations on top; writes are atomic.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
 public:
  // The data folder, created when missing: AppConfig dataDir, else $XDG_DATA_HOME/plinkora, else
  // ~/.local/share/plinkora. The editor profile defaults to "plinkora-editor" instead, so test play
  // never touches a player's progress.
  static std::string DataFolder();
  // The shipped folder: AppConfig assetsDir, else the build's assets folder.
  static std::string AssetsFolder();

  static bool Exists(const std::string& path);  // file or folder
  static bool IsFolder(const std::string& path);
  static bool IsFile(const std::string& path);

  // Whole-file reads; none when the file is missing or cannot be read.
  static std::optional<std::string> ReadText(const std::string& path);
  static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
  // A regular file of at most maxBytes, read whole; a device, FIFO, folder or larger file is
  // refused before anything is read, with the reason in why.
  static std::optional<std::string> ReadCapped(const std::string& path, uint64_t maxBytes, std::string* why = nullptr);

  // Whether an output the player names (--dump-state, --screenshot) may be replaced atomically:
  // a new path or a regular file, not a link, device or folder (a rename would replace those).
  // The reason for a refusal goes to why.
  static bool IsReplaceableOutput(const std::string& path, std::string* why = nullptr);

  // Replaces the file whole or not at all (temporary file in the same folder, fsync, rename).
  // Creates the missing folders of the path.
  static bool Write(const std::string& path, std::string_view data);
  static bool Write(const std::string& path, const std::vector<uint8_t>& data);

  static bool Delete(const std::string& path);  // a file; true when it is gone afterwards
  // Fails when the target exists unless overwrite is set; the target appears whole.
  static bool Copy(const std::string& from, const std::string& to, bool overwrite = false);
  static bool CreateFolder(const std::string& path);  // with its parents; true when it exists
  // Entry names (files and folders) of a folder, sorted; empty when it cannot be listed.
  static std::vector<std::string> List(const std::string& folder);

  // A single file name from outside: [A-Za-z0-9_-]+ with at most one extension of the same chars.
  static bool IsSafeName(std::string_view name);
  // folder/relative when that stays inside folder: no absolute path, no "..", no NUL, and no
  // symbolic link on the way that leads out of it. None otherwise (logged).
  static std::optional<std::string> ResolveInside(const std::string& folder, std::string_view relative);
  // ResolveInside for the two known folders.
  static std::optional<std::string> DataPath(std::string_view relative);
  static std::optional<std::string> AssetsPath(std::string_view relative);

  // Joins with one "/" between the parts.
  static std::string Join(std::string_view folder, std::string_view name);
};

// A file written in steps that appears under its name only when committed; a writer destroyed
// without Commit leaves nothing behind. Used for downloads as well as Files::Write.
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool Begin(const std::string& path);  // creates the temporary file (and missing folders)
  bool Append(const void* data, size_t size);
  bool Commit();  // fsync, rename over the target, fsync the folder
  void Abort();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& TempPath() const { return temp_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::string temp_;
};

}  // namespace engine
