/*
 * Reads, writes, lists and resolves files for the engine on POSIX calls. Relative names become
 * paths through ResolveInside, which keeps them within the data or the assets folder. Writes and
 * copies go through AtomicFile: Begin opens a temporary file beside the target, Append fills it
 * and Commit renames it over the target, so the old content stays until the new one is complete.
 * Failures come back as false or none, mostly with a log line.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"

#ifndef PLINKORA_DEFAULT_ASSETS
// Used by AssetsFolder when the configuration names no folder. Being relative, it depends on the
// working directory.
#define PLINKORA_DEFAULT_ASSETS "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

// Tries HOME, then the user database, then the current folder, so the result is never empty
// through an unset HOME.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when there is no fixed limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 even when the user has no entry, so `found` is checked too. pw_dir points
  // into `buffer` and is copied into the result before that is freed.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return ".";
}

// write may take only a part of the data or be interrupted by a signal, so it is repeated from
// where it stopped. On failure errno is left for the caller's message.
bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // makes the rename itself durable; some file systems refuse, which is harmless
  ::close(fd);
}

// Plain ASCII ranges, so the result does not change with the locale as isalnum's does.
bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Compares whole path components: "/data/ab" is not inside "/data/a", though a comparison of the
// texts would say so.
bool IsInside(const fs::path& child, const fs::path& parent) {
  auto c = child.begin();
  for (auto p = parent.begin(); p != parent.end(); ++p, ++c) {
    if (p->empty()) continue;  // a trailing separator on the folder
    if (c == child.end() || *c != *p) return false;
  }
  // The folder itself does not count as inside; at least one component must follow.
  return c != child.end();
}

}  // namespace

// Adds a slash only if neither side brings one. Unlike the `/` of std::filesystem, a name with a
// leading slash does not replace the folder: "/a" and "/b" give "/a/b".
std::string Files::Join(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && out.back() != '/' && !name.empty() && name.front() != '/') out += '/';
  out += name;
  return out;
}

// Creates the folder on each call, but returns the path even if that fails; the later file access
// then reports the error.
std::string Files::DataFolder() {
  const AppConfig& config = AppConfig::Current();
  std::string folder = config.dataDir;
  if (folder.empty()) {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') base = xdg;  // relative values are to be ignored, as XDG says
    else base = Join(HomeFolder(), ".local/share");
    // The editor gets its own folder, so its data and the game's do not overwrite each other.
    folder = Join(base, config.editor ? "plinkora-editor" : "plinkora");
  }
  CreateFolder(folder);
  return folder;
}

std::string Files::AssetsFolder() {
  const AppConfig& config = AppConfig::Current();
  return config.assetsDir.empty() ? std::string(PLINKORA_DEFAULT_ASSETS) : config.assetsDir;
}

// stat follows links, so a link whose target is gone counts as missing.
bool Files::Exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool Files::IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Files::IsFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> Files::ReadText(const std::string& path) {
  // A missing file gives none without a log line; one that exists but cannot be opened is logged
  // below.
  if (!IsFile(path)) return std::nullopt;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    Log::Warning("Files: cannot open " + path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::string out;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    Log::Warning("Files: cannot read " + path);
    return std::nullopt;
  }
  return out;
}

// Logs nothing: the reason goes to `why`, and the caller words the message. A file of exactly
// maxBytes is accepted.
std::optional<std::string> Files::ReadCapped(const std::string& path, uint64_t maxBytes, std::string* why) {
  auto refuse = [&](const std::string& reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang. The checks use the
  // open descriptor, so they apply to the very file that is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(std::string("cannot open it: ") + std::strerror(errno));
  struct stat st {};
  std::string out;
  bool ok = ::fstat(fd, &st) == 0;
  std::string reason = "cannot read it";
  if (ok && !S_ISREG(st.st_mode)) ok = false, reason = "it is not a regular file";
  if (ok && static_cast<uint64_t>(st.st_size) > maxBytes)
    ok = false, reason = "it is larger than " + std::to_string(maxBytes) + " bytes";
  if (ok) {
    // Read straight into the text; one byte more than the size shows a file that grew meanwhile.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    ssize_t n = 0;
    // A file of 10 bytes gets a buffer of 11: the first read brings 10, the next returns 0 and
    // ends the loop with one byte to spare.
    while (got < out.size() && (n = ::read(fd, out.data() + got, out.size() - got)) > 0) {
      got += static_cast<size_t>(n);
      // A full buffer means the file has grown. It doubles, up to maxBytes + 1; once that is full
      // too, it stays as it is, the loop ends and the file is refused below.
      if (got == out.size() && got <= maxBytes) out.resize(std::min<uint64_t>(out.size() * 2, maxBytes + 1));
    }
    if (n < 0) ok = false;
    else if (got > maxBytes) ok = false, reason = "it is larger than " + std::to_string(maxBytes) + " bytes";
    // Drops the spare bytes behind what was read.
    out.resize(got);
  }
  ::close(fd);
  if (!ok) return refuse(reason);
  return out;
}

// Uses lstat to see a link itself, since renaming onto a link would replace the link and not its
// target. A path that does not exist yet is fine, and an empty reason stands for yes.
bool Files::IsReplaceableOutput(const std::string& path, std::string* why) {
  struct stat st {};
  std::string reason;
  if (path.empty() || path.back() == '/') reason = "it names no file";
  else if (::lstat(path.c_str(), &st) != 0) reason = errno == ENOENT ? "" : std::string(std::strerror(errno));
  else if (S_ISLNK(st.st_mode)) reason = "it is a symbolic link, not a regular file";
  else if (!S_ISREG(st.st_mode)) reason = "it is not a regular file";
  if (why) *why = reason;
  return reason.empty();
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(const std::string& path) {
  auto text = ReadText(path);
  if (!text) return std::nullopt;
  return std::vector<uint8_t>(text->begin(), text->end());
}

bool Files::Write(const std::string& path, std::string_view data) {
  AtomicFile file;
  // Any failing step skips the rest, and the destructor then removes the temporary file. Empty
  // data gives an empty file.
  return file.Begin(path) && file.Append(data.data(), data.size()) && file.Commit();
}

bool Files::Write(const std::string& path, const std::vector<uint8_t>& data) {
  return Write(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

bool Files::Delete(const std::string& path) {
  // IsFolder follows links, so a link to a folder is refused as well.
  if (IsFolder(path)) {
    Log::Warning("Files: not deleting folder " + path);
    return false;
  }
  // A file that is already gone counts as deleted.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    Log::Warning("Files: cannot delete " + path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

bool Files::Copy(const std::string& from, const std::string& to, bool overwrite) {
  if (!overwrite && Exists(to)) {
    Log::Warning("Files: copy target exists: " + to);
    return false;
  }
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in || !IsFile(from)) {
    if (in) std::fclose(in);
    Log::Warning("Files: cannot copy missing " + from);
    return false;
  }
  // The data goes to a temporary file while `in` stays open, so even copying a file onto itself
  // works.
  AtomicFile out;
  bool ok = out.Begin(to);
  char buffer[65536];
  size_t n;
  while (ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) ok = out.Append(buffer, n);
  // A read error ends the loop just as the end of the file does; without this check a shortened
  // copy would be committed.
  ok = ok && std::ferror(in) == 0;
  std::fclose(in);
  return ok && out.Commit();
}

bool Files::CreateFolder(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  // Judged by the result and not by `ec`, so a folder that already exists, or that another process
  // creates at the same moment, is a success.
  if (IsFolder(path)) return true;
  Log::Warning("Files: cannot create folder " + path + (ec ? ": " + ec.message() : std::string()));
  return false;
}

// Names only, subfolders included. They are sorted because the system returns them in no fixed
// order. A missing folder gives an empty list, and an error midway keeps the names read so far.
std::vector<std::string> Files::List(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Allows a single dot with name characters on both sides: "save1.txt" passes, while ".hidden",
// "save." and "a.tar.gz" do not. Slashes fail as well, so the name stays one path component.
bool Files::IsSafeName(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view stem = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  auto allNameChars = [](std::string_view s) { return std::all_of(s.begin(), s.end(), IsNameChar); };
  if (stem.empty() || !allNameChars(stem)) return false;
  if (dot == std::string_view::npos) return true;
  return !ext.empty() && allNameChars(ext);
}

// Works in two steps: the text is cleaned and refused if it steps upwards, then links are resolved
// to see where the path really leads.
std::optional<std::string> Files::ResolveInside(const std::string& folder, std::string_view relative) {
  auto refuse = [&](const char* why) -> std::optional<std::string> {
    Log::Warning("Files: refused path \"" + std::string(relative) + "\" in " + folder + " (" + why + ")");
    return std::nullopt;
  };
  if (folder.empty()) return refuse("no folder");
  // C file calls stop at a NUL, so they would open another path than the one checked here.
  if (relative.find('\0') != std::string_view::npos) return refuse("NUL");
  if (relative.empty() || relative.front() == '/') return refuse("absolute or empty");
  std::string clean;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    // Refused even where it would stay inside, as in "a/../b". Empty and "." parts are dropped:
    // "a//./b" becomes "a/b".
    if (part == "..") return refuse("parent step");
    if (!part.empty() && part != ".") {
      if (!clean.empty()) clean += '/';
      clean += part;
    }
    start = end + 1;
  }
  if (clean.empty()) return refuse("names nothing");
  std::string joined = Join(folder, clean);

  // Links are followed for the part of the path that exists; the rest cannot point anywhere yet.
  std::error_code ec1, ec2;
  // Both sides are made absolute and resolved alike, because the folder may be relative or itself
  // be reached through a link.
  fs::path realFolder = fs::weakly_canonical(fs::absolute(folder, ec1), ec1);
  fs::path realTarget = fs::weakly_canonical(fs::absolute(joined, ec2), ec2);
  if (ec1 || ec2) return refuse("cannot resolve");
  if (!IsInside(realTarget, realFolder)) return refuse("leads outside");
  // Returns the path as joined, with its links unresolved.
  return joined;
}

std::optional<std::string> Files::DataPath(std::string_view relative) {
  return ResolveInside(DataFolder(), relative);
}

std::optional<std::string> Files::AssetsPath(std::string_view relative) {
  return ResolveInside(AssetsFolder(), relative);
}

// Does nothing after a successful Commit, which leaves neither a descriptor nor a temporary name.
AtomicFile::~AtomicFile() { Abort(); }

bool AtomicFile::Begin(const std::string& path) {
  // Drops an earlier file that was begun but not committed, so the object can be reused.
  Abort();
  if (path.empty() || path.back() == '/') {
    Log::Warning("Files: bad file path \"" + path + "\"");
    return false;
  }
  fs::path target(path);
  std::string folder = target.parent_path().string();
  if (!folder.empty() && !Files::CreateFolder(folder)) return false;
  // Placed in the target's own folder because rename works only within one file system. For
  // "save.txt" the pattern is ".save.txt.tmp-XXXXXX".
  std::string pattern = Files::Join(folder, "." + target.filename().string() + ".tmp-XXXXXX");
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemp replaces the X characters in place, hence the writable, NUL-terminated buffer. It
  // creates the file with mode 0600, which the fchmod below opens to other readers.
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    Log::Warning("Files: cannot create a temporary file for " + path + ": " + std::strerror(errno));
    return false;
  }
  ::fchmod(fd, 0644);
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  fd_ = fd;
  path_ = path;
  temp_ = name.data();
  return true;
}

bool AtomicFile::Append(const void* data, size_t size) {
  if (fd_ < 0) return false;
  if (WriteAll(fd_, data, size)) return true;
  Log::Warning("Files: cannot write " + path_ + ": " + std::strerror(errno));
  // Closes the file, so later Append and Commit calls return false until the next Begin.
  Abort();
  return false;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return false;
  // Synced before the rename; otherwise a crash could leave the final name on a file whose data
  // never reached the disk.
  bool ok = ::fsync(fd_) == 0;
  // close stands first so that it runs even after a failed fsync.
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok) ok = ::rename(temp_.c_str(), path_.c_str()) == 0;
  if (!ok) {
    Log::Warning("Files: cannot complete " + path_ + ": " + std::strerror(errno));
    ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  temp_.clear();
  // Its outcome is ignored: the new file is already in place.
  SyncFolder(fs::path(path_).parent_path().string());
  return true;
}

// Can be called in any state and repeatedly, as both members are reset after use.
void AtomicFile::Abort() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace engine
